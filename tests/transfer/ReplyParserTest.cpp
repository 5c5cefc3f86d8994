/*
 * Feeds reply packets to ParseReplyFrame and checks what it returns and what it stores in the
 * upload tables. It returns the frame's function byte when the reply is accepted and 0 when it is
 * refused. A ReplyQuery names the subnet slot, the page or command index and the subnet frame form
 * that was asked for. Each accepted reply must match that query. ExpectRejected also checks that a
 * refused reply leaves every table exactly as it was.
 */
#include <gtest/gtest.h>

#include <memory>

#include "support/HexBytes.h"
#include "transfer/ByteOrder.h"
#include "transfer/ReplyParser.h"

namespace {

// A single-frame reply packet: command 5, length, mode 1, then the frame.
std::vector<std::uint8_t> Packet(const std::vector<std::uint8_t>& frame) {
    std::vector<std::uint8_t> p = HexBytes("00 00 00 05 00 00 00 00 00 00 00 01");
    // Only the length's low byte is written. It counts the 4-byte mode word plus the frame.
    p[7] = static_cast<std::uint8_t>(4 + frame.size());
    p.insert(p.end(), frame.begin(), frame.end());
    return p;
}

// Test frames too long to write out by hand: function, length, data, then the sum.
std::vector<std::uint8_t> WithSum(std::vector<std::uint8_t> frame) {
    // Sum8 keeps the low byte of the byte sum. For example, 15 03 01 00 2A gives 0x15 + 3 + 1 +
    // 0x2A = 0x43.
    frame.push_back(Sum8(frame));
    return frame;
}

std::vector<std::uint8_t> PageFrame(int slot, std::initializer_list<int> indexes) {
    // L = 1 + 12 n: a slot byte, then per entry its index and 11 bytes index + 0 to index + 10.
    // Twenty entries give L = 241.
    std::vector<std::uint8_t> f{0x16, static_cast<std::uint8_t>(1 + 12 * indexes.size()),
                                static_cast<std::uint8_t>(slot)};
    for (int index : indexes) {
        f.push_back(static_cast<std::uint8_t>(index));
        for (int k = 0; k < 11; ++k) f.push_back(static_cast<std::uint8_t>(index + k));
    }
    return WithSum(f);
}

// n zero bytes as hex text, each after a blank.
std::string Zeros(int n) {
    std::string text;
    for (int k = 0; k < n; ++k) text += " 00";
    return text;
}

class ReplyParser : public testing::Test {
protected:
    std::uint8_t Parse(const std::vector<std::uint8_t>& packet, ReplyQuery asked = {}) {
        return ParseReplyFrame(packet, asked, *tables);
    }
    // Every rejected reply must leave the tables as they were.
    void ExpectRejected(const std::vector<std::uint8_t>& packet, ReplyQuery asked, const char* why) {
        // The copy lets the test compare the tables after a refused reply.
        const UploadTables before = *tables;
        EXPECT_EQ(Parse(packet, asked), 0) << why;
        EXPECT_TRUE(*tables == before) << why;
    }

