/*
 * Reads and writes the project's number texts. Parsing skips spaces and tabs and one optional
 * sign, then reads digits in base 10 or 16 up to the first character that is not a digit, clamping
 * at the int64 limits. The Has functions report whether at least one such digit follows the blanks
 * and sign. FormatHex prints the two's-complement bits, narrowing negatives that fit in int32 to
 * 32 bits.
 */
#include "model/NumberText.h"

#include <cctype>
#include <limits>

namespace {

// Returns the digit's value, or -1 when the character is not a digit of `base`; e.g. 'a' gives 10,
// which fails `v < base` in base 10.
int DigitValue(char c, int base) {
    int v = -1;
    if (c >= '0' && c <= '9')
        v = c - '0';
    else if (c >= 'a' && c <= 'f')
        v = c - 'a' + 10;
    else if (c >= 'A' && c <= 'F')
        v = c - 'A' + 10;
    return v < base ? v : -1;
}

// Index of the first character after the leading blanks and the sign.
size_t SkipBlanksAndSign(std::string_view text, bool& negative) {
    size_t i = 0;
    while (i < text.size() && (text[i] == ' ' || text[i] == '\t')) ++i;
    negative = false;
    // At most one sign is taken, so "--5" stops at the second '-' and reads no digits.
    if (i < text.size() && (text[i] == '+' || text[i] == '-')) negative = text[i++] == '-';
    return i;
}

bool HasLeadingDigit(std::string_view text, int base) {
    bool negative = false;
    const size_t i = SkipBlanksAndSign(text, negative);
    return i < text.size() && DigitValue(text[i], base) >= 0;
}

std::int64_t ParseLeading(std::string_view text, int base) {
    bool negative = false;
    size_t i = SkipBlanksAndSign(text, negative);
    // Accumulate as a negative number so that INT64_MIN is reachable.
    constexpr std::int64_t kMin = std::numeric_limits<std::int64_t>::min();
    std::int64_t value = 0;
    bool saturated = false;
    for (; i < text.size(); ++i) {
        const int d = DigitValue(text[i], base);
        if (d < 0) break;
        // Once saturated, the remaining digits are still consumed but no longer change the value.
        if (saturated) continue;
        // value * base - d stays at or above kMin exactly when value is at least (kMin + d) /
        // base, since division rounds toward zero. In base 10, value -922337203685477580 with d =
        // 8 lands exactly on kMin; with d = 9 it saturates.
        if (value < (kMin + d) / base) {
            saturated = true;
            value = kMin;
        } else {
            value = value * base - d;
        }
    }
    if (negative) return value;
    // kMin has no positive counterpart, so "9223372036854775808" and any larger positive text give
    // INT64_MAX.
    if (value == kMin) return std::numeric_limits<std::int64_t>::max();
    return -value;
}

}  // namespace

std::int64_t ParseDecimal(std::string_view text) {
    return ParseLeading(text, 10);
}

std::int64_t ParseHex(std::string_view text) {
    return ParseLeading(text, 16);
}

bool HasDecimalDigits(std::string_view text) {
    return HasLeadingDigit(text, 10);
}

bool HasHexDigits(std::string_view text) {
    return HasLeadingDigit(text, 16);
}

std::string FormatDecimal(std::int64_t value) {
    return std::to_string(value);
}

std::string FormatHex(std::int64_t value) {
    // "%x" prints the bits of an unsigned int; callers pass values in 0..0xFFFF.
    static const char kDigits[] = "0123456789abcdef";
    auto bits = static_cast<std::uint64_t>(value);
    // -1 prints "ffffffff" here, while values below the int32 range keep all 64 bits.
    if (value >= std::numeric_limits<std::int32_t>::min() && value < 0) bits &= 0xFFFFFFFFu;
    std::string out;
    // The do-while makes 0 print as "0".
    do {
        out.insert(out.begin(), kDigits[bits & 0xF]);
        bits >>= 4;
    } while (bits != 0);
    return out;
}
