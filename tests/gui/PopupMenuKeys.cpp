/*
 * Plays a user's keys into the program's real GTK pop-up menus. The owner's menu open, highlight
 * and close events drive it. Opening records the entries and starts the patience timer, and each
 * open or highlight queues Step with CallAfter. Step presses Down until the highlight is on the
 * target given beforehand, then Return, or Escape when there is no target or the moves run out.
 * Choose must come before the menu opens, since the menu's loop holds the program while it is up.
 */
#include "PopupMenuKeys.h"

#include <gtk/gtk.h>
#include <wx/menu.h>
#include <wx/window.h>

namespace {

// More moves than a menu of the program has entries, twice round.
constexpr int kMostMoves = 16;

// Where the toolkit has put the menu's own window on the screen.
wxRect ScreenRectOf(const wxMenu& menu) {
    // m_menu is the GTK widget behind the wxMenu. An empty rectangle means the menu has no window
    // yet.
    GtkWidget* top = menu.m_menu ? gtk_widget_get_toplevel(menu.m_menu) : nullptr;
    GdkWindow* window = top ? gtk_widget_get_window(top) : nullptr;
    if (!window) return {};
    int x = 0, y = 0;
    gdk_window_get_origin(window, &x, &y);
    return {x, y, gdk_window_get_width(window), gdk_window_get_height(window)};
}

}  // namespace

PopupMenuKeys::PopupMenuKeys(wxWindow* owner) : m_owner(owner) {
    m_owner->Bind(wxEVT_MENU_OPEN, &PopupMenuKeys::OnOpen, this);
    m_owner->Bind(wxEVT_MENU_HIGHLIGHT, &PopupMenuKeys::OnHighlight, this);
    m_owner->Bind(wxEVT_MENU_CLOSE, &PopupMenuKeys::OnClose, this);
    m_patience.Bind(wxEVT_TIMER, &PopupMenuKeys::OnPatienceOver, this);
}

PopupMenuKeys::~PopupMenuKeys() {
    // Unbinding stops the owner from calling into a destroyed object. The timer is a member and
    // goes with it.
    m_owner->Unbind(wxEVT_MENU_OPEN, &PopupMenuKeys::OnOpen, this);
    m_owner->Unbind(wxEVT_MENU_HIGHLIGHT, &PopupMenuKeys::OnHighlight, this);
    m_owner->Unbind(wxEVT_MENU_CLOSE, &PopupMenuKeys::OnClose, this);
}

void PopupMenuKeys::Choose(int id) {
    m_target = id;
    reached = false;
}

void PopupMenuKeys::OnOpen(wxMenuEvent& event) {
    // Skip lets the program's own handlers see every event too.
    event.Skip();
    // Only pop-up menus are answered; menus from the menu bar pass by.
    if (!event.IsPopup() || !event.GetMenu()) return;
    ++opened;
    open = true;
    m_menu = event.GetMenu();
    m_highlighted = wxID_NONE;
    m_moves = 0;
    entries.clear();
    for (const wxMenuItem* item : m_menu->GetMenuItems())
        entries.push_back(std::string(item->GetItemLabelText().utf8_str()) +
                          (item->IsEnabled() ? "" : " (off)"));
    m_patience.StartOnce(static_cast<int>(patience.count()));
    // The keys once the menu is on the screen and has the keyboard.
    m_owner->CallAfter([this] { Step(); });
}

void PopupMenuKeys::OnHighlight(wxMenuEvent& event) {
    event.Skip();
    // An entry left reports none; the entry reached reports itself.
    if (!open || event.GetMenuId() == wxID_NONE) return;
    m_highlighted = event.GetMenuId();
    m_owner->CallAfter([this] { Step(); });
}

void PopupMenuKeys::OnClose(wxMenuEvent& event) {
    event.Skip();
    if (!open || event.GetMenu() != m_menu) return;
    open = false;
    m_menu = nullptr;
    m_patience.Stop();
}

void PopupMenuKeys::OnPatienceOver(wxTimerEvent&) {
    if (!open) return;
    timedOut = true;
    // Clearing the target makes any Step still queued press Escape instead of Return.
    m_target = wxID_NONE;
    m_keys.Char(WXK_ESCAPE);
}

void PopupMenuKeys::Step() {
    if (!open) return;
    // The position is read on the first step, which runs after the menu is on the screen.
    if (m_moves == 0) shownAt = ScreenRectOf(*m_menu);
    if (m_target != wxID_NONE && m_highlighted == m_target) {
        reached = true;
        m_keys.Char(WXK_RETURN);
    } else if (m_target != wxID_NONE && m_moves < kMostMoves) {
        ++m_moves;
        m_keys.Char(WXK_DOWN);
    } else {
        // Pinning the count keeps every later Step on Escape until the close event arrives.
        m_moves = kMostMoves;
        m_keys.Char(WXK_ESCAPE);
    }
}
