#pragma once

#include <cstdint>

#include "mapping/ConflictMap.h"

// Colours of the conflict dialog's cells and of the bit popup.
enum class CellColour { None, Green, Blue, Red, Yellow };

struct Rgb {
    std::uint8_t r, g, b;
    bool operator==(const Rgb&) const = default;
};

// Green (0,255,0) input, blue (0,0,255) output, red (255,0,0) conflict, yellow
// (255,255,0) output request bytes in the input area; None has no colour.
Rgb ToRgb(CellColour colour);

// One bit of an input-area byte. A bit that two items use is a conflict, also when
// one of them is an output request placed in the input area. Precedence: red,
// then yellow (output request), then green.
CellColour InputBitColour(const ConflictMap& map, int address, int bit);
// One bit of an output-area byte (full buffer address): red for two users, blue for one.
CellColour OutputBitColour(const ConflictMap& map, int address, int bit);

// A whole byte takes the strongest colour of its bits, by the same precedence.
CellColour InputCellColour(const ConflictMap& map, int address);
CellColour OutputCellColour(const ConflictMap& map, int address);

// The byte that cell (row, column) of a grid stands for; column is 1..16 (column 0
// holds the row labels).
inline int InputCellAddress(int row, int column) {
    return 16 * row + column - 1;
}
inline int OutputCellAddress(int row, int column) {
    return kOutputGridBase + 16 * row + column - 1;
}
