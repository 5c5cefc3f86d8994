#include "platform/ui/ListKeys.h"

#include <wx/listctrl.h>
#include <wx/renderer.h>

#include <memory>
#include <set>

#include "platform/ui/WindowTree.h"

namespace {

// The lists that frame their cursor row only with the keys.
std::set<const wxWindow*>& FramedWithKeysOnly() {
    static std::set<const wxWindow*> lists;
    return lists;
}

// The toolkit's list has an inner window draw its cursor row's frame through the renderer on
// every paint: for the lists above, the frame is left out while they lack the keys. Every other
// drawing goes to the renderer that was in place.
class CursorFrameWithKeys : public wxDelegateRendererNative {
public:
    explicit CursorFrameWithKeys(wxRendererNative& under) : wxDelegateRendererNative(under) {}
    void Own(wxRendererNative* under) { m_owned.reset(under); }

    void DrawFocusRect(wxWindow* win, wxDC& dc, const wxRect& rect, int flags) override {
        const wxWindow* list = win ? win->GetParent() : nullptr;
        if (FramedWithKeysOnly().count(list) != 0 && !IsWithin(wxWindow::FindFocus(), list)) return;
        wxDelegateRendererNative::DrawFocusRect(win, dc, rect, flags);
    }

private:
    std::unique_ptr<wxRendererNative> m_owned;  // the renderer set before this one, if any
};

void FrameCursorRowsOnlyWithKeys() {
    if (dynamic_cast<CursorFrameWithKeys*>(&wxRendererNative::Get())) return;
    // The toolkit owns the renderer it is given, and hands back the one it had been given.
    auto* renderer = new CursorFrameWithKeys(wxRendererNative::Get());
    renderer->Own(wxRendererNative::Set(renderer));
}

// Whether row `row` shows whole between the list's heading and its bottom.
bool RowInSight(wxListCtrl* list, long row) {
    wxRect first, rect;  // in the list's client area, the heading included
    if (!list->GetItemRect(list->GetTopItem(), first) || !list->GetItemRect(row, rect)) return false;
    return rect.y >= first.y && rect.GetBottom() < list->GetClientSize().y;
}

void CursorRowInSight(wxListCtrl* list) {
    if (list->GetItemCount() == 0) return;
    const long cursor = list->GetNextItem(-1, wxLIST_NEXT_ALL, wxLIST_STATE_FOCUSED);
    if (cursor >= 0 && RowInSight(list, cursor)) return;
    if (cursor >= 0 && list->GetItemState(cursor, wxLIST_STATE_SELECTED) != 0) {
        // Moving the cursor would unchoose the row: the row comes into sight instead.
        list->EnsureVisible(cursor);
        return;
    }
    list->SetItemState(list->GetTopItem(), wxLIST_STATE_FOCUSED, wxLIST_STATE_FOCUSED);
}

}  // namespace

void ShowListKeys(wxListCtrl* list) {
    FrameCursorRowsOnlyWithKeys();
    FramedWithKeysOnly().insert(list);
    list->Bind(wxEVT_DESTROY, [list](wxWindowDestroyEvent& event) {
        event.Skip();
        if (event.GetEventObject() == list) FramedWithKeysOnly().erase(list);
    });
    list->Bind(wxEVT_SET_FOCUS, [list](wxFocusEvent& event) {
        event.Skip();
        CursorRowInSight(list);
    });
}

bool ShowsListKeys(const wxListCtrl* list) {
    return FramedWithKeysOnly().count(list) != 0;
}
