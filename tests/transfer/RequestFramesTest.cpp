/*
 * Checks the bytes of single device frames and of the request frames built from them: function,
 * data length, data and the low byte of the sum. Decode needs the whole frame and a matching sum.
 * Commands are read in pages of 20. The demotion frame carries a master's settings and zeros for
 * other protocols.
 */
#include <gtest/gtest.h>

#include "support/HexBytes.h"
#include "transfer/DemotionParams.h"
#include "transfer/DeviceFrame.h"
#include "transfer/RequestFrames.h"

namespace {

TEST(DeviceFrame, EncodesLengthAndLowByteOfTheSum) {
    const std::uint8_t data[] = {0xFF, 0xFF, 0x03};
    // 0x10 + 3 + 0xFF + 0xFF + 3 = 0x214, so the sum byte is 0x14.
    EXPECT_EQ(ToHexText(MakeFrame(0x10, data)), "10 03 FF FF 03 14");
    EXPECT_EQ(ToHexText(MakeAck(FN_WRITE_SUBNET)), "03 00 03");
}

TEST(DeviceFrame, DecodeNeedsTheWholeFrameAndItsSum) {
    const auto good = HexBytes("15 03 01 00 2A 43");
    const auto frame = DeviceFrame::Decode(good);
    ASSERT_TRUE(frame);
    EXPECT_EQ(frame->function, 0x15);
    EXPECT_EQ(ToHexText(frame->data), "01 00 2A");
    EXPECT_EQ(frame->Encode(), good);

    EXPECT_FALSE(DeviceFrame::Decode(HexBytes("15 03 01 00 2A 44")));
    EXPECT_FALSE(DeviceFrame::Decode(HexBytes("15 03 01 00 2A")));
    // The length 0xFF promises far more than the one byte that follows.
    EXPECT_FALSE(DeviceFrame::Decode(HexBytes("15 FF 01")));
    EXPECT_FALSE(DeviceFrame::Decode({}));
}

TEST(RequestFrames, GoldenBytes) {
    const EraseGuardBytes guard{0x5A, 0xA5};
    const std::pair<ByteVector, const char*> cases[] = {
        {BuildHeaderFrames().TypeRequestFrame, "01 00 01"},
        {BuildSubnetReadRequest(1), "04 01 01 06"},
        {BuildCommandCountRequest(3), "15 01 03 19"},
        {BuildCommandPageRequest(2, 1), "16 02 02 01 1B"},
        {BuildEraseCommandsFrame(2, guard), "14 03 02 5A A5 18"},
        {BuildEraseUserCommandsRequest(1), "17 01 01 19"},
        {BuildUserCommandCountRequest(2), "19 01 02 1C"},
        {BuildUserCommandReadRequest(3, 7), "1A 02 03 07 26"},
        {BuildDemotionReadRequest(2), "06 01 02 09"},
    };
    for (const auto& [frame, expected] : cases) EXPECT_EQ(ToHexText(frame), expected);
}

TEST(RequestFrames, PagesOfTwentyCommands) {
    // The page count is the command count divided by 20, rounded up: 48 gives 3.
    EXPECT_EQ(CommandPageCount(0), 0);
    EXPECT_EQ(CommandPageCount(1), 1);
    EXPECT_EQ(CommandPageCount(20), 1);
    EXPECT_EQ(CommandPageCount(21), 2);
    EXPECT_EQ(CommandPageCount(48), 3);
}

CONFIG MasterWithDemotion(const char* enabled) {
    CONFIG c;
    c.m_strProtocol = "Modbus Master";
    c.m_master.m_strAutoDemotion = enabled;
    c.m_master.m_strDemotionTimes = "3";
    c.m_master.m_strDemotionTime = "5000";
    return c;
}

TEST(DemotionFrame, MasterSendsItsDemotionSettings) {
    // The data is the subnet, a zero, the enable byte, times = 3, then the time 5000 as 00 00 13
    // 88. Disabling lowers the sum from B3 to B2.
    EXPECT_EQ(ToHexText(BuildDemotionFrame(MasterWithDemotion("Enable"), 1)),
              ToHexText(HexBytes("05 0E | 01 00 01 03 00 00 | 00 00 13 88 | 00 00 00 00 | B3")));
    EXPECT_EQ(ToHexText(BuildDemotionFrame(MasterWithDemotion("Disable"), 1)),
              ToHexText(HexBytes("05 0E | 01 00 00 03 00 00 | 00 00 13 88 | 00 00 00 00 | B2")));
    // Anything but "Disable" enables it.
    EXPECT_EQ(DemotionParams(MasterWithDemotion(""), 1)[2], 1);
}

TEST(DemotionFrame, OtherProtocolsSendZeros) {
    CONFIG c = MasterWithDemotion("Enable");
    c.m_strProtocol = "Modbus Slave";
    // Only the subnet byte 02 is kept, so the sum is 0x05 + 0x0E + 0x02 = 0x15.
    EXPECT_EQ(ToHexText(BuildDemotionFrame(c, 2)),
              ToHexText(HexBytes("05 0E | 02 00 00 00 00 00 | 00 00 00 00 | 00 00 00 00 | 15")));
}

}  // namespace
