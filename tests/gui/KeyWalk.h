#pragma once

#include <wx/checkbox.h>
#include <wx/checklst.h>
#include <wx/choice.h>
#include <wx/combobox.h>
#include <wx/grid.h>
#include <wx/hyperlink.h>
#include <wx/listctrl.h>
#include <wx/radiobut.h>
#include <wx/spinctrl.h>
#include <wx/textctrl.h>
#include <wx/treectrl.h>

#include <algorithm>
#include <cstring>
#include <string>
#include <vector>

#include "GuiDriver.h"
#include "ScreenImage.h"
#include "ToolkitFocus.h"
#include "platform/ui/FramedPage.h"
#include "platform/ui/ListKeys.h"
#include "platform/ui/WindowTree.h"

// Where the keyboard is, as the user sees it, and where Tab and Shift+Tab take it.

// The control that holds the keys: the grid, list, tree or framed page whose inner window has
// the focus, or the focused window itself, as the toolkit has it.
inline wxWindow* KeysHolder() {
    wxWindow* focus = ToolkitFocusWindow();
    if (!focus) focus = wxWindow::FindFocus();
    for (wxWindow* w = focus; w && !w->IsTopLevel(); w = w->GetParent())
        if (dynamic_cast<wxGrid*>(w) || dynamic_cast<wxListCtrl*>(w) || dynamic_cast<wxTreeCtrl*>(w) ||
            dynamic_cast<FramedPage*>(w))
            return w;
    return focus;
}

// A control named for a failure message: its class and label.
inline std::string Describe(const wxWindow* window) {
    if (!window) return "no control";
    std::string text = std::string(wxString(window->GetClassInfo()->GetClassName()).utf8_str());
    const std::string label(window->GetLabel().utf8_str());
    if (!label.empty()) text += " \"" + label + "\"";
    return text;
}

// Why the control shows no focus; empty when it does. It must be shown, enabled, in the active
// window, and draw its focus: a grid its cursor on a cell wholly in sight, a list that frames its
// current row only with the keys that row in sight, a tree its current entry in sight, a list box
// an entry, a framed page its frame; the toolkit's own buttons, fields, boxes and links draw a
// focus of their own. A plain window or panel draws none.
inline std::string HiddenFocus(wxWindow* holder) {
    if (!holder) return "the keys are on no control";
    if (!holder->IsShownOnScreen()) return Describe(holder) + " is not shown";
    if (!holder->IsEnabled()) return Describe(holder) + " is disabled";
    auto* top = dynamic_cast<wxTopLevelWindow*>(wxGetTopLevelParent(holder));
    if (!top || !top->IsActive()) return Describe(holder) + " is in a window that is not active";
    if (auto* grid = dynamic_cast<wxGrid*>(holder)) {
        const int row = grid->GetGridCursorRow(), col = grid->GetGridCursorCol();
        if (row < 0 || col < 0) return "the grid has no cursor";
        if (grid->GetCellHighlightPenWidth() <= 0) return "the grid draws no cursor";
        const wxRect cell(grid->CalcScrolledPosition(grid->CellToRect(row, col).GetPosition()),
                          grid->CellToRect(row, col).GetSize());
        if (!wxRect(grid->GetGridWindow()->GetClientSize()).Contains(cell))
            return "the grid's cursor (" + std::to_string(row) + ", " + std::to_string(col) +
                   ") is out of sight";
        return {};
    }
    if (auto* list = dynamic_cast<wxListCtrl*>(holder)) {
        // The toolkit's list frames its current row whether it has the keys or not.
        if (!ShowsListKeys(list))
            return Describe(holder) + " frames its current row with or without the keys";
        const long current = list->GetNextItem(-1, wxLIST_NEXT_ALL, wxLIST_STATE_FOCUSED);
        wxRect rect;
        if (current < 0 || !list->GetItemRect(current, rect)) return "the list has no current row";
        if (rect.GetBottom() < 0 || rect.GetTop() >= list->GetClientSize().y)
            return "the list's current row is out of sight";
        return {};
    }
    if (auto* tree = dynamic_cast<wxTreeCtrl*>(holder)) {
        const wxTreeItemId current = tree->GetFocusedItem();
        // A hidden root counts as current until the user chooses an entry; it shows nothing.
        if (!current.IsOk() || (current == tree->GetRootItem() && tree->HasFlag(wxTR_HIDE_ROOT)))
            return "the tree has no current entry";
        wxRect rect;
        if (!tree->GetBoundingRect(current, rect) || !wxRect(tree->GetClientSize()).Contains(rect))
            return "the tree's current entry is out of sight";
        return {};
    }
    if (auto* page = dynamic_cast<FramedPage*>(holder))
        return page->ShowsFrame() ? "" : Describe(holder) + " draws no frame round it";
    if (auto* box = dynamic_cast<wxListBox*>(holder))
        return box->GetCount() > 0 ? "" : "the list box is empty";
    const bool drawsFocus = dynamic_cast<wxButton*>(holder) || dynamic_cast<wxTextCtrl*>(holder) ||
                            dynamic_cast<wxCheckBox*>(holder) || dynamic_cast<wxRadioButton*>(holder) ||
                            dynamic_cast<wxChoice*>(holder) || dynamic_cast<wxComboBox*>(holder) ||
                            dynamic_cast<wxSpinCtrl*>(holder) || dynamic_cast<wxHyperlinkCtrlBase*>(holder);
    return drawsFocus ? "" : Describe(holder) + " draws no focus";
}

