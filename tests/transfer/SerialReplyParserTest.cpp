/*
 * Checks the two serial reply parsers on whole byte strings. ParseDownloadReply returns the
 * frame's first byte when the frame is whole and consistent, and 0 otherwise, and fills typeData
 * or errorBytes. ParseUploadReply checks a bare frame against the request it answers and stores
 * read flags or counts in an UploadTables that persists across calls. In every accepted frame
 * shown, byte 1 counts the data bytes and the last byte is the low byte of the sum of all bytes
 * before it.
 */
#include <gtest/gtest.h>

#include <memory>

#include "support/HexBytes.h"
#include "transfer/SerialReplyParser.h"

// The serial parsers take exactly the bytes that came in, the frame at the start.

namespace {

// Each case is parsed on its own, and an accepted frame returns its function code. For example, 81
// 02 00 01 84 passes because 81+02+00+01 = 84, while 83 02 05 06 91 is refused on its sum alone.
TEST(SerialDownloadReply, Table) {
    struct Case {
        const char* name;
        const char* bytes;
        std::uint8_t result;
    } cases[] = {
        {"gateway type 1", "01 08 01 00 00 00 00 00 00 00 0A", 0x01},
        {"gateway type, wrong sum", "01 08 01 00 00 00 00 00 00 00 0B", 0},
        {"gateway type, wrong length", "01 07 01 00 00 00 00 00 00 09", 0},
        {"gateway type cut short", "01 08 01 00 00", 0},
        {"subnet acknowledged", "03 00 03", 0x03},
        {"command acknowledged", "10 00 10", 0x10},
        {"erase acknowledged", "14 00 14", 0x14},
        {"general commands erased", "17 00 17", 0x17},
        {"general command acknowledged", "18 00 18", 0x18},
        {"code 21 acknowledged", "21 00 21", 0x21},
        {"code 30 acknowledged", "30 00 30", 0x30},
        {"acknowledgement with a wrong echo", "03 00 04", 0},
        {"acknowledgement with data", "03 01 03", 0},
        {"acknowledgement cut short", "03 00", 0},
        {"error to the type request", "81 02 00 01 84", 0x81},
        {"error to a subnet frame", "83 02 05 06 90", 0x83},
        {"error to a command", "90 02 00 02 94", 0x90},
        {"error with a wrong sum", "83 02 05 06 91", 0},
        {"error with a wrong length", "83 01 05 89", 0},
        {"no function", "00 00 00", 0},
        {"code above B0", "B1 00 B1", 0},
        {"a code no request has", "02 00 02", 0},
        {"a stray byte in front", "EE 01 08 01 00 00 00 00 00 00 00 0A", 0},
        {"nothing", "", 0},
    };
    // typeData is filled with 0x55 before each parse. A reply other than an accepted type reply
    // must then be seen to zero all eight bytes, not merely leave them alone.
    for (const Case& c : cases) {
        DownloadReplyData data;
        data.typeData.fill(0x55);
        EXPECT_EQ(ParseDownloadReply(HexBytes(c.bytes), data), c.result) << c.name;
        if (c.result != 0x01) {
            EXPECT_EQ(data.typeData, (std::array<std::uint8_t, 8>{})) << c.name;
        }
    }

    DownloadReplyData data;
    // The eight data bytes land in typeData in order, and the sum checks out:
    // 01+08+04+0A+0B+0C+0D+0E+0F+10 = 0x68.
    ASSERT_EQ(ParseDownloadReply(HexBytes("01 08 04 0A 0B 0C 0D 0E 0F 10 68"), data), 0x01);
    EXPECT_EQ(data.typeData, (std::array<std::uint8_t, 8>{4, 0x0A, 0x0B, 0x0C, 0x0D, 0x0E, 0x0F, 0x10}));
    // An error reply keeps its two data bytes in errorBytes, on the same data object as the type
    // reply above.
    ASSERT_EQ(ParseDownloadReply(HexBytes("83 02 05 06 90"), data), 0x83);
    EXPECT_EQ(data.errorBytes, (std::array<std::uint8_t, 2>{5, 6}));
}

TEST(SerialUploadReply, BareFramesAgainstTheRequest) {
    // One UploadTables serves every call below, so each check also sees what earlier replies
    // stored or left alone.
    auto tables = std::make_unique<UploadTables>();
    // Slot 0 is a subnet of its own on the serial line.
    EXPECT_EQ(ParseUploadReply(HexBytes("04 0E 00 | 00 05 00 00 00 00 00 01 2C 00 03 00 0A | 51"),
                               {.slot = 0}, *tables),
              0x04);
    // Only the requested slot's read flag is set.
    EXPECT_TRUE(tables->SubnetRead[0]);
    EXPECT_FALSE(tables->SubnetRead[1]);
    // Byte 4, 0x2D = 45, becomes slot 0's command count, and the sum is 15+03+00+00+2D = 45.
    EXPECT_EQ(ParseUploadReply(HexBytes("15 03 00 00 2D 45"), {.slot = 0}, *tables), 0x15);
    EXPECT_EQ(tables->UploadCommandCounts[0], 45);
    // 49 commands do not fit the 48 places.
    EXPECT_EQ(ParseUploadReply(HexBytes("15 03 00 00 31 49"), {.slot = 0}, *tables), 0);
    // The refused count leaves the earlier 45 in place.
    EXPECT_EQ(tables->UploadCommandCounts[0], 45);
    // General-command count: byte 4; more than 30 do not fit.
    EXPECT_EQ(ParseUploadReply(HexBytes("19 03 02 00 02 20"), {.slot = 2}, *tables), 0x19);
    EXPECT_EQ(tables->UploadGeneralCounts[2], 2);
    EXPECT_EQ(ParseUploadReply(HexBytes("19 03 02 00 1F 3D"), {.slot = 2}, *tables), 0);
    // The sum is right, but byte 2 names slot 1 while the request was for slot 2, so the reply is
    // refused.
    EXPECT_EQ(ParseUploadReply(HexBytes("19 03 01 00 02 1F"), {.slot = 2}, *tables), 0);
    // A page of one entry whose sum byte never arrived.
    EXPECT_EQ(
        ParseUploadReply(HexBytes("16 0D 00 | 00 01 03 00 00 00 02 00 00 00 00 00"), {.slot = 0}, *tables),
        0);
    // An empty read also gives 0.
    EXPECT_EQ(ParseUploadReply(HexBytes(""), {.slot = 0}, *tables), 0);
}

}  // namespace
