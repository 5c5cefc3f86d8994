/*
 * Maintains the module table as parallel arrays: input blocks and output blocks, each with a start
 * and a size, plus one kind per row. Adding a row appends a block on each side its kind has,
 * starting right after the previous block. Removing a row finds its blocks by counting the earlier
 * rows of the same side, then shifts the later entries down. Rows begin at 1, so Add does nothing
 * until RowCount is at least 1.
 */
#include "model/ModuleTable.h"

#include <algorithm>
#include <limits>
#include <numeric>

namespace {

// The table's values may come from a damaged file: sums must not overflow.
std::int32_t Saturated(std::int64_t value) {
    return static_cast<std::int32_t>(std::clamp<std::int64_t>(value, std::numeric_limits<std::int32_t>::min(),
                                                              std::numeric_limits<std::int32_t>::max()));
}

// The start is the previous block's start plus its size; for example, start 10 and size 4 give 14.
// An empty side starts at kFirstModuleAddress.
std::int32_t NextStart(const ModuleArray& start, const ModuleArray& size, std::int32_t count) {
    if (count <= 0) return kFirstModuleAddress;
    return Saturated(std::int64_t{start[count - 1]} + size[count - 1]);
}

std::int32_t Total(const ModuleArray& size, std::int32_t count) {
    const int n = std::clamp<int>(count, 0, kModuleEntries);
    return Saturated(std::accumulate(size.begin(), size.begin() + n, std::int64_t{0}));
}

// This needs 0 <= index < count <= kModuleEntries. For example, [a,b,c] with index 0 becomes
// [b,c,0], so the freed slot reads as zero.
void EraseEntry(ModuleArray& values, int index, std::int32_t count) {
    std::copy(values.begin() + index + 1, values.begin() + count, values.begin() + index);
    values[count - 1] = 0;
}

// The rows before `row` that have the side give its block index. For example, with rows 1 input, 2
// output and 3 input, row 3's input block is 1.
int CountRows(const ModuleArray& kinds, int row, bool (*has)(std::int32_t)) {
    int blocks = 0;
    for (int r = 1; r < row; ++r)
        if (has(kinds[r])) ++blocks;
    return blocks;
}

}  // namespace

void ModuleTable::Clear() {
    // These survive a Clear; every other member returns to its default.
    const std::int32_t keepIn = EditInIndex;
    const std::int32_t keepOut = EditOutIndex;
    *this = ModuleTable{};
    EditInIndex = keepIn;
    EditOutIndex = keepOut;
}

void ModuleTable::Add(ModuleKind kind, std::int32_t size) {
    if (RowCount < 1 || RowCount >= kModuleEntries) return;
    if (KindHasInput(kind) && InCount >= 0 && InCount < kModuleEntries) {
        InStart[InCount] = NextStart(InStart, InSize, InCount);
        InSize[InCount] = size;
        ++InCount;
    }
    if (KindHasOutput(kind) && OutCount >= 0 && OutCount < kModuleEntries) {
        OutStart[OutCount] = NextStart(OutStart, OutSize, OutCount);
        OutSize[OutCount] = size;
        ++OutCount;
    }
    RowKind[RowCount] = kind;
    ++RowCount;
}

int ModuleTable::InputBlockOfRow(int row) const {
    if (row < 1 || row >= RowCount || !KindHasInput(RowKind[row])) return -1;
    return CountRows(RowKind, row, KindHasInput);
}

int ModuleTable::OutputBlockOfRow(int row) const {
    if (row < 1 || row >= RowCount || !KindHasOutput(RowKind[row])) return -1;
    return CountRows(RowKind, row, KindHasOutput);
}

void ModuleTable::Remove(int row) {
    // Checking the count against the array keeps EraseEntry in bounds when the counts come from a
    // damaged file.
    if (row < 1 || row >= RowCount || RowCount > kModuleEntries) return;
    const int in = InputBlockOfRow(row);
    const int out = OutputBlockOfRow(row);
    // The block count is checked as well, since the row kinds may claim more blocks than the
    // counts hold.
    if (in >= 0 && in < InCount) {
        EraseEntry(InStart, in, InCount);
        EraseEntry(InSize, in, InCount);
        --InCount;
    }
    if (out >= 0 && out < OutCount) {
        EraseEntry(OutStart, out, OutCount);
        EraseEntry(OutSize, out, OutCount);
        --OutCount;
    }
    EraseEntry(RowKind, row, RowCount);
    --RowCount;
}

std::int32_t ModuleTable::InputTotal() const {
    return Total(InSize, InCount);
}

std::int32_t ModuleTable::OutputTotal() const {
    return Total(OutSize, OutCount);
}
