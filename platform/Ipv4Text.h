#pragma once

#include <array>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

using Ipv4Bytes = std::array<std::uint8_t, 4>;

// Reads an IPv4 address text the way the sockets library's inet_addr does: one to
// four parts in decimal, octal (leading 0) or hex (0x), the last part filling the
// remaining bytes, trailing blanks ignored. 255.255.255.255 is refused like any
// unparsable text, because inet_addr cannot tell the two apart.
std::optional<Ipv4Bytes> ParseIpv4Address(std::string_view text);

// Reads an address typed into an address field: exactly four decimal parts of 0 to 255,
// without blanks, signs or leading zeros, so no text can mean another address than
// it shows. 255.255.255.255 is refused as ParseIpv4Address refuses it.
std::optional<Ipv4Bytes> ParseDottedIpv4(std::string_view text);

// "%d.%d.%d.%d".
std::string FormatIpv4(const Ipv4Bytes& address);
