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
// occupancy maps of the ticked items and the colours of the grid cells. All cells
// are coloured when the dialog opens; a toggle recolours only the cells of its
// item, so a cell's colour is the one it was last given. One object lives for one
// opening of the dialog; it changes nothing in the project but the project
// state's ConflictFound flag, which is set whenever a cell is coloured red.
class ConflictDetection {
public:
    // Clears ConflictFound, takes the status blocks of the project's subnets, builds
    // the items, marks them all and colours every cell.
    explicit ConflictDetection(Project& project);
    ConflictDetection(Project& project, const StatusBlockSizes& blocks);

    const StatusBlockSizes& Blocks() const { return m_blocks; }

    const std::vector<ConflictItem>& Items() const { return m_items; }
    std::vector<std::string> ListTexts() const;

    // Ticks or unticks list entry `index`, marks or unmarks its bits and recolours
    // the cells of its bytes. Returns the byte ranges recoloured (output-area bytes
    // from 0x4000). An unmarkable command shows "Invalid Row Value" and changes no
    // counter.
    std::vector<ByteExtent> SetChecked(std::size_t index, bool checked, UserPrompt& prompt);

    const ConflictMap& Map() const { return m_map; }
    // Cell colours of the input grid (bytes 0x0000..) and the output grid
    // (0x4000..) as last coloured; column 1..16 as in the grid, column 0 holds the
    // labels.
    CellColour InputCell(int row, int column) const;
    CellColour OutputCell(int row, int column) const;
    // Bit j of the byte of a cell, for the bit popup, from the maps as they are now.
    CellColour InputCellBit(int row, int column, int bit) const;
    CellColour OutputCellBit(int row, int column, int bit) const;

    bool ConflictFound() const { return m_project.m_State.ConflictFound; }

private:
    void PaintUsageGrids();
    std::vector<ByteExtent> ShowCommandCells(const std::vector<ItemBytes>& covered);
    void Colour(int address, CellColour colour);

    Project& m_project;
    StatusBlockSizes m_blocks;
    std::vector<ConflictItem> m_items;
    ConflictMap m_map;
    // One colour per byte address: the input grid's cells, then the output grid's.
    std::vector<CellColour> m_cells;
};

// Row label of a conflict grid row: "%4.4x" of the row's first byte.
std::string ConflictRowLabel(int row, bool outputGrid);
