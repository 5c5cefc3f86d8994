#pragma once

#include <wx/odcombo.h>
#include <wx/textctrl.h>
#include <wx/vlbox.h>

#include <algorithm>
#include <optional>
#include <string>
#include <utility>

#include "GuiDriver.h"
#include "ToolkitPointer.h"
#include "editor/ui/InPlaceEditors.h"
#include "editor/ui/ProjectView.h"
#include "platform/ui/FlexGrid.h"
#include "platform/ui/WxText.h"

// The in-place combo box, whichever kind of combo the editors use.
using EditorCombo = decltype(std::declval<InPlaceEditors&>().Combo());

// The parameter grid's cells and in-place editors driven by the real mouse and keyboard,
// so the toolkit makes every event (clicks, focus changes, the list's own keys) as it does
// for a user. Each call reports a failed step as a test failure and returns false.
class ViewCellInput {
public:
    // Whether a click first puts the grid's window in front, or takes the windows as the
    // program left them (a click then fails unless the grid's window is the active one).
    enum class Windows { BringToFront, AsLeft };

    ViewCellInput(ProjectView* view, RealInput& input, Windows windows = Windows::BringToFront)
        : m_view(view), m_input(input), m_windows(windows) {
        // Counts the presses that reach the cells (the grid handles one fully before the next).
        Grid()->GetGridWindow()->Bind(wxEVT_LEFT_DOWN, [this](wxMouseEvent& event) {
            ++m_presses;
            event.Skip();
        });
    }

    // A left click on the middle of a cell, or with `rightEnd` on the strip at its right end
    // that the Configuration button leaves free; a combo that opens has its list dropped
    // down on return.
    bool Click(int row, int col = 1, bool rightEnd = false) {
        // The window first, so that the screen points below are the ones the user sees.
        if (m_windows == Windows::BringToFront)
            m_input.Front(Grid());
        else if (!static_cast<wxTopLevelWindow*>(wxGetTopLevelParent(Grid()))->IsActive())
            return Fail("the grid's window is not the active one");
        if (!OnScreen(Grid())) return Fail("the grid never came on screen");
        if (Sight(Grid()->CellRect(row, col)).IsEmpty())
            return Fail("row " + std::to_string(row) + " is not in sight");
        if (rightEnd && !m_view->ConfigButton()->IsShown()) return Fail("no Configuration button");
        const int before = m_presses;
        // The button follows the cell once the toolkit has placed it: the point is taken anew
        // until nothing of the program covers it.
        wxPoint at;
        const bool free = PumpUntil(
            [&] {
                at = CellPoint(row, col, rightEnd);
                return Reaches(Grid()->GetGridWindow(), at);
            },
            std::chrono::seconds(3));
        if (!free) return Fail("the cell is covered by " + WindowAt(at));
        if (rightEnd && !GtkGivesTheCells(row, col, at))
            return Fail("GTK gives the point beside the button to another window");
        m_input.Click(at);
        if (!PumpUntil([&] { return m_presses > before; }))
            return Fail("the click did not reach the grid; at the point: " + WindowAt(at));
        if (!Combo()->IsShown()) return true;
        return PumpUntil([&] { return Editors().ListShown(); }) || Fail("the list did not drop down");
    }

    // Real keys into the edit box, whose whole text is selected when it opens.
    bool Type(const std::string& text) {
        if (!EditBox()->IsShown()) return Fail("no edit box");
        if (!PumpUntil([&] { return wxWindow::FindFocus() == EditBox(); }))
            return Fail("the edit box has no focus");
        m_input.Type(text.c_str());
        return FromWx(EditBox()->GetValue()) == text || Fail("the edit box holds another text");
    }

    // The choice taken in the dropped-down list with the arrow keys and Enter.
    bool Choose(const std::string& choice) {
        if (!Combo()->IsShown() || !Editors().ListShown()) return Fail("no list is down");
        const int target = Combo()->FindString(ToWx(choice), true);
        if (target == wxNOT_FOUND) return Fail("no choice " + choice);
        // The list opens on the selected choice.
        for (int at = Combo()->GetSelection(); at < target; ++at) m_input.Key(WXK_DOWN);
        for (int at = Combo()->GetSelection(); at > target; --at) m_input.Key(WXK_UP);
        m_input.Key(WXK_RETURN);
        return PumpUntil([&] { return !Editors().IsOpen(); }) || Fail("the choice did not end the edit");
    }

