/*
 * Checks the packet envelope used by the configuration transfers: an eight-byte big-endian header
 * holding a command and a length, and the single-frame wrapper that puts a mode word before one
 * frame. It also covers the fixed-shape packets for parameter upload, demotion and restart, and
 * the settings that supply the erase guard bytes and the restart word. The reply checks must
 * reject any packet whose size, command, function, subnet or sum differs from the expected one.
 */
#include <gtest/gtest.h>

#include "support/HexBytes.h"
#include "transfer/CommandFrame.h"
#include "transfer/ConfigPacket.h"
#include "transfer/DemotionPackets.h"
#include "transfer/DeviceFrame.h"
#include "transfer/RequestFrames.h"
#include "transfer/RestartPacket.h"
#include "transfer/SubnetFrame.h"
#include "transfer/TransferSettings.h"

namespace {

TEST(PacketHeader, BigEndianCommandAndLength) {
    std::uint8_t bytes[8];
    // The command fills the first four bytes and the length the next four, most significant byte
    // first.
    PacketHeader{PKT_IO_BUFFER, 0x01020304}.EncodeTo(bytes);
    EXPECT_EQ(ToHexText({bytes, bytes + 8}), "00 00 00 F0 01 02 03 04");
    EXPECT_EQ(PacketHeader::Decode(HexBytes("00 00 00 0A 00 00 00 08")), (PacketHeader{PKT_RESTART, 8}));
    // Seven bytes are one short of a header, so Decode yields nothing.
    EXPECT_FALSE(PacketHeader::Decode(HexBytes("00 00 00 0A 00 00 00")));
}

TEST(SingleFramePacket, TypeRequest) {
    // The length field counts the mode word 00 00 00 01 plus the frame: 4 + 3 = 7 here, and 4 + 4
    // = 8 for the subnet read request below.
    EXPECT_EQ(ToHexText(BuildSingleFramePacket(PKT_CONFIG_WRITE, BuildHeaderFrames().TypeRequestFrame)),
              "00 00 00 06 00 00 00 07 00 00 00 01 01 00 01");
    EXPECT_EQ(ToHexText(BuildSingleFramePacket(PKT_CONFIG_READ, BuildSubnetReadRequest(2))),
              "00 00 00 05 00 00 00 08 00 00 00 01 04 01 02 07");
}

TEST(SingleFramePacket, RequestSizes) {
    const EraseGuardBytes guard{1, 2};
    CONFIG master;
    master.m_strProtocol = "Modbus Master";
    const FrameBytes userFrame{};
    // Each packet is 12 bytes of header and mode word plus its frame. So 15 means a 3-byte frame,
    // and 75 means the 63-byte user record.
    const std::pair<ByteVector, std::size_t> cases[] = {
        {BuildHeaderFrames().TypeRequestFrame, 15},
        {BuildSubnetFrame(master, 1, 2, SubnetFrameForm::Normal), 29},
        {BuildEraseCommandsFrame(1, guard), 18},
        {BuildCommandFrame(INSTRUCTION{}, 1, 0), 28},
        {BuildEraseUserCommandsRequest(1), 16},
        {ByteVector(userFrame.begin(), userFrame.end()), 75},
        {BuildSubnetReadRequest(1), 16},
        {BuildCommandCountRequest(1), 16},
        {BuildUserCommandCountRequest(1), 16},
        {BuildCommandPageRequest(1, 0), 17},
        {BuildUserCommandReadRequest(1, 0), 17},
    };
    for (const auto& [frame, size] : cases)
        EXPECT_EQ(BuildSingleFramePacket(PKT_CONFIG_WRITE, frame).size(), size) << ToHexText(frame);
}

TEST(SingleFramePacket, ReplyLimits) {
    // Each function has its own reply size limit; the two page reads allow up to 256 bytes.
    EXPECT_EQ(SingleFrameReplyLimit(FN_READ_GATEWAY_TYPE), 23u);
    for (std::uint8_t f : {FN_WRITE_SUBNET, FN_ERASE_COMMANDS, FN_WRITE_COMMAND, FN_ERASE_USER_COMMANDS,
                           FN_WRITE_USER_COMMAND, FN_WRITE_DEMOTION})
        EXPECT_EQ(SingleFrameReplyLimit(f), 15u);
    EXPECT_EQ(SingleFrameReplyLimit(FN_READ_SUBNET), 29u);
    EXPECT_EQ(SingleFrameReplyLimit(FN_READ_DEMOTION), 29u);
    EXPECT_EQ(SingleFrameReplyLimit(FN_READ_COMMAND_COUNT), 18u);
    EXPECT_EQ(SingleFrameReplyLimit(FN_READ_USER_COMMAND_COUNT), 18u);
    EXPECT_EQ(SingleFrameReplyLimit(FN_READ_COMMAND_PAGE), 256u);
    EXPECT_EQ(SingleFrameReplyLimit(FN_READ_USER_COMMAND), 256u);
}

TEST(ParameterPackets, UploadRequestAndDownloadAck) {
    // The upload request is command 5 with length 8, followed by eight zero bytes.
    EXPECT_EQ(ToHexText(BuildParameterUploadRequest()), "00 00 00 05 00 00 00 08 00 00 00 00 00 00 00 00");
    // Only command 6 with length 4 counts as the acknowledgement; command 5 and a cut-off header
    // do not.
    EXPECT_TRUE(IsParameterAck(HexBytes("00 00 00 06 00 00 00 04 00 00 00 00")));
    EXPECT_FALSE(IsParameterAck(HexBytes("00 00 00 05 00 00 00 04 00 00 00 00")));
    EXPECT_FALSE(IsParameterAck(HexBytes("00 00 00")));
}

TEST(DemotionPackets, Request) {
    CONFIG c;
    c.m_strProtocol = "Modbus Master";
    c.m_master.m_strAutoDemotion = "Enable";
    c.m_master.m_strDemotionTimes = "3";
    c.m_master.m_strDemotionTime = "5000";
    // The 17-byte frame after the mode word carries the times 3 as 03 and the time 5000 as 13 88.
    // The length 0x15 is 4 + 17.
    EXPECT_EQ(ToHexText(BuildDemotionRequest(c, 1)),
              ToHexText(HexBytes("00 00 00 06 | 00 00 00 15 | 00 00 00 01 |"
                                 "05 0E 01 00 01 03 00 00 00 00 13 88 00 00 00 00 B3")));
}

TEST(DemotionPackets, AckIsExactlyFifteenBytes) {
    const auto ack = HexBytes("00 00 00 06 00 00 00 07 00 00 00 01 05 00 05");
    EXPECT_TRUE(IsDemotionAck(ack));
    // Byte 3 is the low byte of the header's command and byte 12 is the frame's function. Each is
    // changed alone, so a rejection cannot come from some other field.
    auto longer = ack;
    longer.push_back(0);
    EXPECT_FALSE(IsDemotionAck(longer)) << "16 bytes";
    EXPECT_FALSE(IsDemotionAck({ack.begin(), ack.end() - 1})) << "14 bytes";
    auto otherCommand = ack;
    otherCommand[3] = 5;
    EXPECT_FALSE(IsDemotionAck(otherCommand)) << "byte 3";
    auto otherFunction = ack;
    otherFunction[12] = 6;
    EXPECT_FALSE(IsDemotionAck(otherFunction)) << "byte 12";
}

TEST(DemotionPackets, Query) {
    EXPECT_EQ(ToHexText(BuildDemotionQuery(3)), "00 00 00 06 00 00 00 08 00 00 00 01 06 01 03 0A");
}

TEST(DemotionPackets, AnswerIsExactlyTwentyNineBytesForTheSubnetAsked) {
    // This differs from the request only in function 06 instead of 05, which also raises the sum
    // by one, from B3 to B4.
    const auto answer =
        HexBytes("00 00 00 06 00 00 00 15 00 00 00 01 | 06 0E 01 00 01 03 00 00 00 00 13 88 00 00 00 00 B4");
    ASSERT_EQ(answer.size(), 29u);
    // A valid answer yields subnet 1, times 3 and time 5000.
    EXPECT_EQ(ParseDemotionAnswer(answer, 1), (DemotionValues{1, 3, 5000}));
    EXPECT_FALSE(ParseDemotionAnswer(answer, 2)) << "byte 14 is not the subnet asked";
    auto longer = answer;
    longer.push_back(0);
    EXPECT_FALSE(ParseDemotionAnswer(longer, 1)) << "30 bytes";
    EXPECT_FALSE(ParseDemotionAnswer({answer.begin(), answer.end() - 1}, 1)) << "28 bytes";
    auto otherCommand = answer;
    otherCommand[3] = 5;
    EXPECT_FALSE(ParseDemotionAnswer(otherCommand, 1)) << "byte 3";
    auto otherFunction = answer;
    otherFunction[12] = 5;
    EXPECT_FALSE(ParseDemotionAnswer(otherFunction, 1)) << "byte 12";
    auto badSum = answer;
    badSum[28] ^= 1;
    EXPECT_FALSE(ParseDemotionAnswer(badSum, 1)) << "sum";
}

TEST(RestartPacket, GuardWordBehindTheHeader) {
    // The packet is the restart header (command 0A, length 8) followed by the guard word's eight
    // characters.
    const auto packet = BuildRestartPacket("GWREBOOT");
    ASSERT_TRUE(packet);
    EXPECT_EQ(ToHexText(*packet), "00 00 00 0A 00 00 00 08 47 57 52 45 42 4F 4F 54");
    EXPECT_EQ(packet->size(), kRestartPacketSize);
    // Lowercase, too short, too long, a space and an empty text all make BuildRestartPacket return
    // nothing.
    for (const char* bad : {"gwreboot", "REBOOT", "GWREBOOTS", "GW REBOO", ""})
        EXPECT_FALSE(BuildRestartPacket(bad)) << bad;
}

TEST(TransferSettings, PlaceholderDefaults) {
    const TransferSettings s;
    // The default erase guard is 5A A5, and the default word passes IsValidRestartGuardWord.
    EXPECT_TRUE(IsValidRestartGuardWord(s.RestartGuardWord));
    EXPECT_EQ(s.EraseGuard, (EraseGuardBytes{0x5A, 0xA5}));
}

TEST(TransferSettings, FromProfileTexts) {
    const TransferSettings placeholders;
    // The guard text is read as two hexadecimal bytes separated by whitespace, in either case and
    // with any padding. The words that are accepted are eight capital letters. Missing tokens,
    // extra tokens, no separator, a non-hex digit or a value above FF all fail.
    struct Case {
        const char* guard;
        const char* word;
        EraseGuardBytes expectedGuard;
        const char* expectedWord;
    } cases[] = {
        {"C3 3C", "RESTARTS", {0xC3, 0x3C}, "RESTARTS"},
        {" 0f  7 ", "ABCDEFGH", {0x0F, 0x07}, "ABCDEFGH"},
        // Missing or malformed texts keep the placeholders.
        {"", "", placeholders.EraseGuard, "GWREBOOT"},
        {"C33C", "restarts", placeholders.EraseGuard, "GWREBOOT"},
        {"C3", "RESTART", placeholders.EraseGuard, "GWREBOOT"},
        {"C3 3C 01", "RESTARTS1", placeholders.EraseGuard, "GWREBOOT"},
        {"G0 00", "RESTART ", placeholders.EraseGuard, "GWREBOOT"},
        {"100 00", "RESTART\xC4", placeholders.EraseGuard, "GWREBOOT"},
    };
    for (const Case& c : cases) {
        // In every failing row both texts are malformed, and both values come out as the defaults.
        const TransferSettings s = TransferSettingsFromTexts(c.guard, c.word);
        EXPECT_EQ(s.EraseGuard, c.expectedGuard) << c.guard;
        EXPECT_EQ(s.RestartGuardWord, c.expectedWord) << c.word;
    }
}

}  // namespace
