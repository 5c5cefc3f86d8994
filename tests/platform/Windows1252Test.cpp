#include <gtest/gtest.h>

#include <string>

#include "platform/Windows1252.h"

namespace {

TEST(Windows1252, ToUtf8) {
    EXPECT_EQ(Utf8FromCp1252("Pump A"), "Pump A");
    EXPECT_EQ(Utf8FromCp1252("\xE9\xFF"), "\xC3\xA9\xC3\xBF");
    EXPECT_EQ(Utf8FromCp1252("\x80\x9F"), "\xE2\x82\xAC\xC5\xB8");  // euro sign, Y with diaeresis
    EXPECT_EQ(Utf8FromCp1252("\x81\xA0"), "\xC2\x81\xC2\xA0");      // an undefined byte keeps its value
    EXPECT_EQ(Utf8FromCp1252(std::string("\0\r\n", 3)), std::string("\0\r\n", 3));
}

}  // namespace
