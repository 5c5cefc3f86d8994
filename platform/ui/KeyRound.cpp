/*
 * Moves the keyboard around a ring of stops, and shows and places grid and tree cursors for the
 * keys. MoveKeysAround finds the shown, enabled stop holding the focus and passes the keys to the
 * next or previous one, wrapping round. For grids, the cursor pen follows the focus, and
 * ShowGridKeys also moves the cursor into sight when the keys arrive, using the wholly visible row
 * and column spans. KeysKept records the focused window when it is built and gives it back on
 * destruction, or gives the keys to a fallback.
 */
#include "platform/ui/KeyRound.h"

#include <wx/grid.h>
#include <wx/settings.h>
#include <wx/treectrl.h>
#include <wx/window.h>

#include <algorithm>

#include "platform/ui/WindowTree.h"

bool IsRoundKey(const wxKeyEvent& event, bool ctrlToo) {
    // Shift is not checked, so Shift+Tab counts too; Ctrl+Tab counts only when ctrlToo is set.
    return event.GetKeyCode() == WXK_TAB && !event.AltDown() && (ctrlToo || !event.ControlDown());
}

bool MoveKeysAround(const std::vector<KeyStop>& stops, bool forward) {
    std::vector<const KeyStop*> shown;
    for (const KeyStop& stop : stops)
        if (stop.window && stop.window->IsShownOnScreen() && stop.window->IsEnabled()) shown.push_back(&stop);
    const wxWindow* focus = wxWindow::FindFocus();
    const auto holder = std::find_if(shown.begin(), shown.end(),
                                     [focus](const KeyStop* stop) { return IsWithin(focus, stop->window); });
    // Focus outside every stop moves nothing and reports false.
    if (holder == shown.end()) return false;
    const size_t from = static_cast<size_t>(holder - shown.begin());
    // Backward adds size-1 modulo the size, which is one step back with wrapping: with 3 stops,
    // going back from 0 gives (0+2)%3 = 2.
    const KeyStop& next = *shown[(from + (forward ? 1 : shown.size() - 1)) % shown.size()];
    if (next.take)
        next.take();
    else
        next.window->SetFocus();
    return true;
}

namespace {

// The rows or columns [first, last] wholly inside the visible span [from, to) of positions.
template <typename Start, typename Size>
std::pair<int, int> WholeSpan(int count, int from, int to, Start start, Size size) {
    int first = -1, last = -1;
    for (int i = 0; i < count; ++i) {
        const int begin = start(i), end = begin + size(i);
        // Empty rows and rows that start above the span are skipped. The first row that ends past
        // `to` stops the scan. With 20-pixel rows and the span [30, 100), row 1 starts at 20 and
        // is skipped, rows 2 to 4 fit, and row 5 ends at 120, giving {2, 4}.
        if (size(i) <= 0 || begin < from) continue;
        if (end > to) break;
        if (first < 0) first = i;
        last = i;
    }
    return {first, last};
}

struct SightSpans {
    std::pair<int, int> rows, cols;
};

SightSpans CellsInSight(const wxGrid* grid) {
    const wxSize client = grid->GetGridWindow()->GetClientSize();
    // The logical position of the window's top-left corner, which is its scroll offset.
    const wxPoint origin = grid->CalcUnscrolledPosition(wxPoint(0, 0));
    return {WholeSpan(
                grid->GetNumberRows(), origin.y, origin.y + client.y,
                [grid](int r) { return grid->CellToRect(r, 0).y; },
                [grid](int r) { return grid->CellToRect(r, 0).height; }),
            WholeSpan(
                grid->GetNumberCols(), origin.x, origin.x + client.x,
                [grid](int c) { return grid->CellToRect(0, c).x; },
                [grid](int c) { return grid->CellToRect(0, c).width; })};
}

bool Inside(int value, std::pair<int, int> span) {
    // A first of -1 means nothing is wholly in sight, so no value is inside.
    return span.first >= 0 && value >= span.first && value <= span.second;
}

bool GridCursorInSight(const wxGrid* grid) {
    const SightSpans sight = CellsInSight(grid);
    return Inside(grid->GetGridCursorRow(), sight.rows) && Inside(grid->GetGridCursorCol(), sight.cols);
}

}  // namespace