    std::unique_ptr<UploadTables> tables = std::make_unique<UploadTables>();
};

TEST_F(ReplyParser, GatewayType) {
    // The sum is 01 + 08 + 03 + 01 = 0x0D. The eight data bytes after the length land in
    // GatewayTypeInfo[0..7].
    EXPECT_EQ(Parse(Packet(HexBytes("01 08 03 00 00 00 00 00 00 01 0D"))), 0x01);
    EXPECT_EQ(tables->GatewayTypeInfo[0], 3);
    EXPECT_EQ(tables->GatewayTypeInfo[7], 1);

    *tables = {};
    ExpectRejected(Packet(HexBytes("01 08 03 00 00 00 00 00 00 01 0E")), {}, "wrong sum");
    ExpectRejected(Packet(HexBytes("01 07 03 00 00 00 00 00 00 0B")), {}, "wrong length");
    ExpectRejected(Packet(HexBytes("01 08 03 00 00 00 00 00 00 01")), {}, "truncated");
    // The header's length of 4 covers only the mode word, and the frame stops after its function
    // and length bytes.
    ExpectRejected(HexBytes("00 00 00 05 00 00 00 04 00 00 00 01 01 08"), {}, "short packet");
    ExpectRejected(HexBytes("00 00 00 05"), {}, "header only");
}

TEST_F(ReplyParser, Acknowledgements) {
    for (std::uint8_t f : {0x03, 0x05, 0x10, 0x14, 0x17, 0x18}) {
        // With no data the sum equals the function byte.
        EXPECT_EQ(Parse(Packet({f, 0x00, f})), f);
        ExpectRejected(Packet({f, 0x00, static_cast<std::uint8_t>(f + 1)}), {}, "ack with a wrong sum");
        ExpectRejected(Packet({f, 0x01, f, static_cast<std::uint8_t>(2 * f + 1)}), {}, "ack with data");
        ExpectRejected(Packet({f, 0x00}), {}, "ack cut short");
    }
}

TEST_F(ReplyParser, SubnetRecordForTheSubnetAsked) {
    // Normal form: L = 0x0E, so the slot byte and 13 record bytes follow.
    const auto reply = Packet(HexBytes("04 0E 02 | 00 09 00 00 00 00 00 03 E8 0A 04 01 0A | 21"));
    ExpectRejected(reply, {.slot = 1}, "another subnet than asked");
    ExpectRejected(reply, {.slot = 2, .form = SubnetFrameForm::Extended},
                   "normal form when the long one is asked");
    EXPECT_EQ(Parse(reply, {.slot = 2}), 0x04);
    // The 13 bytes fill the front of the 22-byte record and the rest stays zero.
    EXPECT_EQ(ToHexText({tables->UploadSubnetRecords[2].begin(), tables->UploadSubnetRecords[2].end()}),
              "00 09 00 00 00 00 00 03 E8 0A 04 01 0A 00 00 00 00 00 00 00 00 00");
}

TEST_F(ReplyParser, ExtendedSubnetRecord) {
    // Long form: L = 0x17 = 23, the slot byte plus all 22 record bytes.
    std::vector<std::uint8_t> frame{0x04, 0x17, 0x03};
    for (int k = 1; k <= 22; ++k) frame.push_back(static_cast<std::uint8_t>(k));
    const auto reply = Packet(WithSum(frame));
    ExpectRejected(reply, {.slot = 3}, "long form when the normal one is asked");
    EXPECT_EQ(Parse(reply, {.slot = 3, .form = SubnetFrameForm::Extended}), 0x04);
    EXPECT_EQ(tables->UploadSubnetRecords[3][0], 1);
    EXPECT_EQ(tables->UploadSubnetRecords[3][21], 22);
}

TEST_F(ReplyParser, SubnetBytesOutsideTheTables) {
    ExpectRejected(Packet(HexBytes("15 03 05 00 01 1E")), {.slot = 5}, "subnet 5");
    ExpectRejected(Packet(HexBytes("15 03 FF 00 01 18")), {.slot = 255}, "subnet 255");
    ExpectRejected(Packet(HexBytes("15 03 01 00 01 1A")), {.slot = -1}, "negative slot asked");
}

TEST_F(ReplyParser, CommandCount) {
    // 0x2A = 42 commands. 0x30 = 48 is still taken, while 49 is refused.
    EXPECT_EQ(Parse(Packet(HexBytes("15 03 01 00 2A 43")), {.slot = 1}), 0x15);
    EXPECT_EQ(tables->UploadCommandCounts[1], 42);
    EXPECT_EQ(Parse(Packet(HexBytes("15 03 01 00 30 49")), {.slot = 1}), 0x15);
    EXPECT_EQ(tables->UploadCommandCounts[1], 48);
    ExpectRejected(Packet(HexBytes("15 03 01 00 31 4A")), {.slot = 1}, "49 commands");
    // The count is two bytes, high byte first, so 01 00 is 256.
    ExpectRejected(Packet(HexBytes("15 03 01 01 00 1A")), {.slot = 1}, "256 commands");
    ExpectRejected(Packet(HexBytes("15 03 01 00 2A 44")), {.slot = 1}, "wrong sum");
    ExpectRejected(Packet(HexBytes("15 02 01 00 18")), {.slot = 1}, "wrong length");
}

TEST_F(ReplyParser, CommandPages) {
    // Page 0 of a subnet of 6 commands: entries 0..5, in any order.
    tables->UploadCommandCounts[2] = 6;
    // Each entry goes to the place its index byte names, whatever its order in the page. The
    // record keeps the 11 bytes after the index.
    EXPECT_EQ(Parse(Packet(PageFrame(2, {5, 0, 1, 2, 3, 4})), {.slot = 2, .index = 0}), 0x16);
    EXPECT_EQ(
        ToHexText({tables->UploadCommandRecords[2][5].begin(), tables->UploadCommandRecords[2][5].end()}),
        "05 06 07 08 09 0A 0B 0C 0D 0E 0F");

    // L = 241: twenty entries, page 1 of 40 commands.
    tables->UploadCommandCounts[3] = 40;
    const auto full =
        PageFrame(3, {20, 21, 22, 23, 24, 25, 26, 27, 28, 29, 30, 31, 32, 33, 34, 35, 36, 37, 38, 39});
    ASSERT_EQ(full[1], 241);
    EXPECT_EQ(Parse(Packet(full), {.slot = 3, .index = 1}), 0x16);
    EXPECT_EQ(tables->UploadCommandRecords[3][39][0], 39);
    // Entry 20's bytes are 20 to 30, so its last byte is 30.
    EXPECT_EQ(tables->UploadCommandRecords[3][20][10], 30);

    // L = 1: no entry, nothing stored, where the count says there is none.
    const UploadTables before = *tables;
    // Slot 1's count is still 0, so a page without entries is accepted.
    EXPECT_EQ(Parse(Packet(HexBytes("16 01 01 18")), {.slot = 1}), 0x16);
    EXPECT_TRUE(*tables == before);
}

TEST_F(ReplyParser, APageAnswersOnlyThePageAsked) {
    // 21 commands: page 1 holds command 20 alone (slave 1, read holding registers,
    // start 0, 10 registers, mapping 0, bit 0, slow scan, no options).
    tables->UploadCommandCounts[1] = 21;
    // 0x14 = 20, the first command of page 1 with pages of 20.
    const auto page1 = Packet(HexBytes("16 0D 01 | 14 | 01 03 00 00 00 0A 00 00 00 01 00 | 47"));
    const auto page0Entry = Packet(HexBytes("16 0D 01 | 00 | 01 03 00 00 00 0A 00 00 00 01 00 | 33"));
    ExpectRejected(page1, {.slot = 1, .index = 0}, "page 1's command for page 0");
    ExpectRejected(page0Entry, {.slot = 1, .index = 1}, "page 0's command for page 1");
    // 21 commands make two pages, 0 and 1.
    ExpectRejected(page1, {.slot = 1, .index = 2}, "a page past the count");
    EXPECT_EQ(Parse(page1, {.slot = 1, .index = 1}), 0x16);
    EXPECT_EQ(
        ToHexText({tables->UploadCommandRecords[1][20].begin(), tables->UploadCommandRecords[1][20].end()}),
        "01 03 00 00 00 0A 00 00 00 01 00");

    // 48 commands: page 0 must hold 20 of them, page 2 the last 8.
    *tables = {};
    tables->UploadCommandCounts[1] = 48;
    // With 48 commands, pages 0 and 1 hold 20 each and page 2 holds 40 to 47. A page must hold
    // exactly its commands, each once.
    ExpectRejected(Packet(HexBytes("16 01 01 18")), {.slot = 1, .index = 0}, "an empty page");
    ExpectRejected(Packet(PageFrame(1, {0, 1, 2})), {.slot = 1, .index = 0}, "a page short of commands");
    ExpectRejected(Packet(PageFrame(1, {40, 41, 42, 43, 44, 45, 46, 46})), {.slot = 1, .index = 2},
                   "a command twice, another missing");
    ExpectRejected(Packet(PageFrame(1, {39, 41, 42, 43, 44, 45, 46, 47})), {.slot = 1, .index = 2},
                   "a command of page 1 in place of one of page 2's");
    EXPECT_EQ(Parse(Packet(PageFrame(1, {47, 46, 45, 44, 43, 42, 41, 40})), {.slot = 1, .index = 2}), 0x16);
}

TEST_F(ReplyParser, BadCommandPages) {
    // 42 commands: page 2 holds commands 40 and 41.
    tables->UploadCommandCounts[1] = 42;
    ExpectRejected(Packet(PageFrame(1, {40, 48})), {.slot = 1, .index = 2}, "index 48 after a good entry");
    ExpectRejected(Packet(PageFrame(1, {255, 41})), {.slot = 1, .index = 2}, "index 255");
    ExpectRejected(Packet(PageFrame(2, {40, 41})), {.slot = 1, .index = 2}, "another subnet");
    auto odd = PageFrame(1, {3});
    // With the byte at 14, L - 1 = 13 is not a multiple of 12.
    odd.back() = 0x00;  // the sum's place takes a stray byte behind the entry
    odd[1] = 14;
    ExpectRejected(Packet(WithSum(odd)), {.slot = 1}, "partial entry");
    // 21 entries: L = 253.
    std::vector<std::uint8_t> many{0x16, 253, 1};
    // This gives 21 entries, one more than a page holds.
    many.resize(2 + 253, 0);
    ExpectRejected(Packet(WithSum(many)), {.slot = 1}, "21 entries");
    // L = 255 with only a few bytes behind it: the parser must not read past what arrived.
    ExpectRejected(Packet(HexBytes("16 FF 01 00 01 02")), {.slot = 1}, "L = 255, short");
    // L = 0 leaves no room even for the slot byte.
    ExpectRejected(Packet(HexBytes("16 00 16")), {.slot = 1}, "L = 0");
}

TEST_F(ReplyParser, GeneralCommandCountAndFrames) {
    EXPECT_EQ(Parse(Packet(HexBytes("19 03 02 00 05 23")), {.slot = 2}), 0x19);
    EXPECT_EQ(tables->UploadGeneralCounts[2], 5);
    // 0x1F = 31 general commands is refused.
    ExpectRejected(Packet(HexBytes("19 03 02 00 1F 3D")), {.slot = 2}, "31 general commands");
    // Only the count's low byte is the gateway's: a high byte of 1 leaves five commands.
    EXPECT_EQ(Parse(Packet(HexBytes("19 03 02 01 05 24")), {.slot = 2}), 0x19);
    EXPECT_EQ(tables->UploadGeneralCounts[2], 5);
    ExpectRejected(Packet(HexBytes("19 03 02 01 1F 3E")), {.slot = 2}, "31 in the low byte");
    ExpectRejected(Packet(HexBytes("19 03 03 00 05 24")), {.slot = 2}, "another subnet");

    // L = 0x3C = 60: slot 1, command index 3 and 58 body bytes. The whole 63-byte frame, sum
    // included, is stored.
    std::vector<std::uint8_t> frame{0x1A, 0x3C, 0x01, 0x03};
    for (int k = 4; k < 62; ++k) frame.push_back(static_cast<std::uint8_t>(k));
    frame = WithSum(frame);
    EXPECT_EQ(Parse(Packet(frame), {.slot = 1, .index = 3}), 0x1A);
    EXPECT_EQ(ToHexText({tables->UploadGeneralFrames[1][3].begin(), tables->UploadGeneralFrames[1][3].end()}),
              ToHexText(frame));
    ExpectRejected(Packet(frame), {.slot = 1, .index = 30}, "place 30");
    ExpectRejected(Packet(frame), {.slot = 2, .index = 3}, "another subnet");
    // Byte 62 is the frame's sum.
    frame[62] ^= 1;
    ExpectRejected(Packet(frame), {.slot = 1, .index = 3}, "wrong sum");
}

TEST_F(ReplyParser, AGeneralCommandAnswersOnlyTheCommandAsked) {
    // 1A 3C, subnet 1, command 5, a body of zeros, sum 5C.
    const auto command5 = Packet(HexBytes("1A 3C 01 05" + Zeros(58) + " 5C"));
    // The command byte inside the frame must equal the index asked for.
    ExpectRejected(command5, {.slot = 1, .index = 6}, "command 5's frame for command 6");
    ExpectRejected(command5, {.slot = 1, .index = 4}, "command 5's frame for command 4");
    EXPECT_EQ(Parse(command5, {.slot = 1, .index = 5}), 0x1A);
    EXPECT_EQ(tables->UploadGeneralFrames[1][5][3], 5);
}

TEST_F(ReplyParser, DemotionReply) {
    // The 14 data bytes are stored from the slot byte on, so [3] is the times byte 3 and [9] the
    // low byte of 0x1388.
    const auto reply = Packet(HexBytes("06 0E 01 00 01 03 00 00 00 00 13 88 00 00 00 00 B4"));
    EXPECT_EQ(Parse(reply, {.slot = 1}), 0x06);
    EXPECT_EQ(tables->UploadDemotion[1][3], 3);
    EXPECT_EQ(tables->UploadDemotion[1][9], 0x88);
    EXPECT_TRUE(tables->DemotionRead[1]);
    ExpectRejected(reply, {.slot = 2}, "another subnet");
}

TEST_F(ReplyParser, ErrorReplies) {
    // 0x81 and 0x95 replies have their sum and length checked.
    EXPECT_EQ(Parse(Packet(HexBytes("81 02 00 01 84"))), 0x81);
    EXPECT_EQ(Parse(Packet(HexBytes("95 02 01 00 98"))), 0x95);
    ExpectRejected(Packet(HexBytes("81 02 00 01 85")), {}, "0x81 with a wrong sum");
    ExpectRejected(Packet(HexBytes("95 03 01 00 00 99")), {}, "0x95 with a wrong length");
    // Other error replies come back unchecked; they match no expected function.
    EXPECT_EQ(Parse(Packet(HexBytes("83 02 00 01 FF"))), 0x83);
}

}  // namespace