    // The choice taken in the dropped-down list with a click on its entry.
    bool ClickChoice(const std::string& choice) {
        if (!Combo()->IsShown() || !Editors().ListShown()) return Fail("no list is down");
        const int target = Combo()->FindString(ToWx(choice), true);
        if (target == wxNOT_FOUND) return Fail("no choice " + choice);
        auto* list = dynamic_cast<wxVListBox*>(Combo()->GetPopupControl()->GetControl());
        if (!list) return Fail("the list is no list box");
        const wxRect entry = list->GetItemRect(static_cast<size_t>(target));
        if (entry.IsEmpty()) return Fail("the choice " + choice + " is not in sight");
        m_input.Click(WindowPoint(list, entry.GetPosition() + wxPoint(entry.width / 2, entry.height / 2)));
        return PumpUntil([&] { return !Editors().IsOpen(); }) || Fail("the click did not end the edit");
    }

    InPlaceEditors& Editors() { return m_view->Editors(); }
    FlexGrid* Grid() { return m_view->Grid(); }
    EditorCombo Combo() { return Editors().Combo(); }
    wxTextCtrl* EditBox() { return Editors().EditBox(); }

private:
    static bool Fail(const std::string& what) {
        ADD_FAILURE() << what;
        return false;
    }

    // The screen point of a cell's middle, or of the free strip's second pixel beside the
    // Configuration button (why there: GtkGivesTheCells).
    wxPoint CellPoint(int row, int col, bool rightEnd) {
        const wxRect cell = Grid()->CellRect(row, col);
        return PointIn(cell, rightEnd ? ButtonEnd(cell) + 1 : cell.width / 2);
    }

    // The screen point `x` pixels into a cell, halfway down its part in sight (a row cut off at
    // the top or bottom shows only part of its height).
    wxPoint PointIn(const wxRect& cell, int x) {
        const wxRect sight = Sight(cell);
        const int y = sight.IsEmpty() ? cell.y + cell.height / 2 : sight.y + sight.height / 2;
        return Grid()->ClientToScreen(wxPoint(cell.x + x, y));
    }

    // The part of a cell in sight in the cells' window, in the grid's coordinates.
    wxRect Sight(const wxRect& cell) {
        const wxWindow* cells = Grid()->GetGridWindow();
        return cell.Intersect(wxRect(cells->GetPosition(), cells->GetClientSize()));
    }

    // Where the Configuration button ends, in the cell's coordinates.
    int ButtonEnd(const wxRect& cell) {
        return m_view->ConfigButton()->GetRect().GetRight() + 1 - Grid()->GetPosition().x - cell.x;
    }

    // Where the part of the cell in sight ends, in the cell's coordinates.
    int SightEnd(const wxRect& cell) {
        const wxWindow* cells = Grid()->GetGridWindow();
        return std::min(cell.width, cells->GetPosition().x + cells->GetClientSize().x - cell.x);
    }

    // Whether GTK gives a press at `at`, in the cell at row and col, to the cells; checked
    // with the pointer on it. The grid's overlay scroll bar takes presses along the cells'
    // right edge, the wider the nearer the pointer has come: at its widest it leaves the cells
    // only the free strip's first pixels beside the button. A press further right scrolls or
    // clicks by timing.
    bool GtkGivesTheCells(int row, int col, const wxPoint& at) {
        const wxRect cell = Grid()->CellRect(row, col);
        m_input.Move(PointIn(cell, SightEnd(cell) - 1));  // brings the scroll bar out at its widest
        Spin(std::chrono::milliseconds(300));
        m_input.Move(at);
        return PointerReachesWindow(Grid()->GetGridWindow());
    }

    ProjectView* m_view;
    RealInput& m_input;
    Windows m_windows;
    int m_presses = 0;
};

// The main window as the program builds and starts it, its grid on screen and driven cell by
// cell with the real mouse and keys; nothing puts a window in front or gives it the keyboard.
class StartedGridTest : public StartedProgramTest {
protected:
    void SetUp() override {
        StartedProgramTest::SetUp();
        if (HasFatalFailure()) return;
        ASSERT_TRUE(OnScreen(Grid()));
        cells.emplace(View(), input, ViewCellInput::Windows::AsLeft);
    }

    FlexGrid* Grid() { return View()->Grid(); }
    InPlaceEditors& Editors() { return View()->Editors(); }

    std::optional<ViewCellInput> cells;
};
