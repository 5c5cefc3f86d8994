/*
 * Checks how SpanOfModbusCommand turns a Modbus function code, a count and a bit offset into the
 * data area and the number of bytes a command occupies, and how large values are clamped.
 */
#include <gtest/gtest.h>

#include "model/CommandSpan.h"

// Register codes 3, 4, 6 and 16 take 2 bytes per count. Bit codes 1, 2, 5 and 15 take the bits
// from the offset on, rounded up to bytes, so 3 bits after an offset of 6 span 9 bits and 2 bytes.
// Codes are matched as exact texts, so "03" maps to no area.
TEST(CommandSpan, AreaAndBytesByFunctionCode) {
    struct Case {
        const char* fc;
        std::int64_t count;
        std::int64_t bitOffset;
        DataArea area;
        std::int64_t bytes;
    } cases[] = {
        {"3", 8, 0, DataArea::Input, 16},
        {"4", 1, 5, DataArea::Input, 2},
        {"6", 1, 0, DataArea::Output, 2},
        {"16", 128, 0, DataArea::Output, 256},
        {"1", 10, 3, DataArea::Input, 2},
        {"1", 10, 0, DataArea::Input, 2},
        {"2", 8, 0, DataArea::Input, 1},
        {"2", 9, 0, DataArea::Input, 2},
        {"5", 1, 7, DataArea::Output, 1},
        {"15", 3, 6, DataArea::Output, 2},
        {"7", 10, 0, DataArea::None, 0},
        {"03", 10, 0, DataArea::None, 0},
        {"", 10, 0, DataArea::None, 0},
        {"101", 10, 0, DataArea::None, 0},
        // a count of "-1" (not filled in) keeps plain arithmetic
        {"3", -1, 0, DataArea::Input, -2},
        {"1", -1, 0, DataArea::Input, 0},
    };
    for (const auto& c : cases) {
        const CommandSpan span = SpanOfModbusCommand(c.fc, c.count, c.bitOffset);
        EXPECT_EQ(span.area, c.area) << c.fc << " n=" << c.count;
        EXPECT_EQ(span.bytes, c.bytes) << c.fc << " n=" << c.count << " b=" << c.bitOffset;
    }
}

// The doubled count and the summed bit run are both computed from values already held to
// ±kSpanValueLimit.
TEST(CommandSpan, HugeValuesAreClampedNotOverflowed) {
    constexpr auto kMax = std::numeric_limits<std::int64_t>::max();
    EXPECT_EQ(SpanOfModbusCommand("16", kMax, 0).bytes, 2 * kSpanValueLimit);
    EXPECT_EQ(BitRunBytes(kMax, kMax), (2 * kSpanValueLimit + 7) / 8);
    EXPECT_EQ(ClampSpanValue(std::numeric_limits<std::int64_t>::min()), -kSpanValueLimit);
}
