/*
 * Tests FormatText, which fills %d and %s places with the values in order. A place with no value
 * left becomes empty, an unused value is dropped, %% gives one percent sign, and a lone trailing %
 * or an unknown place such as %x stays as written.
 */
#include <gtest/gtest.h>

#include "res/TextFormat.h"

TEST(TextFormat, FillsPlacesInOrder) {
    struct Case {
        const char* pattern;
        std::initializer_list<std::string_view> values;
        const char* text;
    } cases[] = {
        {"Subnet %d  function code %s , x", {"2", "16"}, "Subnet 2  function code 16 , x"},
        {"no places", {"1"}, "no places"},
        {"%d and %s", {"7"}, "7 and "},
        {"100%% %d", {"5"}, "100% 5"},
        {"trailing %", {}, "trailing %"},
        {"%x stays", {"1"}, "%x stays"},
    };
    for (const auto& c : cases) EXPECT_EQ(FormatText(c.pattern, c.values), c.text) << c.pattern;
}
