#pragma once

#include <array>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

using MacAddress = std::array<std::uint8_t, 6>;

// "02-42-AC-11-00-02": upper-case hex pairs joined by dashes, as the device list shows them.
std::string FormatMac(const MacAddress& mac);
// Takes dashes or colons between the six pairs, either case; nullopt for anything else.
std::optional<MacAddress> ParseMac(std::string_view text);
