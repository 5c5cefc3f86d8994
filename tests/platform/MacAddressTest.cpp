/*
 * Tests FormatMac's upper-case, dash-separated output and ParseMac. ParseMac takes six hex pairs
 * in either case, joined all by dashes or all by colons.
 */
#include <gtest/gtest.h>

#include "platform/MacAddress.h"

namespace {

TEST(MacAddress, FormatsUpperCaseWithDashes) {
    EXPECT_EQ(FormatMac({0x02, 0x42, 0xac, 0x11, 0x00, 0x0f}), "02-42-AC-11-00-0F");
}

TEST(MacAddress, ParsesDashesOrColons) {
    const MacAddress mac{0x02, 0x42, 0xAC, 0x11, 0x00, 0x0F};
    EXPECT_EQ(ParseMac("02-42-AC-11-00-0F"), mac);
    EXPECT_EQ(ParseMac("02:42:ac:11:00:0f"), mac);
    // The bad inputs are empty, too few pairs, a trailing separator, mixed separators, a non-hex
    // digit, and no separators.
    for (const char* bad : {"", "02-42-AC-11-00", "02-42-AC-11-00-0F-", "02-42:AC-11-00-0F",
                            "02-42-AC-11-00-0G", "0242AC11000F00000"})
        EXPECT_FALSE(ParseMac(bad)) << bad;
}

}  // namespace
