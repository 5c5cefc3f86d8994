#pragma once

#include <wx/popupwin.h>

// The outline that shows where a dragged bar will land. It takes no input: only its frame
// is drawn, the window under its middle stays in sight and under the pointer.
class DockHint : public wxPopupWindow {
public:
    static constexpr int kThickness = 4;

    explicit DockHint(wxWindow* parent);
    // Shows the outline around `screen`, or moves it there.
    void ShowAt(const wxRect& screen);

private:
    wxRect m_shown;
};
