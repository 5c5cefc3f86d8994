#pragma once

#include <wx/combobox.h>
#include <wx/textctrl.h>

#include <string>

#include "GuiDriver.h"
#include "editor/ui/InPlaceEditors.h"
#include "editor/ui/ProjectView.h"
#include "platform/ui/FlexGrid.h"
#include "platform/ui/WxText.h"

// The parameter grid's cells and in-place editors driven by the real mouse and keyboard,
// so the toolkit makes every event (clicks, focus changes, the list's own keys) as it does
// for a user. Each call reports a failed step as a test failure and returns false.
class ViewCellInput {
public:
    ViewCellInput(ProjectView* view, RealInput& input) : m_view(view), m_input(input) {
        // Counts the presses that reach the cells (the grid handles one fully before the next).
        Grid()->GetGridWindow()->Bind(wxEVT_LEFT_DOWN, [this](wxMouseEvent& event) {
            ++m_presses;
            event.Skip();
        });
    }

    // A left click on the middle of a cell (on its right end, which the editors and the
    // Configuration button leave free, with `rightEnd`); a combo that opens has its list
    // dropped down on return.
    bool Click(int row, int col = 1, bool rightEnd = false) {
        const wxRect cell = Grid()->CellRect(row, col);
        if (cell.IsEmpty()) return Fail("row " + std::to_string(row) + " is not on screen");
        const int before = m_presses;
        // Clear of the button, and of the scroll bar at the grid's right edge.
        const int x = rightEnd ? cell.width - kFreeRightEnd + kFreeRightEnd / 4 : cell.width / 2;
        m_input.Front(Grid());
        m_input.Click(WindowPoint(Grid(), cell.GetPosition() + wxPoint(x, cell.height / 2)));
        if (!PumpUntil([&] { return m_presses > before; })) return Fail("the click did not reach the grid");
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

    InPlaceEditors& Editors() { return m_view->Editors(); }
    FlexGrid* Grid() { return m_view->Grid(); }
    wxComboBox* Combo() { return Editors().Combo(); }
    wxTextCtrl* EditBox() { return Editors().EditBox(); }

private:
    static bool Fail(const std::string& what) {
        ADD_FAILURE() << what;
        return false;
    }

    static constexpr int kFreeRightEnd = 19;
    ProjectView* m_view;
    RealInput& m_input;
    int m_presses = 0;
};
