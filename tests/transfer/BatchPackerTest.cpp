/*
 * Checks the batch format against byte-exact packets. Each packet is a 14-byte header (command 5,
 * the size less 8, the value 2 and a 16-bit frame count) followed by elements. Each element is a
 * 32-bit frame length, the frame, and a zero byte after odd lengths. BatchPacker collects frames
 * one by one, and Finish splits them into packets of at most 512 bytes. IsBatchAnswer checks a
 * reply header against its length. BuildUploadBatch makes an upload request, and
 * ParseUploadBatchReply stores the reply's frames into UploadTables; in every bad case tested here
 * it stores nothing.
 */
#include <gtest/gtest.h>

#include "support/HexBytes.h"
#include "transfer/BatchPacker.h"
#include "transfer/ByteOrder.h"
#include "transfer/UploadBatch.h"

namespace {

// Only the size matters to the packer tests, so every byte is 0x11.
std::vector<std::uint8_t> FrameOfSize(std::size_t size) {
    std::vector<std::uint8_t> f(size, 0x11);
    return f;
}

TEST(BatchPacker, SpareByteFollowsOddLengthFrames) {
    // Element size is 4 length bytes plus the frame plus one spare byte when odd: 17 gives 4 + 17
    // + 1 = 22, 16 gives 4 + 16 = 20.
    const std::pair<std::size_t, std::size_t> sizes[] = {
        {3, 8}, {17, 22}, {6, 10}, {16, 20}, {4, 8}, {63, 68}, {5, 10},
    };
    for (auto [frame, element] : sizes) EXPECT_EQ(BatchElementSize(frame), element) << frame;
}

// Frames of 3, 4, 6 and 5 bytes give elements 8 + 8 + 10 + 10 = 36, so the packet is 14 + 36 = 50
// bytes, the length field 0x2A = 42 = 50 − 8 and the count 00 04.
TEST(BatchPacker, GoldenPacket) {
    BatchPacker packer;
    packer.Add(HexBytes("01 00 01"));
    packer.Add(HexBytes("17 01 01 19"));
    packer.Add(HexBytes("14 03 01 5A A5 17"));
    packer.Add(HexBytes("1A 02 01 00 1D"));
    const auto packets = packer.Finish();
    ASSERT_EQ(packets.size(), 1u);
    EXPECT_EQ(ToHexText(packets[0]), ToHexText(HexBytes("00 00 00 05 | 00 00 00 2A | 00 00 00 02 | 00 04 |"
                                                        "00 00 00 03 | 01 00 01 | 00 |"
                                                        "00 00 00 04 | 17 01 01 19 |"
                                                        "00 00 00 06 | 14 03 01 5A A5 17 |"
                                                        "00 00 00 05 | 1A 02 01 00 1D | 00")));
}

TEST(BatchPacker, ExactlyFiveHundredTwelveBytesIsOnePacket) {
    // 14 + 7 x 68 + 22 = 512
    BatchPacker packer;
    for (int i = 0; i < 7; ++i) packer.Add(FrameOfSize(63));
    packer.Add(FrameOfSize(17));
    const auto packets = packer.Finish();
    ASSERT_EQ(packets.size(), 1u);
    EXPECT_EQ(packets[0].size(), 512u);
    // The length field counts everything after its first 8 bytes: 512 − 8.
    EXPECT_EQ(GetBe32(packets[0].data() + 4), 504u);
    // Low byte of the frame count: seven frames plus one.
    EXPECT_EQ(packets[0][13], 8);
}

// Packet and element sizes are all even, so the first size past 512 is 514, not 513.
TEST(BatchPacker, AnElementThatWouldPassTheLimitStartsTheNextPacket) {
    // 14 + 7 x 68 + 8 = 498; a subnet frame would make it 520.
    BatchPacker packer;
    for (int i = 0; i < 7; ++i) packer.Add(FrameOfSize(63));
    packer.Add(HexBytes("17 01 01 19"));
    packer.Add(HexBytes("03 0E 01 00 09 00 00 00 00 00 03 E8 0A 04 01 0A 1F"));
    const auto packets = packer.Finish();
    ASSERT_EQ(packets.size(), 2u);
    EXPECT_EQ(packets[0].size(), 498u);
    // Length 0x1EA = 490 = 498 − 8, count 8.
    EXPECT_EQ(ToHexText({packets[0].begin(), packets[0].begin() + 14}),
              "00 00 00 05 00 00 01 EA 00 00 00 02 00 08");
    // The subnet frame alone: 14 + 22 = 36 bytes, length 0x1C = 28, count 1.
    EXPECT_EQ(ToHexText(packets[1]),
              ToHexText(HexBytes("00 00 00 05 | 00 00 00 1C | 00 00 00 02 | 00 01 |"
                                 "00 00 00 11 |"
                                 "03 0E 01 00 09 00 00 00 00 00 03 E8 0A 04 01 0A 1F | 00")));
}

TEST(BatchPacker, NothingAddedGivesNoPacket) {
    // No header-only packet is made when nothing was added.
    EXPECT_TRUE(BatchPacker().Finish().empty());
}

TEST(BatchAnswer, CommandFiveAndASizeMatchingTheLength) {
    // A 12-byte header is accepted when its second word equals the total size less 8 (4 = 12 − 8).
    EXPECT_TRUE(IsBatchAnswer(HexBytes("00 00 00 05 00 00 00 04 00 00 00 02")));
    EXPECT_FALSE(IsBatchAnswer(HexBytes("00 00 00 05 00 00 00 04 00 00 00 02 00"))) << "one byte too many";
    EXPECT_FALSE(IsBatchAnswer(HexBytes("00 00 00 05 00 00 00 05 00 00 00 02"))) << "one byte missing";
    EXPECT_FALSE(IsBatchAnswer(HexBytes("00 00 00 06 00 00 00 04 00 00 00 02"))) << "other command";
    EXPECT_FALSE(IsBatchAnswer(HexBytes("00 00 00 05 00 00 00"))) << "short";
}

TEST(UploadBatch, GoldenRequest) {
    // Two frames for subnet 2 with commands 8 and 9. Each is 1A 02 slot command sum, e.g. 1A + 02
    // + 02 + 08 = 26. Each 5-byte frame makes a 10-byte element, so the packet is 34 bytes with
    // length 0x1A.
    EXPECT_EQ(ToHexText(BuildUploadBatch(2, 8, 2)),
              ToHexText(HexBytes("00 00 00 05 | 00 00 00 1A | 00 00 00 02 | 00 02 |"
                                 "00 00 00 05 | 1A 02 02 08 26 | 00 |"
                                 "00 00 00 05 | 1A 02 02 09 27 | 00")));
    // 14 + 8 × 10 = 94; asking for 9 frames is capped at 8, so the size is the same.
    EXPECT_EQ(BuildUploadBatch(1, 0, 8).size(), 94u);
    EXPECT_EQ(BuildUploadBatch(1, 0, 9).size(), 94u) << "never more than 8";
}

class UploadBatchReply : public testing::Test {
protected:
    // An answer with n frames of subnet `slot`, frame k at 18 + 66 k carrying command first + k.
    static std::vector<std::uint8_t> Answer(int slot, int n, int first = 0) {
        // The last frame ends the reply, so n = 8 gives 18 + 66 × 7 + 63 = 543. The 4 bytes before
        // each frame are left zero.
        std::vector<std::uint8_t> reply(18 + 66 * (n - 1) + 63, 0);
        PutBe32(reply.data(), 5);
        PutBe32(reply.data() + 4, static_cast<std::uint32_t>(reply.size() - 8));
        PutBe32(reply.data() + 8, 2);
        reply[13] = static_cast<std::uint8_t>(n);
        for (int k = 0; k < n; ++k) {
            std::uint8_t* f = reply.data() + 18 + 66 * k;
            f[0] = 0x1A;
            f[1] = 0x3C;
            f[2] = static_cast<std::uint8_t>(slot);
            f[3] = static_cast<std::uint8_t>(first + k);
            for (int b = 4; b < 62; ++b) f[b] = static_cast<std::uint8_t>(k * 16 + b);
            // Tests that corrupt a frame either keep this sum right or break it on purpose.
            f[62] = Sum8(ByteView(f, 62));
        }
        return reply;
    }
    // Compared against default-constructed tables.
    void ExpectNothingStored() { EXPECT_TRUE(*tables == UploadTables{}); }

