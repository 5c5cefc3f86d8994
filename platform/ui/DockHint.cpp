/*
 * Shows a popup in the highlight colour, shaped to a hollow ring kThickness pixels wide, so only
 * the border shows and the window under its middle stays reachable.
 */
#include "platform/ui/DockHint.h"

#include <wx/region.h>
#include <wx/settings.h>

DockHint::DockHint(wxWindow* parent) : wxPopupWindow(parent, wxBORDER_NONE | wxFRAME_SHAPED) {
    SetBackgroundColour(wxSystemSettings::GetColour(wxSYS_COLOUR_HIGHLIGHT));
}

void DockHint::ShowAt(const wxRect& screen) {
    // A repeat call for the same visible rectangle returns early, so the window is not reshaped on
    // every drag motion.
    if (screen == m_shown && IsShown()) return;
    m_shown = screen;
    SetSize(screen);
    wxRegion ring(0, 0, screen.width, screen.height);
    // A rectangle 8 pixels or less across keeps its full region, since no hole fits inside the
    // ring.
    if (screen.width > 2 * kThickness && screen.height > 2 * kThickness)
        ring.Subtract(
            wxRect(kThickness, kThickness, screen.width - 2 * kThickness, screen.height - 2 * kThickness));
    SetShape(ring);
    if (!IsShown()) Show();
    Refresh();
}
