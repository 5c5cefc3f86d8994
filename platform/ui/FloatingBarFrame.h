#pragma once

#include <wx/frame.h>

class DockingBar;

// The small tool window a floating docking bar lives in: the window manager gives it its
// title bar, close box and borders. Its close box hides the bar; moved by its title onto
// an edge of the main window, it docks there.
class FloatingBarFrame : public wxFrame {
public:
    FloatingBarFrame(wxWindow* parent, const wxString& title, DockingBar& bar);
    void Detach() { m_bar = nullptr; }

private:
    void OnClose(wxCloseEvent& event);
    void OnActivate(wxActivateEvent& event);

    DockingBar* m_bar;
};
