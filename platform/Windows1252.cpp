/*
 * Converts UTF-16 text to Windows-1252 bytes, and those bytes to UTF-8. One 32-entry table covers
 * bytes 0x80..0x9F. Every other byte value equals its Unicode code point, so both directions
 * consult the table only for that range.
 */
#include "platform/Windows1252.h"

#include <array>
#include <cstdint>

namespace {

// Characters of bytes 0x80..0x9F. The five bytes Windows-1252 leaves undefined
// map to the C1 control of the same value, as Windows converts them.
constexpr std::array<char16_t, 32> kHighControls = {
    0x20AC, 0x0081, 0x201A, 0x0192, 0x201E, 0x2026, 0x2020, 0x2021, 0x02C6, 0x2030, 0x0160,
    0x2039, 0x0152, 0x008D, 0x017D, 0x008F, 0x0090, 0x2018, 0x2019, 0x201C, 0x201D, 0x2022,
    0x2013, 0x2014, 0x02DC, 0x2122, 0x0161, 0x203A, 0x0153, 0x009D, 0x017E, 0x0178,
};

char ByteOf(char32_t ch) {
    // Below 0x80 and in 0xA0..0xFF, byte and code point coincide. Anything else is searched for in
    // the table: U+20AC is found at index 0 and gives byte 0x80, and a character not found gives
    // '?'.
    if (ch < 0x80 || (ch >= 0xA0 && ch <= 0xFF)) return static_cast<char>(ch);
    for (std::size_t i = 0; i < kHighControls.size(); ++i) {
        if (kHighControls[i] == ch) return static_cast<char>(0x80 + i);
    }
    return '?';
}

bool IsHighSurrogate(char16_t u) {
    return u >= 0xD800 && u <= 0xDBFF;
}
bool IsLowSurrogate(char16_t u) {
    return u >= 0xDC00 && u <= 0xDFFF;
}

}  // namespace

std::string Cp1252FromUtf16(std::u16string_view text) {
    std::string out;
    out.reserve(text.size());
    for (std::size_t i = 0; i < text.size(); ++i) {
        const char16_t u = text[i];
        // A valid pair is one character above U+FFFF and gives a single '?'. A lone surrogate
        // gives its own '?'.
        if (IsHighSurrogate(u) && i + 1 < text.size() && IsLowSurrogate(text[i + 1])) {
            ++i;  // one character outside the code page
            out += '?';
        } else if (IsHighSurrogate(u) || IsLowSurrogate(u)) {
            out += '?';
        } else {
            out += ByteOf(u);
        }
    }
    return out;
}

std::string Utf8FromCp1252(std::string_view bytes) {
    std::string out;
    out.reserve(bytes.size());
    for (const char byte : bytes) {
        const auto b = static_cast<unsigned char>(byte);
        // Every table entry is below 0x10000, so at most three UTF-8 bytes are needed. For
        // example, byte 0x80 maps to U+20AC, which is written as E2 82 AC.
        const char32_t ch = b >= 0x80 && b < 0xA0 ? kHighControls[b - 0x80] : b;
        if (ch < 0x80) {
            out += static_cast<char>(ch);
        } else if (ch < 0x800) {
            out += static_cast<char>(0xC0 | (ch >> 6));
            out += static_cast<char>(0x80 | (ch & 0x3F));
        } else {
            out += static_cast<char>(0xE0 | (ch >> 12));
            out += static_cast<char>(0x80 | ((ch >> 6) & 0x3F));
            out += static_cast<char>(0x80 | (ch & 0x3F));
        }
    }
    return out;
}