void DrawGridCursorForKeys(wxGrid* grid) {
    const auto draw = [grid](bool keys) {
        constexpr int kKeysPen = 2, kRestingPen = 1;
        const int pen = keys ? kKeysPen : kRestingPen;
        grid->SetCellHighlightPenWidth(pen);
        grid->SetCellHighlightROPenWidth(pen);
        grid->SetCellHighlightColour(
            wxSystemSettings::GetColour(keys ? wxSYS_COLOUR_HIGHLIGHT : wxSYS_COLOUR_GRAYTEXT));
        // The cells' window is redrawn so the new pen shows at once.
        grid->GetGridWindow()->Refresh();
    };
    draw(IsWithin(wxWindow::FindFocus(), grid));
    for (wxWindow* window : {static_cast<wxWindow*>(grid), grid->GetGridWindow()}) {
        window->Bind(wxEVT_SET_FOCUS, [draw](wxFocusEvent& event) {
            event.Skip();
            draw(true);
        });
        // The keys may only move between the grid and its cells' window.
        window->Bind(wxEVT_KILL_FOCUS, [draw, grid](wxFocusEvent& event) {
            event.Skip();
            // GetWindow is the window receiving the keys; if it is still inside the grid, the
            // thick pen stays.
            draw(IsWithin(event.GetWindow(), grid));
        });
    }
}

void ShowGridKeys(wxGrid* grid) {
    DrawGridCursorForKeys(grid);
    auto intoSight = [grid](wxFocusEvent& event) {
        event.Skip();
        // The cursor moves to the first wholly visible row or column only on the axis where it is
        // out of sight. With rows 10 to 30 and columns 0 to 5 in sight, (50, 2) becomes (10, 2).
        // If no whole cell is in sight, the cursor stays where it is.
        if (GridCursorInSight(grid)) return;
        const SightSpans sight = CellsInSight(grid);
        if (sight.rows.first < 0 || sight.cols.first < 0) return;
        const int row =
            Inside(grid->GetGridCursorRow(), sight.rows) ? grid->GetGridCursorRow() : sight.rows.first;
        const int col =
            Inside(grid->GetGridCursorCol(), sight.cols) ? grid->GetGridCursorCol() : sight.cols.first;
        grid->SetGridCursor(row, col);
    };
    grid->Bind(wxEVT_SET_FOCUS, intoSight);
    grid->GetGridWindow()->Bind(wxEVT_SET_FOCUS, intoSight);
}

void GiveTreeKeys(wxTreeCtrl* tree) {
    // A tree with a hidden root reports the root as chosen until the user chooses an entry.
    const wxTreeItemId chosen = tree->GetSelection();
    // Selecting the first visible entry gives the keys a real item to act on.
    if (!chosen.IsOk() || (chosen == tree->GetRootItem() && tree->HasFlag(wxTR_HIDE_ROOT))) {
        const wxTreeItemId first = tree->GetFirstVisibleItem();
        if (first.IsOk()) tree->SelectItem(first);
    }
    tree->SetFocus();
}

KeysKept::KeysKept(wxWindow* fallback) : m_holder(wxWindow::FindFocus()), m_fallback(fallback) {}

KeysKept::~KeysKept() {
    auto canTake = [](wxWindow* window) {
        return window && window->IsShownOnScreen() && window->IsEnabled();
    };
    // The window that held the keys comes first; if it is gone, hidden or disabled, the fallback
    // is used, and otherwise the focus is left where it is.
    wxWindow* to = canTake(m_holder) ? m_holder.get() : canTake(m_fallback) ? m_fallback.get() : nullptr;
    if (to) to->SetFocus();
}
