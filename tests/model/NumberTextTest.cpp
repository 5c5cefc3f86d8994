/*
 * Pins the number text helpers: ParseDecimal and ParseHex read digits after optional whitespace
 * and sign, stop at the first other character, give 0 when there are none and clamp at the int64
 * limits; the formatters match printf, and HasDecimalDigits and HasHexDigits tell a real 0 from
 * that default.
 */
#include <gtest/gtest.h>

#include <limits>

#include "model/NumberText.h"

TEST(NumberText, ParsesLeadingDecimal) {
    constexpr auto kMax = std::numeric_limits<std::int64_t>::max();
    constexpr auto kMin = std::numeric_limits<std::int64_t>::min();
    struct Case {
        const char* text;
        std::int64_t value;
    } cases[] = {
        {"", 0},
        {"abc", 0},
        {"300", 300},
        {"  300", 300},
        {"0300", 300},
        {"-1", -1},
        {"+7", 7},
        {"12a", 12},
        {"3e2", 3},
        {" - 5", 0},
        {"4000H", 4000},
        {"-", 0},
        {"9223372036854775807", kMax},
        {"9223372036854775808", kMax},
        {"99999999999999999999999", kMax},
        {"-9223372036854775808", kMin},
        {"-99999999999999999999999", kMin},
    };
    // "3e2" gives 3 because no exponent is read, and " - 5" gives 0 because a space between the
    // sign and the digits ends the number.
    for (const auto& c : cases) EXPECT_EQ(ParseDecimal(c.text), c.value) << '"' << c.text << '"';
}

TEST(NumberText, ParsesLeadingHex) {
    struct Case {
        const char* text;
        std::int64_t value;
    } cases[] = {
        {"", 0},           {"3ff", 0x3FF}, {"3FF", 0x3FF},
        {"4000H", 0x4000}, {"0x10", 0},    {" 1a", 0x1A},
        {"-1", -1},        {"g", 0},       {"ffffffffffffffffffff", std::numeric_limits<std::int64_t>::max()},
    };
    // "0x10" gives 0: the leading 0 is read and the x stops it, so no prefix is understood, while
    // a trailing H simply ends the digits.
    for (const auto& c : cases) EXPECT_EQ(ParseHex(c.text), c.value) << '"' << c.text << '"';
}

TEST(NumberText, WritesLikePrintf) {
    EXPECT_EQ(FormatHex(0), "0");
    EXPECT_EQ(FormatHex(0x1a), "1a");
    EXPECT_EQ(FormatHex(0x4000), "4000");
    // -1 is written as the 32-bit pattern ffffffff, not with a minus sign.
    EXPECT_EQ(FormatHex(-1), "ffffffff");
    EXPECT_EQ(FormatDecimal(-2), "-2");
    EXPECT_EQ(FormatDecimal(128), "128");
}

TEST(NumberText, TellsDigitsFromTheDefaultZero) {
    struct Case {
        const char* text;
        bool decimal;
        bool hex;
    } cases[] = {
        {"", false, false},  {"0", true, true},    {" 12", true, true},  {"-1", true, true},
        {"+7", true, true},  {"abc", false, true}, {"x1", false, false}, {"- 5", false, false},
        {"-", false, false}, {"12a", true, true},  {"\t3", true, true},  {"ff", false, true},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(HasDecimalDigits(c.text), c.decimal) << '"' << c.text << '"';
        EXPECT_EQ(HasHexDigits(c.text), c.hex) << '"' << c.text << '"';
    }
}