// Waits until `holder` shows the keys; the reason when it never does.
inline std::string ShowsKeys(wxWindow* holder) {
    std::string why;
    PumpUntil(
        [&] {
            why = HiddenFocus(holder);
            return why.empty();
        },
        std::chrono::seconds(2));
    return why;
}

// Waits until the keys are on a control that shows them; the reason when they never are.
inline std::string KeysShown() {
    std::string why = HiddenFocus(KeysHolder());
    PumpUntil(
        [&] {
            why = HiddenFocus(KeysHolder());
            return why.empty();
        },
        std::chrono::seconds(2));
    return why;
}

// Waits until the keys are on a control that shows them and lies in `control`.
inline ::testing::AssertionResult KeysShownIn(const wxWindow* control) {
    const bool there =
        PumpUntil([control] { return IsWithin(KeysHolder(), control); }, std::chrono::seconds(2));
    if (!there)
        return ::testing::AssertionFailure()
               << "the keys are on " << Describe(KeysHolder()) << ", not on " << Describe(control);
    const std::string why = KeysShown();
    if (!why.empty()) return ::testing::AssertionFailure() << why;
    return ::testing::AssertionSuccess();
}

// The client area of the window that holds `control`, in screen coordinates.
inline wxRect WindowArea(const wxWindow* control) {
    const wxWindow* top = wxGetTopLevelParent(const_cast<wxWindow*>(control));
    return top ? wxRect(top->ClientToScreen(wxPoint(0, 0)), top->GetClientSize()) : wxRect();
}

// What the screen shows of `area`, taken before a key that may move the keys; a control's look
// without the keys is cut from it once the key has put them there.
struct ScreenBefore {
    wxRect area;
    wxImage image;

    // Taken once the window has drawn what it had to: two looks in a row alike, or the last
    // of a bounded wait (a blinking caret may never hold still).
    explicit ScreenBefore(const wxWindow* holder) : area(holder ? WindowArea(holder) : wxRect()) {
        if (area.IsEmpty()) return;
        image = ScreenImage(area);
        PumpUntil(
            [this] {
                Spin(std::chrono::milliseconds(20));
                wxImage again = ScreenImage(area);
                const bool alike = Alike(again, image);
                image = std::move(again);
                return alike;
            },
            std::chrono::milliseconds(500));
    }

    static bool Alike(const wxImage& a, const wxImage& b) {
        return a.IsOk() && b.IsOk() && a.GetSize() == b.GetSize() &&
               std::memcmp(a.GetData(), b.GetData(), static_cast<size_t>(a.GetWidth()) * a.GetHeight() * 3) ==
                   0;
    }

