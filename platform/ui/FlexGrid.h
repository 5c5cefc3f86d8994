#pragma once

#include <wx/grid.h>

#include <functional>
#include <set>
#include <utility>

// A plain text grid with the operations the editor's grids use: row and column
// counts, cell texts and backgrounds, column alignment, cell rectangles in pixels,
// clearing, and clicks reported with their row and column. It has no row or column
// labels and opens no editor of its own.
class FlexGrid : public wxGrid {
public:
    using CellHandler = std::function<void(int row, int col)>;

    FlexGrid(wxWindow* parent, wxWindowID id, int rows, int cols);

    void SetRows(int rows);
    void SetCols(int cols);
    int Rows() const { return GetNumberRows(); }
    int Cols() const { return GetNumberCols(); }

    void SetText(int row, int col, const wxString& text);
    wxString Text(int row, int col) const;
    void SetBackground(int row, int col, const wxColour& colour);
    wxColour Background(int row, int col) const;
    // Horizontal alignment of every cell of a column (wxALIGN_LEFT, ...), vertically centred.
    void SetColumnAlignment(int col, int horizontal);
    int ColumnAlignment(int col) const;

    void SetColumnWidth(int col, int pixels) { SetColSize(col, pixels); }
    void SetAllRowHeights(int pixels);
    // The cell's rectangle in pixels, relative to this window (scrolling included).
    wxRect CellRect(int row, int col) const;
    // Whether the row is wholly in sight, not scrolled away or cut off at the top or bottom.
    bool RowInView(int row) const;
    // Gives the keyboard to the grid with its cursor in sight.
    void TakeKeys();
    // Shows the first row and column.
    void ScrollToTop() { Scroll(0, 0); }

    // Every text empty and every background white.
    void Clear();

    // The row and column of the current cell (the one last clicked).
    int Row() const { return GetGridCursorRow(); }
    int Col() const { return GetGridCursorCol(); }

    CellHandler onClick;  // after the clicked cell was scrolled wholly into view and made current
    CellHandler onDoubleClick;
    CellHandler onMouseDown;
    CellHandler onMouseUp;  // row and column -1 when released outside the cells
    // The cells moved by scrolling; the new position holds once the current event is done.
    std::function<void()> onScrolled;

    void ScrollWindow(int dx, int dy, const wxRect* rect) override;

private:
    void OnCellLeftClick(wxGridEvent& event);
    void OnCellDoubleClick(wxGridEvent& event);
    void OnWindowLeftDown(wxMouseEvent& event);
    void OnWindowLeftUp(wxMouseEvent& event);
    wxGridCellCoords CellAt(const wxPoint& windowPoint) const;

    std::set<std::pair<int, int>> m_coloured;  // cells whose background is not the default
};
