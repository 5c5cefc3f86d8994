/*
 * Pins ModuleTable's bookkeeping: Add puts a module in the next row and gives it a block in each
 * of its directions, starting where that direction's last block ends, the first at 256; Remove
 * drops a row and shifts later row kinds up without moving any other block; Clear returns to the
 * default table.
 */
#include <gtest/gtest.h>

#include <climits>

#include "model/ModuleTable.h"

TEST(ModuleTable, ClearedTableHasNoModules) {
    ModuleTable t;
    t.Add(ModuleInput, 16);
    t.Clear();
    EXPECT_EQ(t.RowCount, 1);
    EXPECT_EQ(t.InCount, 0);
    EXPECT_EQ(t.OutCount, 0);
    EXPECT_EQ(t, ModuleTable{});
}

TEST(ModuleTable, DirectionsCountTheirOwnStarts) {
    ModuleTable t;
    t.Add(ModuleInput, 16);
    t.Add(ModuleInput, 8);
    t.Add(ModuleInputOutput, 4);
    EXPECT_EQ(t.InCount, 3);
    EXPECT_EQ(t.OutCount, 1);
    // Each direction counts on its own: inputs start at 256, 272 (256+16) and 280 (272+8), while
    // the first output block still starts at 256.
    EXPECT_EQ(t.InStart[0], 256);
    EXPECT_EQ(t.InStart[1], 272);
    EXPECT_EQ(t.InStart[2], 280);
    EXPECT_EQ(t.OutStart[0], 256);
    EXPECT_EQ(t.RowCount, 4);
    EXPECT_EQ(t.RowKind[3], ModuleInputOutput);
    EXPECT_EQ(t.InputTotal(), 28);
    EXPECT_EQ(t.OutputTotal(), 4);
}

TEST(ModuleTable, RemovingMovesNoOtherStart) {
    ModuleTable t;
    for (int i = 0; i < 3; ++i) t.Add(ModuleInput, 16);
    t.Remove(2);
    ASSERT_EQ(t.InCount, 2);
    EXPECT_EQ(t.InStart[0], 256);
    EXPECT_EQ(t.InStart[1], 288);
    EXPECT_EQ(t.RowCount, 3);
    // The new block follows the last remaining one, 288+16=304, and does not reuse the 272 gap
    // left by row 2.
    t.Add(ModuleInput, 16);
    EXPECT_EQ(t.InStart[2], 304);
}

TEST(ModuleTable, BlockOfRowCountsRowsOfItsDirection) {
    ModuleTable t;
    t.Add(ModuleOutput, 1);       // row 1: output block 0
    t.Add(ModuleInput, 2);        // row 2: input block 0
    t.Add(ModuleInputOutput, 4);  // row 3: input block 1, output block 1
    EXPECT_EQ(t.InputBlockOfRow(1), -1);
    EXPECT_EQ(t.OutputBlockOfRow(1), 0);
    EXPECT_EQ(t.InputBlockOfRow(3), 1);
    EXPECT_EQ(t.OutputBlockOfRow(3), 1);
    // Removing row 1 drops its output block, so the row-3 output block becomes block 0 while
    // keeping its start of 257 (256+1).
    t.Remove(1);
    EXPECT_EQ(t.OutCount, 1);
    EXPECT_EQ(t.OutStart[0], 257);  // the row-3 block kept its start
    EXPECT_EQ(t.RowKind[1], ModuleInput);
    EXPECT_EQ(t.RowKind[2], ModuleInputOutput);
    EXPECT_EQ(t.RowKind[3], ModuleNone);
}

// A damaged table must not overflow its sums: totals and the next start saturate.
TEST(ModuleTable, SumsSaturate) {
    ModuleTable t;
    t.Add(ModuleInput, 1);
    t.Add(ModuleInput, 1);
    t.Add(ModuleOutput, 1);
    t.Add(ModuleOutput, 1);
    // Two sizes of INT_MAX, or of INT_MIN, would overflow an int sum; the totals stop at the limit
    // instead.
    t.InSize[0] = t.InSize[1] = INT_MAX;
    t.OutSize[0] = t.OutSize[1] = INT_MIN;
    EXPECT_EQ(t.InputTotal(), INT_MAX);
    EXPECT_EQ(t.OutputTotal(), INT_MIN);

    t.InStart[1] = INT_MAX;
    t.OutStart[1] = INT_MIN;
    t.Add(ModuleInputOutput, 4);
    EXPECT_EQ(t.InStart[2], INT_MAX);
    EXPECT_EQ(t.OutStart[2], INT_MIN);
}