    std::unique_ptr<UploadTables> tables = std::make_unique<UploadTables>();
};

// Commands 8 to 15 land at places 8 to 15 of subnet 2; the eighth frame starts at 18 + 66 × 7 =
// 480.
TEST_F(UploadBatchReply, EighthFrameAtBytes480To542) {
    const auto reply = Answer(2, 8, 8);
    ASSERT_EQ(reply.size(), 543u);
    ASSERT_TRUE(ParseUploadBatchReply(reply, 2, 8, 8, *tables));
    const FrameBytes& eighth = tables->UploadGeneralFrames[2][15];
    EXPECT_EQ(ToHexText({eighth.begin(), eighth.end()}),
              ToHexText({reply.begin() + 480, reply.begin() + 543}));
    EXPECT_EQ(tables->UploadGeneralFrames[2][8][3], 8);
    EXPECT_EQ(tables->UploadGeneralFrames[2][7][0], 0) << "nothing before the first place";
}

// All bad replies go into the same tables. The final check shows none stored anything, not even
// the good frames ahead of a bad one.
TEST_F(UploadBatchReply, BadAnswersStoreNothing) {
    auto shortAnswer = Answer(1, 8);
    shortAnswer.pop_back();
    // The length field is kept consistent, so only the missing room for the last frame is wrong.
    PutBe32(shortAnswer.data() + 4, static_cast<std::uint32_t>(shortAnswer.size() - 8));
    EXPECT_FALSE(ParseUploadBatchReply(shortAnswer, 1, 0, 8, *tables)) << "no room for the eighth frame";

    auto sizeMismatch = Answer(1, 4);
    // The length field is not updated, so it no longer equals size − 8.
    sizeMismatch.push_back(0);
    EXPECT_FALSE(ParseUploadBatchReply(sizeMismatch, 1, 0, 4, *tables)) << "size is not length + 8";

    auto otherSubnet = Answer(1, 4);
    // Byte 2 of a frame is its subnet slot.
    otherSubnet[18 + 66 * 3 + 2] = 2;
    EXPECT_FALSE(ParseUploadBatchReply(otherSubnet, 1, 0, 4, *tables)) << "fourth frame names subnet 2";

    auto badSum = Answer(1, 4);
    badSum[18 + 66 * 2 + 62] ^= 1;
    EXPECT_FALSE(ParseUploadBatchReply(badSum, 1, 0, 4, *tables)) << "third frame's sum";

    auto otherCommand = Answer(1, 1);
    // Low byte of the first header word, the command.
    otherCommand[3] = 6;
    EXPECT_FALSE(ParseUploadBatchReply(otherCommand, 1, 0, 1, *tables));

    auto skipped = Answer(1, 4);
    skipped[18 + 66 * 1 + 3] = 2;
    // Raising the command from 1 to 2 raises the sum by one, so the sum stays valid and only the
    // command order is wrong.
    skipped[18 + 66 * 1 + 62] += 1;
    EXPECT_FALSE(ParseUploadBatchReply(skipped, 1, 0, 4, *tables)) << "second frame carries command 2";

    EXPECT_FALSE(ParseUploadBatchReply(Answer(1, 4, 28), 1, 28, 4, *tables)) << "places beyond 30";
    EXPECT_FALSE(ParseUploadBatchReply(Answer(1, 4), 4, 0, 4, *tables)) << "subnet beyond the tables";
    ExpectNothingStored();
}

TEST_F(UploadBatchReply, OnlyTheBatchAskedIsTaken) {
    // One frame, command 8 of subnet 1 with a body of zeros: length field 0x49 (81 - 8),
    // the frame at byte 18, its sum 1A + 3C + 01 + 08 = 5F.
    std::string zeros;
    for (int k = 0; k < 58; ++k) zeros += " 00";
    const auto command8 = HexBytes(
        "00 00 00 05 | 00 00 00 49 | 00 00 00 02 | 00 01 00 00 00 3F |"
        "1A 3C 01 08" +
        zeros + " 5F");
    const auto command0 = HexBytes(
        "00 00 00 05 | 00 00 00 49 | 00 00 00 02 | 00 01 00 00 00 3F |"
        "1A 3C 01 00" +
        zeros + " 57");
    // A frame carrying another command than the one asked is refused both ways, and nothing is
    // stored.
    EXPECT_FALSE(ParseUploadBatchReply(command0, 1, 8, 1, *tables)) << "command 0 for command 8";
    EXPECT_FALSE(ParseUploadBatchReply(command8, 1, 9, 1, *tables)) << "command 8 for command 9";
    ExpectNothingStored();
    // The same reply is taken when asked for command 8 of subnet 1, and it lands at place 8.
    EXPECT_TRUE(ParseUploadBatchReply(command8, 1, 8, 1, *tables));
    EXPECT_EQ(tables->UploadGeneralFrames[1][8][3], 8);
}

}  // namespace
