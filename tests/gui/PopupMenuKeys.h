#pragma once

#include <wx/event.h>
#include <wx/gdicmn.h>
#include <wx/timer.h>
#include <wx/uiaction.h>

#include <chrono>
#include <string>
#include <vector>

class wxMenu;
class wxMenuEvent;
class wxWindow;

// Answers the real pop-up menus that `owner` shows, with the real keys, as a user does: the
// arrow keys move the highlight to the entry and Return takes it, or Escape closes the menu.
// The menu holds the program inside it while it is open, so what to do is said before the
// key or click that opens it.
class PopupMenuKeys {
public:
    explicit PopupMenuKeys(wxWindow* owner);
    ~PopupMenuKeys();
    PopupMenuKeys(const PopupMenuKeys&) = delete;
    PopupMenuKeys& operator=(const PopupMenuKeys&) = delete;

    // In the next menu, the entry with toolkit id `id`; wxID_NONE closes it with Escape.
    void Choose(int id);

    // What the last menu showed: its entries ("Copy Node", "Paste Node (off)") and its place on
    // the screen.
    std::vector<std::string> entries;
    wxRect shownAt;
    int opened = 0;  // menus opened since the start
    bool open = false;
    bool reached = false;   // the highlight came to the chosen entry
    bool timedOut = false;  // the menu was still open after `patience` and was closed

    // A menu still open this long after it opened is closed with Escape, so that a test
    // whose keys went astray fails instead of waiting in the menu.
    std::chrono::milliseconds patience{10000};

private:
    void OnOpen(wxMenuEvent& event);
    void OnHighlight(wxMenuEvent& event);
    void OnClose(wxMenuEvent& event);
    void Step();
    void OnPatienceOver(wxTimerEvent& event);

    wxWindow* m_owner;
    wxMenu* m_menu = nullptr;
    wxUIActionSimulator m_keys;
    wxTimer m_patience;
    int m_target = wxID_NONE;
    int m_highlighted = wxID_NONE;
    int m_moves = 0;
};
