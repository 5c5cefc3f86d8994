/*
 * Converts six-byte hardware addresses to and from text: formatting always writes upper-case hex
 * pairs joined by dashes, while parsing accepts only the fixed 17-character form with either
 * separator and either case.
 */
#include "platform/MacAddress.h"

#include <cstdio>

std::string FormatMac(const MacAddress& mac) {
    // Holds the 17 characters of "XX-XX-XX-XX-XX-XX" plus the terminating null.
    char text[18];
    std::snprintf(text, sizeof text, "%02X-%02X-%02X-%02X-%02X-%02X", mac[0], mac[1], mac[2], mac[3], mac[4],
                  mac[5]);
    return text;
}

std::optional<MacAddress> ParseMac(std::string_view text) {
    if (text.size() != 17) return std::nullopt;
    auto digit = [](char c) -> int {
        if (c >= '0' && c <= '9') return c - '0';
        if (c >= 'a' && c <= 'f') return c - 'a' + 10;
        if (c >= 'A' && c <= 'F') return c - 'A' + 10;
        return -1;
    };
    // The separator is taken from the first gap, and every later gap must match it, so
    // "02-42:AC-11-00-02" is refused.
    const char separator = text[2];
    if (separator != '-' && separator != ':') return std::nullopt;
    MacAddress mac{};
    for (std::size_t i = 0; i < 6; ++i) {
        // Pair i starts at i*3: for i=2 the digits are text[6] and text[7] and the separator is
        // text[8]; the sixth pair has no separator after it.
        const std::size_t at = i * 3;
        const int high = digit(text[at]);
        const int low = digit(text[at + 1]);
        if (high < 0 || low < 0) return std::nullopt;
        if (i < 5 && text[at + 2] != separator) return std::nullopt;
        mac[i] = static_cast<std::uint8_t>(high << 4 | low);
    }
    return mac;
}
