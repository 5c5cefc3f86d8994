/*
 * Checks the I/O monitor's text helpers: the address that starts a row, the sixteen data bytes of
 * a row with a wider gap after the eighth, the matching heading, and the block that a dump writes
 * to a data file.
 */
#include <gtest/gtest.h>

#include <string>

#include "netservices/IoMonitorText.h"

namespace {

TEST(IoMonitorText, RowTextsOfBothAreas) {
    // Row n starts n * 16 bytes past the area's base, so input row 63 is 0x03F0 and output row 42
    // is 0x4000 + 0x2A0 = 0x42A0.
    EXPECT_EQ(FormatRowAddress(IoArea::Input, 0), "0x0000");
    EXPECT_EQ(FormatRowAddress(IoArea::Input, 1), "0x0010");
    EXPECT_EQ(FormatRowAddress(IoArea::Input, 63), "0x03F0");
    EXPECT_EQ(FormatRowAddress(IoArea::Output, 0), "0x4000");
    EXPECT_EQ(FormatRowAddress(IoArea::Output, 42), "0x42A0");
    EXPECT_EQ(FormatRowAddress(IoArea::Output, 63), "0x43F0");
    const std::uint8_t bytes[16] = {0x00, 0x01, 0x02, 0x0A, 0x10, 0x7F, 0x80, 0xFF,
                                    0xAB, 0xCD, 0xEF, 0x12, 0x34, 0x56, 0x78, 0x9A};
    EXPECT_EQ(FormatRowData(bytes), "00 01 02 0A 10 7F 80 FF   AB CD EF 12 34 56 78 9A");
    EXPECT_EQ(std::string(kIoDataHeading), "00 01 02 03 04 05 06 07   08 09 0A 0B 0C 0D 0E 0F");
}

TEST(IoMonitorText, DataFileBlock) {
    std::tm at{};
    at.tm_year = 2024 - 1900;
    // tm_mon counts months from zero, so 2 is printed as 03.
    at.tm_mon = 2;
    at.tm_mday = 5;
    at.tm_hour = 4;
    at.tm_min = 7;
    at.tm_sec = 9;
    // The time line and the closing blank line end in CR LF, while the heading and each row end in
    // a bare LF.
    EXPECT_EQ(DumpBlock(at, {"0x0000  AA", "0x0010  BB"}),
              "2024-03-05 04:07:09\tInput data monitoring\r\n"
              "Address 00 01 02 03 04 05 06 07   08 09 0A 0B 0C 0D 0E 0F\n"
              "0x0000  AA\n"
              "0x0010  BB\n"
              "\r\n");
}

}  // namespace
