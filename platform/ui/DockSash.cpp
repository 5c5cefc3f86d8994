/*
 * Tracks a left-button drag on the divider and passes each pointer position, in screen coordinates
 * along with the grab offset, to the bar's DragSash. m_grab doubles as the "held" flag, and mouse
 * capture keeps motion events coming after the pointer leaves the thin divider.
 */
#include "platform/ui/DockSash.h"

#include <wx/settings.h>

#include "platform/ui/DockingBar.h"

DockSash::DockSash(wxWindow* parent, DockingBar& bar)
    : wxWindow(parent, wxID_ANY, wxDefaultPosition, wxDefaultSize, wxBORDER_NONE), m_bar(&bar) {
    SetBackgroundColour(wxSystemSettings::GetColour(wxSYS_COLOUR_3DFACE));
    SetHorizontal(true);
    Bind(wxEVT_LEFT_DOWN, &DockSash::OnLeftDown, this);
    Bind(wxEVT_LEFT_UP, &DockSash::OnLeftUp, this);
    Bind(wxEVT_MOTION, &DockSash::OnMotion, this);
    Bind(wxEVT_MOUSE_CAPTURE_LOST, &DockSash::OnCaptureLost, this);
}

void DockSash::SetHorizontal(bool horizontal) {
    m_horizontal = horizontal;
    SetCursor(wxCursor(horizontal ? wxCURSOR_SIZENS : wxCURSOR_SIZEWE));
}

void DockSash::OnLeftDown(wxMouseEvent& event) {
    // Only the coordinate across the divider is kept: y for a horizontal bar, x for a vertical
    // one.
    m_grab = m_horizontal ? event.GetPosition().y : event.GetPosition().x;
    if (!HasCapture()) CaptureMouse();
}

void DockSash::OnMotion(wxMouseEvent& event) {
    if (m_grab < 0 || !event.LeftIsDown()) return;
    // Motion with the button up is ignored, and so is any motion after Detach has cleared m_bar.
    if (m_bar) m_bar->DragSash(ClientToScreen(event.GetPosition()), m_grab);
}

void DockSash::OnLeftUp(wxMouseEvent& event) {
    if (m_grab < 0) return;
    if (m_bar) m_bar->DragSash(ClientToScreen(event.GetPosition()), m_grab);
    m_grab = -1;
    if (HasCapture()) ReleaseMouse();
}

void DockSash::OnCaptureLost(wxMouseCaptureLostEvent&) {
    // When capture is taken away, the drag ends without a final resize.
    m_grab = -1;
}
