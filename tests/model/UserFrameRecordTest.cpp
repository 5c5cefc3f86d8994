/*
 * Tests UserFrameRecord, a view over a FrameBytes array. It reads and writes the Request and
 * Response fields at offsets added to each side's base, and keeps a byte sum at UserFrame::Sum.
 * The record sees bytes written into the array after it was built, so tests build it first and
 * fill the fields afterwards. Two-byte words are stored high byte first.
 */
#include <gtest/gtest.h>

#include "model/UserFrameRecord.h"
#include "support/SampleFrame.h"

TEST(UserFrameRecord, ReadsTheFieldsOfBothSides) {
    FrameBytes bytes = SampleFrame();
    const UserFrameRecord r(bytes);
    EXPECT_EQ(bytes[UserFrame::Function], 0x17);
    EXPECT_EQ(bytes[UserFrame::Length], 60);
    EXPECT_EQ(bytes[UserFrame::Slot], 1);
    EXPECT_EQ(bytes[UserFrame::Request + UserFrame::HeaderLength], 2);
    EXPECT_EQ(r.MapAddress(UserFrame::Request), 0x4000);
    EXPECT_EQ(r.DataUnit(UserFrame::Request), UserFrame::Bytes);
    EXPECT_EQ(r.DataCount(UserFrame::Request), 4);
    EXPECT_EQ(r.DataBytes(UserFrame::Request), 4);
    EXPECT_EQ(bytes[UserFrame::Request + UserFrame::Check], UserFrame::Crc);
    EXPECT_EQ(r.MapAddress(UserFrame::Response), 0);
    EXPECT_EQ(r.DataCount(UserFrame::Response), 4);
    EXPECT_EQ(bytes[UserFrame::Response + UserFrame::Check], UserFrame::Crc);
    // Response fields by their absolute offsets.
    EXPECT_EQ(UserFrame::Response + UserFrame::MapAddress, 42);
    EXPECT_EQ(UserFrame::Response + UserFrame::DataUnit, 44);
    EXPECT_EQ(UserFrame::Response + UserFrame::Tail, 59);
    // ComputeSum is static and works on the bytes alone, so no record is needed to check a frame's
    // sum.
    EXPECT_EQ(UserFrameRecord::ComputeSum(bytes), 0xAC);
}

TEST(UserFrameRecord, DataBytesByUnit) {
    struct Case {
        std::uint8_t unit;
        std::uint16_t count;
        std::uint8_t bitOffset;
        int bytes;
    } cases[] = {
        {UserFrame::NoData, 10, 0, 0},   {UserFrame::Bytes, 10, 0, 10},
        {UserFrame::Bytes, 300, 0, 300}, {UserFrame::Bits, 10, 3, 2},  // (10 + 3 + 7) / 8
        {UserFrame::Bits, 8, 0, 1},      {UserFrame::Bits, 8, 1, 2},
        {UserFrame::Bits, 1, 7, 1},      {UserFrame::Bits, 0, 0, 0},
    };
    // For Bits the size rounds count plus bit offset up to whole bytes: 8 bits at offset 1 span (8
    // + 1 + 7) / 8 = 2 bytes, 1 bit at offset 7 gives 15 / 8 = 1, and 0 bits give 7 / 8 = 0.
    // NoData gives 0 whatever the count.
    for (const Case& c : cases) {
        FrameBytes bytes{};
        // Each case starts from all-zero bytes, and the record is built before its fields are
        // written; it still reads them because it works on this array.
        UserFrameRecord r(bytes);
        bytes[UserFrame::Request + UserFrame::DataUnit] = c.unit;
        // SetWord writes the count as a two-byte word, which the 300 case needs.
        r.SetWord(UserFrame::Request + UserFrame::DataCount, c.count);
        bytes[UserFrame::Request + UserFrame::BitOffset] = c.bitOffset;
        EXPECT_EQ(r.DataBytes(UserFrame::Request), c.bytes)
            << int(c.unit) << " " << c.count << " " << int(c.bitOffset);
        // The Response side is never written and stays all zero, so its size is 0 in every case.
        EXPECT_EQ(r.DataBytes(UserFrame::Response), 0);
    }
}

TEST(UserFrameRecord, WordsAreBigEndianAndTheSumWraps) {
    FrameBytes bytes{};
    UserFrameRecord r(bytes);
    // Response plus MapAddress is offset 42, so 0x03FF is stored as 0x03 at 42 and 0xFF at 43.
    r.SetMapAddress(UserFrame::Response, 0x03FF);
    EXPECT_EQ(bytes[42], 0x03);
    EXPECT_EQ(bytes[43], 0xFF);
    EXPECT_EQ(r.MapAddress(UserFrame::Response), 0x03FF);

    bytes.fill(0xFF);
    // 62 bytes of 0xFF: 62 * 255 = 15810 = 0x3DC2, modulo 256 0xC2.
    r.UpdateSum();
    EXPECT_EQ(bytes[UserFrame::Sum], 0xC2);

    FrameBytes zero{};
    EXPECT_EQ(UserFrameRecord::ComputeSum(zero), 0);
}
