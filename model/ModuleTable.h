#pragma once

#include <cstdint>

#include "model/FieldBus.h"

enum ModuleKind : std::int32_t {
    ModuleNone = 0,
    ModuleInputOutput = 1,
    ModuleInput = 2,
    ModuleOutput = 3,
};

inline bool KindHasInput(std::int32_t kind) {
    return kind == ModuleInputOutput || kind == ModuleInput;
}
inline bool KindHasOutput(std::int32_t kind) {
    return kind == ModuleInputOutput || kind == ModuleOutput;
}

inline constexpr int kMaxModules = 32;
inline constexpr int kMaxModuleRows = kMaxModules + 1;  // row 0 is the grid's header row
inline constexpr int kMaxDirectionBytes = 1024;
inline constexpr int kFirstModuleAddress = 256;
// What one block can be: the base-address editor sets sizes up to 512 bytes, and
// the gateway takes start addresses as 16-bit words.
inline constexpr std::int32_t kMaxBlockBytes = 512;
inline constexpr std::int32_t kMaxBlockStart = 0xFFFF;

// The PROFINET I/O modules of the project. Rows 1..RowCount-1 are the modules in
// order of addition; each direction keeps its own block list in row order.
struct ModuleTable {
    ModuleArray InStart{};
    ModuleArray InSize{};
    ModuleArray OutStart{};
    ModuleArray OutSize{};
    ModuleArray RowKind{};
    std::int32_t InCount = 0;
    std::int32_t OutCount = 0;
    std::int32_t RowCount = 1;
    std::int32_t EditInIndex = 0;
    std::int32_t EditOutIndex = 0;

    void Clear();
    int ModuleCount() const { return RowCount - 1; }

    // Appends a module as the next row; a new block starts right after the last
    // block of its direction, or at 256. The caller checks the limits first.
    void Add(ModuleKind kind, std::int32_t size);
    // Removes module row `row` (1-based); the other blocks keep their starts.
    void Remove(int row);

    // Index of the input (output) block of a module row, or -1 when it has none.
    int InputBlockOfRow(int row) const;
    int OutputBlockOfRow(int row) const;

    // Sums of the block sizes in use; they saturate at the int32 limits.
    std::int32_t InputTotal() const;
    std::int32_t OutputTotal() const;

    bool operator==(const ModuleTable&) const = default;
};
