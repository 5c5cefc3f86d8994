/*
 * Converts between spaced hex text and byte vectors for tests. HexBytes parses digit pairs and
 * skips spaces, bars and newlines. ToHexText writes bytes back as upper-case pairs separated by
 * single spaces.
 */
#pragma once

#include <cstdint>
#include <stdexcept>
#include <string>
#include <string_view>
#include <vector>

// "03 0E 01" -> {0x03, 0x0E, 0x01}: byte vectors written the way they are read off a trace.
inline std::vector<std::uint8_t> HexBytes(std::string_view text) {
    std::vector<std::uint8_t> out;
    int high = -1;
    for (char c : text) {
        int v;
        if (c >= '0' && c <= '9')
            v = c - '0';
        else if (c >= 'a' && c <= 'f')
            v = c - 'a' + 10;
        else if (c >= 'A' && c <= 'F')
            v = c - 'A' + 10;
        else if (c == ' ' || c == '|' || c == '\n')
            continue;
        else
            throw std::invalid_argument("bad hex text");
        // A digit waits in high until its partner arrives, and separators may fall between the
        // two, so "0 3" also gives 0x03.
        if (high < 0) {
            high = v;
        } else {
            out.push_back(static_cast<std::uint8_t>(high << 4 | v));
            high = -1;
        }
    }
    // A leftover digit means an odd digit count, so "03 0" throws.
    if (high >= 0) throw std::invalid_argument("odd hex text");
    return out;
}

inline std::string ToHexText(const std::vector<std::uint8_t>& bytes) {
    static const char kDigits[] = "0123456789ABCDEF";
    std::string out;
    for (std::size_t i = 0; i < bytes.size(); ++i) {
        if (i) out += ' ';
        out += kDigits[bytes[i] >> 4];
        out += kDigits[bytes[i] & 0xF];
    }
    return out;
}
