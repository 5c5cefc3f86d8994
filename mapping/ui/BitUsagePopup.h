#pragma once

#include <wx/grid.h>
#include <wx/popupwin.h>

#include "mapping/ConflictDetection.h"

// The small popup that shows the eight bits of one byte of a conflict grid,
// bit j in column j, coloured like the cells.
class BitUsagePopup : public wxPopupWindow {
public:
    static constexpr int IDD_BIT_SHOW = 147;
    static constexpr int IDC_BIT_GRID = 1008;

    // row and column as in the grid (column 1..16 for the bytes).
    BitUsagePopup(wxWindow* parent, const ConflictDetection& detection, int row, int column, bool inputGrid);

    wxGrid* BitGrid() const { return m_grid; }

private:
    wxGrid* m_grid = nullptr;
};
