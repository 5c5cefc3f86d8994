#pragma once

#include <array>
#include <cstdint>
#include <string>
#include <string_view>

using EraseGuardBytes = std::array<std::uint8_t, 2>;

// Fixed values the gateway checks before it erases commands or restarts. They
// travel in clear and protect nothing: anyone on the LAN can reconfigure or
// restart a gateway, as its protocol has no authentication. The defaults are
// placeholders: a real gateway refuses them until they are set to its own values.
struct TransferSettings {
    static constexpr EraseGuardBytes kDefaultEraseGuard{0x5A, 0xA5};
    static constexpr std::string_view kDefaultRestartGuardWord = "GWREBOOT";
    static constexpr std::size_t kRestartGuardWordLength = 8;

    EraseGuardBytes EraseGuard = kDefaultEraseGuard;
    std::string RestartGuardWord{kDefaultRestartGuardWord};

    bool operator==(const TransferSettings&) const = default;
};

// Eight upper-case ASCII letters.
bool IsValidRestartGuardWord(std::string_view word);

// Where the per-user profile keeps the two values, as texts.
inline constexpr const char* kEraseGuardKey = "/Gateway/EraseGuard";              // "5A A5"
inline constexpr const char* kRestartGuardWordKey = "/Gateway/RestartGuardWord";  // "GWREBOOT"

// The settings from their profile texts: the erase guard as two hex bytes separated
// by blanks, the restart guard word as eight upper-case letters. A missing or
// malformed text keeps its placeholder.
TransferSettings TransferSettingsFromTexts(std::string_view eraseGuard, std::string_view restartGuardWord);
