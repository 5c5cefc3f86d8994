/*
 * Table-driven checks of the three canonical-text validators; each failure prints the input in
 * quotes so blanks and empty inputs show.
 */
#include <gtest/gtest.h>

#include "editor/CanonicalText.h"

// No leading zero, plus sign, "-0" or blank is canonical; the largest signed 64-bit value passes
// while a twenty-digit one fails.
TEST(CanonicalText, Decimal) {
    struct Case {
        const char* text;
        bool canonical;
    } cases[] = {
        {"300", true},
        {"0", true},
        {"-5", true},
        {"0300", false},
        {" 300", false},
        {"300 ", false},
        {"3e2", false},
        {"", false},
        {"-0", false},
        {"+5", false},
        {"99999999999999999999", false},
        {"9223372036854775807", true},
    };
    for (const auto& c : cases) EXPECT_EQ(IsCanonicalDecimal(c.text), c.canonical) << '"' << c.text << '"';
}

// Lowercase digits without a prefix or leading zero (but "0"), optionally ending in one capital H;
// a lowercase h or a doubled H fails.
TEST(CanonicalText, Hexadecimal) {
    struct Case {
        const char* text;
        bool canonical;
    } cases[] = {
        {"3ff", true},    {"3ffH", true},   {"4000", true},   {"0", true},     {"0H", true},
        {"3FF", false},   {"03ff", false},  {"0x3ff", false}, {"", false},     {"H", false},
        {"4000h", false}, {"3ffHH", false}, {" 3ff", false},  {"-3ff", false}, {"3ff ", false},
    };
    for (const auto& c : cases) EXPECT_EQ(IsCanonicalHex(c.text), c.canonical) << '"' << c.text << '"';
}

// Each of four dotted parts is judged by value, 0 to 255, so "0255" passes while "1234" and an
// overflowing part fail.
TEST(CanonicalText, IpAddress) {
    struct Case {
        const char* text;
        bool valid;
    } cases[] = {
        {"192.168.0.10", true},
        {"0.0.0.0", true},
        {"255.255.255.255", true},
        {"1.2.3.0255", true},
        {"256.1.1.1", false},
        {"1.2.3.256", false},
        {"1.2.3", false},
        {"1.2.3.4.5", false},
        {"1234.1.1.1", false},
        {"1..2.3", false},
        {"1.2.3.", false},
        {"a.b.c.d", false},
        {"", false},
        {" 1.2.3.4", false},
        {"1.2.3.4 ", false},
        {"1.2.3.99999999999999999999", false},
    };
    for (const auto& c : cases) EXPECT_EQ(IsValidIPAddress(c.text), c.valid) << '"' << c.text << '"';
}
