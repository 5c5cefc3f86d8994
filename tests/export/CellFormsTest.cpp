/*
 * Tests cover cell text helpers: four-digit lower-case hex words, byte lists with a blank after
 * each byte, "-1" as an unfilled value turning empty, and the H suffix on mappings.
 */
#include <gtest/gtest.h>

#include <vector>

#include "export/CellForms.h"

namespace {

TEST(CellForms, HexWordsAndByteLists) {
    EXPECT_EQ(HexWord(0), "0000");
    EXPECT_EQ(HexWord(0x10), "0010");
    EXPECT_EQ(HexWord(0xABCD), "abcd");
    const std::vector<std::uint8_t> bytes = {0x01, 0x0A, 0xFF};
    EXPECT_EQ(ByteList(bytes), "01 0a ff ");
    EXPECT_EQ(ByteList({}), "");
}

TEST(CellForms, NotFilledIsEmptyAndLosesItsH) {
    EXPECT_EQ(OrEmpty("-1"), "");
    EXPECT_EQ(OrEmpty(" -1"), " -1");
    EXPECT_EQ(OrEmpty(""), "");
    EXPECT_EQ(OrEmpty("300"), "300");
    EXPECT_EQ(MappingWithH("0010"), "0010H");
    EXPECT_EQ(MappingWithH("4000"), "4000H");
    EXPECT_EQ(MappingWithH("-1"), "");
    EXPECT_EQ(MappingWithH(""), "H");
}

}  // namespace
