/*
 * Shows the eight bits of one conflict-grid byte in a popup. Each bit is a cell of a one-row,
 * read-only grid, coloured from the detection's input or output bit colours.
 */
#include "mapping/ui/BitUsagePopup.h"

namespace {

// 165 by 23 pixels; eight columns of 300 twips.
const wxSize kPopupSize(165, 23);
constexpr int kBitColumnWidth = 20;

}  // namespace

BitUsagePopup::BitUsagePopup(wxWindow* parent, const ConflictDetection& detection, int row, int column,
                             bool inputGrid)
    : wxPopupWindow(parent, wxBORDER_SIMPLE) {
    SetId(IDD_BIT_SHOW);
    m_grid = new wxGrid(this, IDC_BIT_GRID, wxPoint(0, 0), kPopupSize);
    m_grid->CreateGrid(1, kBitsPerByte, wxGrid::wxGridSelectCells);
    m_grid->SetRowLabelSize(0);
    m_grid->SetColLabelSize(0);
    m_grid->EnableEditing(false);
    m_grid->SetCellHighlightPenWidth(0);
    // The row is two pixels shorter than the popup, leaving room for the simple border.
    m_grid->SetRowSize(0, kPopupSize.y - 2);
    for (int bit = 0; bit < kBitsPerByte; ++bit) {
        m_grid->SetColSize(bit, kBitColumnWidth);
        const CellColour colour =
            inputGrid ? detection.InputCellBit(row, column, bit) : detection.OutputCellBit(row, column, bit);
        // A bit with no colour keeps the grid's default background.
        if (colour == CellColour::None) continue;
        const Rgb rgb = ToRgb(colour);
        m_grid->SetCellBackgroundColour(0, bit, wxColour(rgb.r, rgb.g, rgb.b));
    }
    // The popup takes the grid's size. The eight 20-px columns fill 160 of its 165 px.
    SetSize(kPopupSize);
}
