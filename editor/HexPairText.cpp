/*
 * Converts between byte lists and text of blank-separated hex pairs. FormatHexPairs writes what an
 * edit box shows, PassesHexPairRule checks typed text, and ParseHexPairs reads accepted text back
 * through HexPairToByte; the check and the parse share NibbleOf.
 */
#include "editor/HexPairText.h"

#include <cstdio>

namespace {

int NibbleOf(char c) {
    if (c >= '0' && c <= '9') return c - '0';
    if (c >= 'a' && c <= 'f') return c - 'a' + 10;
    if (c >= 'A' && c <= 'F') return c - 'A' + 10;
    return -1;
}

bool IsHexDigit(char c) {
    return NibbleOf(c) >= 0;
}

}  // namespace

std::string FourHexDigits(std::int64_t value) {
    char text[8];
    // Masking first makes negatives wrap, so -1 gives "ffff". Eight characters hold the four
    // digits and the terminator.
    std::snprintf(text, sizeof text, "%04x", static_cast<unsigned>(value & 0xFFFF));
    return text;
}

std::string FormatHexPairs(const std::uint8_t* bytes, int count) {
    static const char kDigits[] = "0123456789abcdef";
    std::string text;
    for (int i = 0; i < count; ++i) {
        text += kDigits[bytes[i] >> 4];
        text += kDigits[bytes[i] & 0xF];
        text += ' ';
    }
    return text;
}

bool PassesHexPairRule(std::string_view text, int minLength, int maxLength) {
    const int length = static_cast<int>(text.size());
    if (length < minLength || length > maxLength) return false;
    for (int i = 0; i < length; ++i) {
        // Positions 2, 5, 8 and so on are blank places: for "01 03", index 2 must be a blank and
        // 0, 1, 3 and 4 hex digits.
        const bool blankPlace = i % 3 == 2;
        if (blankPlace ? text[i] != ' ' : !IsHexDigit(text[i])) return false;
    }
    // A text may not stop after the first digit of a pair.
    return length % 3 != 1;
}

std::vector<std::uint8_t> ParseHexPairs(std::string_view text, int maxBytes) {
    std::vector<std::uint8_t> bytes;
    // Pairs start at 0, 3 and 6, and a lone trailing digit is never read, so "01 0" gives only
    // 0x01.
    for (size_t i = 0; i + 1 < text.size() && static_cast<int>(bytes.size()) < maxBytes; i += 3)
        bytes.push_back(HexPairToByte(text[i], text[i + 1]));
    return bytes;
}

std::uint8_t HexPairToByte(char high, char low) {
    const int h = NibbleOf(high);
    const int l = NibbleOf(low);
    return static_cast<std::uint8_t>(((h < 0 ? 0 : h) << 4) | (l < 0 ? 0 : l));
}
