/*
 * Checks how a general command's stored 63-byte record is rebuilt for a download and how the
 * command's options are laid onto it. RebuildUserCommandFrame rewrites bytes 0..3 and the sum in
 * place. WithOptionNibbles returns a changed copy and leaves the stored record as it was. Both
 * sides are compared as hex text, so a mismatch shows every byte.
 */
#include <gtest/gtest.h>

#include "support/HexBytes.h"
#include "transfer/UserCommandFrame.h"

namespace {

// A record as the editor stores it: 0x17 at byte 0, a two-byte request header
// (01 03), CRC check on the request.
FrameBytes EditorRecord() {
    FrameBytes r{};
    r[0] = 0x17;
    r[4] = 2;
    r[5] = 0x01;
    r[6] = 0x03;
    r[28] = 1;
    return r;
}

// Sets each option to a value that changes a byte, so every option bit and nibble shows up in the
// wire copy.
INSTRUCTION GeneralCommand(const char* number) {
    INSTRUCTION c;
    c.m_strFunctionCode = number;
    c.m_strSlaveAddress = "35";
    c.m_strFastOutput = "Enable";
    c.m_strTimeoutAction = "Hold";
    c.m_strByteSwap = "Double-byte Swap";
    c.m_strRespByteSwap = "Four-byte Register Swap";
    return c;
}

std::string Bytes(const FrameBytes& f) {
    return ToHexText(std::vector<std::uint8_t>(f.begin(), f.end()));
}

std::string Expected(std::initializer_list<std::pair<int, std::uint8_t>> set) {
    std::vector<std::uint8_t> f(63, 0);
    for (auto [at, value] : set) f[at] = value;
    return ToHexText(f);
}

// Byte 62 is the low byte of the sum of bytes 0..61: 0x18+0x3C+2+1+2+1+3+1 = 0x5E.
TEST(UserCommandFrame, RebuildWritesHeadAndSumIntoTheStoredRecord) {
    FrameBytes stored = EditorRecord();
    RebuildUserCommandFrame(stored, 2, 1);
    EXPECT_EQ(
        Bytes(stored),
        Expected({{0, 0x18}, {1, 0x3C}, {2, 0x02}, {3, 0x01}, {4, 2}, {5, 1}, {6, 3}, {28, 1}, {62, 0x5E}}));
}

TEST(UserCommandFrame, OptionNibblesGoIntoACopy) {
    FrameBytes stored = EditorRecord();
    RebuildUserCommandFrame(stored, 2, 1);
    const FrameBytes before = stored;
    // The copy's sum is recomputed: the bytes expected below add up to 0x19E, so byte 62 holds
    // 0x9E.
    const FrameBytes wire = WithOptionNibbles(stored, GeneralCommand("118"));
    // The stored record must come back unchanged; only the returned copy carries the options.
    EXPECT_EQ(stored, before);
    // Command 18: 0x10 into byte 28, 0x20 into byte 29; slave 0x23: 0x20 into 33, 0x30 into 48;
    // fast output and hold: 0x30 into byte 4; swaps 1 and 2: 0x90 into byte 19.
    EXPECT_EQ(Bytes(wire), Expected({{0, 0x18},
                                     {1, 0x3C},
                                     {2, 0x02},
                                     {3, 0x01},
                                     {4, 0x32},
                                     {5, 1},
                                     {6, 3},
                                     {19, 0x90},
                                     {28, 0x11},
                                     {29, 0x20},
                                     {33, 0x20},
                                     {48, 0x30},
                                     {62, 0x9E}}));
}

TEST(UserCommandFrame, DisabledOptionsLeaveTheOptionByte) {
    INSTRUCTION c = GeneralCommand("101");
    c.m_strFastOutput = "Disable";
    c.m_strTimeoutAction = "Clear";
    c.m_strByteSwap = "No Swap";
    c.m_strRespByteSwap = "No Swap";
    c.m_strSlaveAddress = "1";
    FrameBytes stored = EditorRecord();
    RebuildUserCommandFrame(stored, 1, 0);
    const FrameBytes wire = WithOptionNibbles(stored, c);
    // Byte 4 keeps the record's 2 because neither fast output nor hold adds 0x30.
    EXPECT_EQ(wire[4], 2);
    EXPECT_EQ(wire[19], 0);
    EXPECT_EQ(wire[28], 1);     // command 1: high nibble 0
    EXPECT_EQ(wire[29], 0x10);  // low nibble 1
    EXPECT_EQ(wire[33], 0);
    EXPECT_EQ(wire[48], 0x10);
}

// Nothing is compared here. The test passes when both huge texts are handled without undefined
// behaviour, on a record that was never rebuilt.
TEST(UserCommandFrame, HugeNumberTextsDoNotOverflow) {
    FrameBytes stored = EditorRecord();
    INSTRUCTION c = GeneralCommand("-99999999999999999999999");
    c.m_strSlaveAddress = "99999999999999999999999";
    WithOptionNibbles(stored, c);  // UBSan would flag an overflow
}

}  // namespace
