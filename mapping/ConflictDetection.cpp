/*
 * Holds the state of one conflict dialog: the item list, the counters of the ticked items and one
 * colour per byte. The constructor marks every item, since all start ticked, and paints both grids
 * with the opening rules. SetChecked then adds or removes one item's marks and recolours only the
 * bytes the marking reported, using the toggle rule. Colour is the only writer of cell colours and
 * sets the project's ConflictFound flag on red but never clears it. Bit colours are not stored;
 * they are read from the live counters.
 */
#include "mapping/ConflictDetection.h"

#include <algorithm>
#include <cstdio>

#include "res/MappingText.h"

namespace {

// Valid cells are rows 0..1023 and byte columns 1..16, with column 0 holding the labels; lookups
// outside this range return None instead of indexing m_cells.
bool InsideGrid(int row, int column) {
    return row >= 0 && row < kConflictGridRows && column >= 1 && column <= kConflictGridByteColumns;
}

}  // namespace

// Delegates with the status blocks computed from the project.
ConflictDetection::ConflictDetection(Project& project)
    : ConflictDetection(project, GetStatusWordAreaSize(project)) {}

ConflictDetection::ConflictDetection(Project& project, const StatusBlockSizes& blocks)
    : m_project(project),
      m_blocks(blocks),
      m_items(BuildConflictItemList(project, blocks)),
      m_cells(kOutputMapBytes, CellColour::None) {
    // Cleared before marking, so that only red cells coloured during this dialog can set it again.
    m_project.m_State.ConflictFound = false;
    // itemCount is recomputed as the number of subnets with a positive block size, whatever value
    // the passed blocks carried.
    m_blocks.itemCount = static_cast<std::int32_t>(std::count_if(
        m_blocks.blockSize.begin(), m_blocks.blockSize.end(), [](std::int32_t size) { return size > 0; }));
    // Every built item starts ticked, so each is marked once with +1 before the opening paint.
    for (const ConflictItem& item : m_items) MarkConflictItem(m_map, m_project, m_blocks, item, +1);
    PaintUsageGrids();
}

std::vector<std::string> ConflictDetection::ListTexts() const {
    std::vector<std::string> texts;
    texts.reserve(m_items.size());
    for (const ConflictItem& item : m_items) texts.push_back(ConflictItemText(item));
    return texts;
}

std::vector<ByteExtent> ConflictDetection::SetChecked(std::size_t index, bool checked, UserPrompt& prompt) {
    // An out-of-range index, or a toggle to the state already held, does nothing and returns no
    // ranges.
    if (index >= m_items.size()) return {};
    ConflictItem& item = m_items[index];
    if (item.checked == checked) return {};
    // The check mark changes before the markable test. An unmarkable command therefore still shows
    // its new tick state, but both directions skip marking, so its counters stay balanced.
    item.checked = checked;
    if (!ConflictItemMarkable(m_project, item)) {
        prompt.Message(MappingText::InvalidRowValue);
        return {};
    }
    return ShowCommandCells(MarkConflictItem(m_map, m_project, m_blocks, item, checked ? +1 : -1));
}

void ConflictDetection::Colour(int address, CellColour colour) {
    // m_cells has kOutputMapBytes entries indexed by full address; the extents passed in lie
    // within 0..0x7FFF.
    m_cells[static_cast<std::size_t>(address)] = colour;
    if (colour == CellColour::Red) m_project.m_State.ConflictFound = true;
}

void ConflictDetection::PaintUsageGrids() {
    // Offset i below 0x4000 is an input-grid cell coloured from the input counters; i plus 0x4000
    // is the matching output-grid cell. Output marks in the lower half do not show at opening.
    for (int i = 0; i < kOutputGridBase; ++i) {
        Colour(i, OpeningInputCellColour(m_map, i));
        Colour(kOutputGridBase + i, OutputCellColour(m_map, kOutputGridBase + i));
    }
}

std::vector<ByteExtent> ConflictDetection::ShowCommandCells(const std::vector<ItemBytes>& covered) {
    // A byte that a general command both sends and receives is a request byte.
    const auto isRequest = [&covered](int address) {
        return std::any_of(covered.begin(), covered.end(), [address](const ItemBytes& part) {
            return part.generalRequest && address >= part.extent.first &&
                   address < part.extent.first + part.extent.count;
        });
    };
    std::vector<ByteExtent> recoloured;
    for (const ItemBytes& part : covered) {
        const ByteExtent& extent = part.extent;
        // The extent's side is not consulted, so an output extent below 0x4000 recolours
        // input-grid cells; this is how output bytes placed in the input area appear after a
        // toggle.
        for (int address = extent.first; address < extent.first + extent.count; ++address)
            Colour(address, ToggledCellColour(m_map, address, isRequest(address)));
        recoloured.push_back(extent);
    }
    return recoloured;
}

CellColour ConflictDetection::InputCell(int row, int column) const {
    if (!InsideGrid(row, column)) return CellColour::None;
    // Example: row 2, column 3 is byte 16*2+3-1 = 34 (0x22), and the same cell of the output grid
    // is 0x4022.
    return m_cells[static_cast<std::size_t>(InputCellAddress(row, column))];
}

CellColour ConflictDetection::OutputCell(int row, int column) const {
    if (!InsideGrid(row, column)) return CellColour::None;
    return m_cells[static_cast<std::size_t>(OutputCellAddress(row, column))];
}

CellColour ConflictDetection::InputCellBit(int row, int column, int bit) const {
    if (!InsideGrid(row, column)) return CellColour::None;
    return InputBitColour(m_map, InputCellAddress(row, column), bit);
}

CellColour ConflictDetection::OutputCellBit(int row, int column, int bit) const {
    if (!InsideGrid(row, column)) return CellColour::None;
    return OutputBitColour(m_map, OutputCellAddress(row, column), bit);
}

std::string ConflictRowLabel(int row, bool outputGrid) {
    char text[16];
    // Example: output row 1 is 0x4010 and prints as 4010; input row 0 prints as 0000.
    std::snprintf(text, sizeof text, "%4.4x", (outputGrid ? kOutputGridBase : 0) + 16 * row);
    return text;
}
