/*
 * Checks the bytes of one command frame built from an INSTRUCTION's texts, and the table that
 * turns a byte-swap text into an option code. Command sets every text to a baseline, so each test
 * changes only the fields it is about. Both sides of each comparison go through ToHexText, so a
 * mismatch prints as readable hex.
 */
#include <gtest/gtest.h>

#include "support/HexBytes.h"
#include "transfer/CommandFrame.h"

namespace {

INSTRUCTION Command(const char* slave, const char* function, const char* start, const char* count,
                    const char* mapping) {
    INSTRUCTION c;
    c.m_strSlaveAddress = slave;
    c.m_strFunctionCode = function;
    c.m_strStartAddress = start;
    c.m_strDataCount = count;
    c.m_strMappingAddress = mapping;
    c.m_strScanType = "Fast Scan";
    c.m_strByteSwap = "No Swap";
    c.m_strFastOutput = "Disable";
    c.m_strTimeoutAction = "Clear";
    return c;
}

// The last byte is the sum of all bytes before it modulo 256: 10+0D+01+01+03+0A gives 0x2C. The
// third and fourth bytes carry BuildCommandFrame's second and third arguments.
TEST(CommandFrame, PlainReadCommand) {
    const INSTRUCTION c = Command("1", "3", "0", "10", "0");
    EXPECT_EQ(ToHexText(BuildCommandFrame(c, 1, 0)),
              ToHexText(HexBytes("10 0D 01 00 | 01 03 | 00 00 | 00 0A | 00 00 | 00 00 00 | 2C")));
}

TEST(CommandFrame, SwapScanBitOffsetAndFlags) {
    // Decimal texts become big-endian fields: slave 247 is F7 and start 40001 is 9C 41. The
    // mapping text 4010 lands as 40 10, so it is read as hex. The byte sum 0x291 keeps its low
    // byte, 91.
    INSTRUCTION c = Command("247", "16", "40001", "2", "4010");
    c.m_strBitOffset = "3";
    c.m_strScanType = "Slow Scan";
    c.m_strByteSwap = "Four-byte Big-endian and Little-endian Swap";
    c.m_strFastOutput = "Enable";
    c.m_strTimeoutAction = "Hold";
    EXPECT_EQ(ToHexText(BuildCommandFrame(c, 2, 5)),
              ToHexText(HexBytes("10 0D 02 05 | F7 10 | 9C 41 | 00 02 | 40 10 | 03 01 33 | 91")));
}

TEST(CommandFrame, ValuesAreCutToTheirFieldWidth) {
    // Values that are too large are cut, not refused: slave 300 (0x12C) keeps 2C, start 70000
    // (0x11170) keeps 11 70, and mapping 12345, read as hex, keeps 23 45.
    INSTRUCTION c = Command("300", "1", "70000", "1", "12345");
    c.m_strBitOffset = "";
    c.m_strScanType = "";
    c.m_strByteSwap = "Four-byte Swap";
    EXPECT_EQ(ToHexText(BuildCommandFrame(c, 3, 47)),
              ToHexText(HexBytes("10 0D 03 2F | 2C 01 | 11 70 | 00 01 | 23 45 | 00 01 00 | 67")));
}

TEST(CommandFrame, SwapTextsOutsideTheTableGiveZero) {
    for (const char* text : {"Four-byte Swap", "Full Word", "High Byte", "Low Byte", "", "no swap"}) {
        INSTRUCTION c = Command("1", "3", "0", "1", "0");
        c.m_strByteSwap = text;
        EXPECT_EQ(CommandOptionFlags(c), 0) << text;
    }
    const std::pair<const char*, int> codes[] = {
        {"No Swap", 0},
        {"Double-byte Swap", 1},
        {"Four-byte Register Swap", 2},
        {"Four-byte Big-endian and Little-endian Swap", 3},
    };
    for (const auto& [text, code] : codes) {
        INSTRUCTION c = Command("1", "3", "0", "1", "0");
        c.m_strByteSwap = text;
        EXPECT_EQ(CommandOptionFlags(c), code) << text;
    }
}

}  // namespace
