/*
 * Wraps wxGrid as a read-only text grid whose every cell accessor ignores out-of-range rows and
 * columns. The constructor strips labels, editing and drag-resizing, and binds clicks on cells and
 * raw button presses on the cells' window so that each reaches an optional handler with its row
 * and column. m_coloured records only the cells whose background differs from the default:
 * SetBackground keeps it current, SetRows and SetCols drop cells that no longer exist, and Clear
 * resets exactly those cells. ScrollWindow is overridden so onScrolled hears of scrolling once the
 * base class has moved the cells.
 */
#include "platform/ui/FlexGrid.h"

#include "platform/ui/KeyRound.h"

FlexGrid::FlexGrid(wxWindow* parent, wxWindowID id, int rows, int cols)
    : wxGrid(parent, id, wxDefaultPosition, wxDefaultSize, wxWANTS_CHARS | wxBORDER_SUNKEN) {
    CreateGrid(rows, cols, wxGrid::wxGridSelectCells);
    SetRowLabelSize(0);
    SetColLabelSize(0);
    // With editing off, a double-click opens no editor and only reaches onDoubleClick.
    EnableEditing(false);
    DisableDragRowSize();
    DisableDragColSize();
    DisableDragGridSize();
    SetDefaultCellBackgroundColour(*wxWHITE);
    SetDefaultCellAlignment(wxALIGN_LEFT, wxALIGN_CENTRE);
    // A cell shows its own text only, cut at its border: run on into an empty neighbour, a
    // long name would read as that cell's value.
    SetDefaultCellOverflow(false);
    // The cursor is drawn thick in the highlight colour while the keys are inside the grid, and
    // thin and grey otherwise.
    DrawGridCursorForKeys(this);
    Bind(wxEVT_GRID_CELL_LEFT_CLICK, &FlexGrid::OnCellLeftClick, this);
    Bind(wxEVT_GRID_CELL_LEFT_DCLICK, &FlexGrid::OnCellDoubleClick, this);
    // Bound on the cells' window, whose event positions CellAt turns into cells; each handler
    // skips the event so the grid's own click handling still runs.
    GetGridWindow()->Bind(wxEVT_LEFT_DOWN, &FlexGrid::OnWindowLeftDown, this);
    GetGridWindow()->Bind(wxEVT_LEFT_UP, &FlexGrid::OnWindowLeftUp, this);
}

void FlexGrid::SetRows(int rows) {
    // A negative count is ignored.
    if (rows < 0) return;
    const int now = GetNumberRows();
    if (rows > now) AppendRows(rows - now);
    if (rows < now) DeleteRows(rows, now - rows);
    // Cells at or past the new count leave the set, so Clear never touches a cell that is gone:
    // shrinking from 5 rows to 3 drops every cell of rows 3 and 4.
    std::erase_if(m_coloured, [rows](const auto& cell) { return cell.first >= rows; });
}

void FlexGrid::SetCols(int cols) {
    if (cols < 0) return;
    const int now = GetNumberCols();
    if (cols > now) AppendCols(cols - now);
    if (cols < now) DeleteCols(cols, now - cols);
    std::erase_if(m_coloured, [cols](const auto& cell) { return cell.second >= cols; });
}

void FlexGrid::SetText(int row, int col, const wxString& text) {
    if (row < 0 || row >= Rows() || col < 0 || col >= Cols()) return;
    SetCellValue(row, col, text);
}

wxString FlexGrid::Text(int row, int col) const {
    if (row < 0 || row >= Rows() || col < 0 || col >= Cols()) return {};
    return GetCellValue(row, col);
}

void FlexGrid::SetBackground(int row, int col, const wxColour& colour) {
    if (row < 0 || row >= Rows() || col < 0 || col >= Cols()) return;
    SetCellBackgroundColour(row, col, colour);
    // A background set back to the default leaves the set, so it holds only the cells Clear must
    // reset.
    if (colour == GetDefaultCellBackgroundColour())
        m_coloured.erase({row, col});
    else
        m_coloured.insert({row, col});
    RefreshBlock(row, col, row, col);
}

wxColour FlexGrid::Background(int row, int col) const {
    if (row < 0 || row >= Rows() || col < 0 || col >= Cols()) return {};
    return GetCellBackgroundColour(row, col);
}

