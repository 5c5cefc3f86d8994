#pragma once

#include <wx/window.h>

class DockingBar;

// The divider between a docked bar and the window beside it: dragged, it resizes the bar
// as the pointer moves.
class DockSash : public wxWindow {
public:
    DockSash(wxWindow* parent, DockingBar& bar);

    // Across a horizontal bar the divider moves up and down.
    void SetHorizontal(bool horizontal);
    void Detach() { m_bar = nullptr; }

private:
    void OnLeftDown(wxMouseEvent& event);
    void OnLeftUp(wxMouseEvent& event);
    void OnMotion(wxMouseEvent& event);
    void OnCaptureLost(wxMouseCaptureLostEvent& event);

    DockingBar* m_bar;
    bool m_horizontal = true;
    int m_grab = -1;  // where it was pressed, from its top or left edge; -1 when not held
};