    // Why `control`, which now holds the keys, shows them nowhere on screen: it looks as it did
    // before they came (a list with a dashed frame it draws anyway, a read-only text without a
    // caret); empty when it changed. Its drawing may come late: it has a while to change.
    std::string SameLook(wxWindow* control) const {
        if (!control || !image.IsOk()) return {};
        const wxRect rect = control->GetScreenRect().Intersect(area);
        if (rect.IsEmpty()) return {};
        const wxImage without =
            image.GetSubImage(wxRect(rect.GetPosition() - area.GetPosition(), rect.GetSize()));
        const auto changed = [&] {
            const wxImage now = ScreenImage(rect);
            return now.IsOk() && !Alike(now, without);
        };
        return PumpUntil(changed, std::chrono::seconds(2))
                   ? ""
                   : Describe(control) + " looks the same with the keys as without them";
    }
};

// Presses Tab (Shift+Tab when not `forward`) until the keys are back where they started, at
// most `limit` times, and records the controls they land on; the stops inside one control (a
// combo box's field and its button) count once. Each press waits for the keys to move.
// Why a stop did not show the keys while it had them goes to `hidden`: it must draw them (see
// HiddenFocus) and look different from the way it looked before they came.
inline std::vector<wxWindow*> WalkRound(RealInput& input, bool forward, std::vector<std::string>& hidden,
                                        int limit = 24) {
    std::vector<wxWindow*> stops;
    wxWindow* start = KeysHolder();
    wxWindow* at = start;
    for (int press = 0; press < limit; ++press) {
        const void* widget = ToolkitFocusWidget();
        const wxWindow* before = at;
        const ScreenBefore screen(at);
        input.Key(WXK_TAB, forward ? wxMOD_NONE : wxMOD_SHIFT);
        const bool moved =
            PumpUntil([widget] { return ToolkitFocusWidget() != widget; }, std::chrono::seconds(2));
        at = KeysHolder();
        if (!moved && at == start) break;  // a round of one stop
        std::string why = ShowsKeys(at);
        if (why.empty() && at != before) why = screen.SameLook(at);
        if (!why.empty()) hidden.push_back("press " + std::to_string(press + 1) + ": " + why);
        if (at != (stops.empty() ? start : stops.back())) stops.push_back(at);
        // Back at the start from another control: the round is done.
        if (!at || (at == start && before != start)) break;
    }
    if (stops.empty()) stops.push_back(at);
    return stops;
}

inline std::string Describe(const std::vector<wxWindow*>& stops) {
    std::string text;
    for (const wxWindow* stop : stops) text += (text.empty() ? "" : ", ") + Describe(stop);
    return text;
}

// From where the keys are, Tab goes round and back to the start, each stop showing the keys,
// past every control of `required` in its order; Shift+Tab goes the same round backwards.
inline void ExpectKeyRound(RealInput& input, const std::vector<wxWindow*>& required) {
    wxWindow* start = KeysHolder();
    ASSERT_TRUE(KeysShown().empty()) << "before the round: " << KeysShown();
    std::vector<std::string> hidden;
    const std::vector<wxWindow*> forward = WalkRound(input, true, hidden);
    for (const std::string& why : hidden) ADD_FAILURE() << "Tab, " << why;
    ASSERT_FALSE(forward.empty());
    ASSERT_EQ(forward.back(), start) << "Tab never came back to " << Describe(start) << ": "
                                     << Describe(forward);
    // The round from the start, in Tab's order.
    std::vector<wxWindow*> round{start};
    round.insert(round.end(), forward.begin(), forward.end() - 1);
    std::vector<wxWindow*> seen;
    for (wxWindow* control : round)
        if (std::find(required.begin(), required.end(), control) != required.end()) seen.push_back(control);
    std::vector<wxWindow*> wanted = required;
    // The required controls in the round's order, whichever of them the round starts from.
    const auto first = std::find(wanted.begin(), wanted.end(), seen.empty() ? nullptr : seen.front());
    if (first != wanted.end()) std::rotate(wanted.begin(), first, wanted.end());
    EXPECT_EQ(seen, wanted) << "the round: " << Describe(round);

    hidden.clear();
    const std::vector<wxWindow*> backward = WalkRound(input, false, hidden);
    for (const std::string& why : hidden) ADD_FAILURE() << "Shift+Tab, " << why;
    std::vector<wxWindow*> reversed(round.rbegin(), round.rend() - 1);
    reversed.push_back(start);
    EXPECT_EQ(backward, reversed) << "Shift+Tab went " << Describe(backward) << "; Tab went "
                                  << Describe(round);
}