void FlexGrid::SetColumnAlignment(int col, int horizontal) {
    if (col < 0 || col >= Cols()) return;
    // The grid takes ownership of the attribute; each call replaces the column's attribute, and
    // the vertical alignment is always centred.
    auto* attr = new wxGridCellAttr;
    attr->SetAlignment(horizontal, wxALIGN_CENTRE);
    SetColAttr(col, attr);
}

int FlexGrid::ColumnAlignment(int col) const {
    // Row 0 stands for the column; a grid without rows reports left alignment.
    if (col < 0 || col >= Cols() || Rows() == 0) return wxALIGN_LEFT;
    int horizontal = wxALIGN_LEFT, vertical = wxALIGN_CENTRE;
    GetCellAlignment(0, col, &horizontal, &vertical);
    return horizontal;
}

void FlexGrid::SetAllRowHeights(int pixels) {
    // The batch makes the grid redraw once after all rows are set; the default size gives rows
    // appended later the same height.
    BeginBatch();
    for (int row = 0; row < Rows(); ++row) SetRowSize(row, pixels);
    SetDefaultRowSize(pixels);
    EndBatch();
}

wxRect FlexGrid::CellRect(int row, int col) const {
    if (row < 0 || row >= Rows() || col < 0 || col >= Cols()) return {};
    // Logical position first, then scrolled into the cells' window and shifted by that window's
    // offset within the grid.
    wxRect rect(GetColLeft(col), GetRowTop(row), GetColSize(col), GetRowSize(row));
    rect.SetPosition(CalcScrolledPosition(rect.GetPosition()) + GetGridWindow()->GetPosition());
    return rect;
}

bool FlexGrid::RowInView(int row) const {
    const wxRect cell = CellRect(row, 0);
    // A zero height means the row is out of range, since CellRect then returns an empty rectangle.
    if (cell.height <= 0) return false;
    const int top = GetGridWindow()->GetPosition().y;
    // GetBottom is the last pixel inside: with the cells' window at y 0 and 100 pixels high, a
    // 20-pixel row at 80 ends at 99 and is in view, but one at 81 is not.
    return cell.GetTop() >= top && cell.GetBottom() < top + GetGridWindow()->GetClientSize().y;
}

void FlexGrid::ScrollWindow(int dx, int dy, const wxRect* rect) {
    // The base class moves the cells first, so onScrolled sees the new position.
    wxGrid::ScrollWindow(dx, dy, rect);
    if (onScrolled) onScrolled();
}

void FlexGrid::TakeKeys() {
    // With no current cell, the cursor is -1 and only the focus moves.
    if (Row() >= 0 && Col() >= 0) MakeCellVisible(Row(), Col());
    SetFocus();
}

void FlexGrid::Clear() {
    BeginBatch();
    // ClearGrid empties the texts only; backgrounds are reset cell by cell from m_coloured.
    ClearGrid();
    for (const auto& [row, col] : m_coloured)
        SetCellBackgroundColour(row, col, GetDefaultCellBackgroundColour());
    m_coloured.clear();
    EndBatch();
    ForceRefresh();
}

wxGridCellCoords FlexGrid::CellAt(const wxPoint& windowPoint) const {
    // The point is relative to the cells' window; a point outside the cells gives row and column
    // -1.
    const wxPoint logical = CalcUnscrolledPosition(windowPoint);
    return XYToCell(logical);
}

void FlexGrid::OnCellLeftClick(wxGridEvent& event) {
    // A cell cut off at an edge comes wholly into view first, as the grid itself would do it:
    // what opens over it must not stand out of the grid.
    MakeCellVisible(event.GetRow(), event.GetCol());
    // Then the current cell moves, as the click handler reads it.
    SetGridCursor(event.GetRow(), event.GetCol());
    if (onClick) onClick(event.GetRow(), event.GetCol());
}

void FlexGrid::OnCellDoubleClick(wxGridEvent& event) {
    if (onDoubleClick) onDoubleClick(event.GetRow(), event.GetCol());
    event.Skip();
}

void FlexGrid::OnWindowLeftDown(wxMouseEvent& event) {
    const wxGridCellCoords cell = CellAt(event.GetPosition());
    if (onMouseDown) onMouseDown(cell.GetRow(), cell.GetCol());
    event.Skip();
}

void FlexGrid::OnWindowLeftUp(wxMouseEvent& event) {
    const wxGridCellCoords cell = CellAt(event.GetPosition());
    if (onMouseUp) onMouseUp(cell.GetRow(), cell.GetCol());
    event.Skip();
}
