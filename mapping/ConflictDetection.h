#pragma once

#include <cstddef>
#include <string>
#include <vector>

#include "mapping/ConflictColours.h"
#include "mapping/ConflictItems.h"
#include "mapping/ConflictMap.h"
#include "model/Project.h"
#include "platform/UserPrompt.h"

// What the conflict dialog shows: the item list with check marks, the two
// occupancy maps of the ticked items and the colours computed from them. One
// object lives for one opening of the dialog; it changes nothing in the project
// but the project state's ConflictFound flag.
class ConflictDetection {
public:
    // Clears ConflictFound, takes the status blocks of the project's subnets, builds
    // the items, marks them all and sets ConflictFound when any cell shows a conflict.
    explicit ConflictDetection(Project& project);
    ConflictDetection(Project& project, const StatusBlockSizes& blocks);

    const StatusBlockSizes& Blocks() const { return m_blocks; }

    const std::vector<ConflictItem>& Items() const { return m_items; }
    std::vector<std::string> ListTexts() const;

    // Ticks or unticks list entry `index` and marks or unmarks its bits. Returns the
    // byte ranges whose cells must be recoloured. An unmarkable command shows
    // "Invalid Row Value" and changes no counter.
    std::vector<ByteExtent> SetChecked(std::size_t index, bool checked, UserPrompt& prompt);

    const ConflictMap& Map() const { return m_map; }
    // Cell colours of the input grid (bytes 0x0000..) and the output grid
    // (0x4000..); column 1..16 as in the grid, column 0 holds the labels.
    CellColour InputCell(int row, int column) const;
    CellColour OutputCell(int row, int column) const;
    // Bit j of the byte of a cell, for the bit popup.
    CellColour InputCellBit(int row, int column, int bit) const;
    CellColour OutputCellBit(int row, int column, int bit) const;

    bool ConflictFound() const { return m_project.m_State.ConflictFound; }

private:
    void NoteConflicts(const std::vector<ByteExtent>& extents);

    Project& m_project;
    StatusBlockSizes m_blocks;
    std::vector<ConflictItem> m_items;
    ConflictMap m_map;
};

// Row label of a conflict grid row: "%4.4x" of the row's first byte.
std::string ConflictRowLabel(int row, bool outputGrid);
