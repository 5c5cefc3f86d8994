#pragma once

#include <wx/grid.h>

#include <array>

#include "mapping/ConflictDetection.h"

// One of the conflict dialog's grids: 1024 rows of 16 bytes, labelled with the
// address of the row's first byte. Nothing is stored here: each cell's colour is
// read from the detection's cell colours when the grid asks for it.
class ConflictGridTable : public wxGridTableBase {
public:
    ConflictGridTable(const ConflictDetection& detection, bool outputGrid);
    ~ConflictGridTable() override;

    int GetNumberRows() override { return kConflictGridRows; }
    int GetNumberCols() override { return kConflictGridByteColumns; }
    wxString GetValue(int, int) override { return {}; }
    void SetValue(int, int, const wxString&) override {}
    bool IsEmptyCell(int, int) override { return true; }
    wxString GetRowLabelValue(int row) override;
    wxString GetColLabelValue(int) override { return {}; }
    bool CanHaveAttributes() override { return true; }
    wxGridCellAttr* GetAttr(int row, int col, wxGridCellAttr::wxAttrKind kind) override;

    // Colour of grid cell (row, col); col counts the 16 byte columns from 0.
    CellColour ColourAt(int row, int col) const;

private:
    const ConflictDetection& m_detection;
    bool m_outputGrid;
    // One shared attribute per colour; index by CellColour.
    std::array<wxGridCellAttr*, 5> m_attrs{};
};
