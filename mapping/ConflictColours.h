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

// The dialog colours a cell when it opens and again when an item is ticked or
// unticked, each time by its own rule; the popup has a third. A cell keeps its
// colour until one of them recolours it.

// Opening: an input-area byte by the input map alone (red for a bit used twice,
// green for a used bit); an output-area byte (full buffer address) by the output
// map (red, blue). Also the rule for an output-area byte after a toggle.
CellColour OpeningInputCellColour(const ConflictMap& map, int address);
CellColour OutputCellColour(const ConflictMap& map, int address);

// After a toggle, a byte the item covers. In the input area a bit used twice in
// either map is red; for the request bytes of a general command a bit used once
// in each map is red too, and a request byte not red whose output bits are used
// is yellow. Otherwise green for a used input bit. Output-area bytes as
// OutputCellColour.
CellColour ToggledCellColour(const ConflictMap& map, int address, bool generalRequest);

// The popup's bit j of an input-area byte: red for a bit used twice in either
// map, else yellow when the output map uses it, else green when the input map
// does. Of an output-area byte (full address): red for two users, blue for one.
CellColour InputBitColour(const ConflictMap& map, int address, int bit);
CellColour OutputBitColour(const ConflictMap& map, int address, int bit);

// The byte that cell (row, column) of a grid stands for; column is 1..16 (column 0
// holds the row labels).
inline int InputCellAddress(int row, int column) {
    return 16 * row + column - 1;
}
inline int OutputCellAddress(int row, int column) {
    return kOutputGridBase + 16 * row + column - 1;
}
