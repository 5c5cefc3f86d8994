/*
 * Forwards the tool window's close and activation to its DockingBar: its close box hides the bar
 * and keeps the window, and activation tells the bar to start or stop watching for a title drag.
 * After Detach, both events take their default course.
 */
#include "platform/ui/FloatingBarFrame.h"

#include "platform/ui/DockingBar.h"

FloatingBarFrame::FloatingBarFrame(wxWindow* parent, const wxString& title, DockingBar& bar)
    : wxFrame(parent, wxID_ANY, title, wxDefaultPosition, wxDefaultSize,
              wxCAPTION | wxCLOSE_BOX | wxRESIZE_BORDER | wxSYSTEM_MENU | wxFRAME_TOOL_WINDOW |
                  wxFRAME_FLOAT_ON_PARENT | wxFRAME_NO_TASKBAR | wxCLIP_CHILDREN),
      m_bar(&bar) {
    Bind(wxEVT_CLOSE_WINDOW, &FloatingBarFrame::OnClose, this);
    Bind(wxEVT_ACTIVATE, &FloatingBarFrame::OnActivate, this);
}

void FloatingBarFrame::OnClose(wxCloseEvent& event) {
    // The window stays for the next time the bar floats; only the bar is hidden.
    if (m_bar) {
        m_bar->Show(false);
        return;
    }
    event.Skip();
}

void FloatingBarFrame::OnActivate(wxActivateEvent& event) {
    // Skipped first, so the default activation handling still runs.
    event.Skip();
    if (m_bar) m_bar->FloatingActivated(event.GetActive());
}
