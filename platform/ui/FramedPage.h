#pragma once

#include <wx/panel.h>

// A page that holds one window and draws a frame round it while the keys are in that window
// or inside it: a read-only text or a browser shows nothing of its own when it has the keys,
// and the user must see where they are, as at every other stop of a window.
class FramedPage : public wxPanel {
public:
    explicit FramedPage(wxWindow* parent, wxWindowID id = wxID_ANY);

    // `content`, a child of this page, fills it inside the frame.
    void SetContent(wxWindow* content);
    // The keys are inside and the frame is on screen.
    bool ShowsFrame() const;

private:
    bool HasKeys() const;
    void FollowKeys();
    void OnPaint(wxPaintEvent& event);

    // The frame is wanted: the keys were inside when last looked at.
    bool m_frameWanted = false;
    // The last paint of the whole page drew the frame.
    bool m_framed = false;

    wxDECLARE_CLASS(FramedPage);
};
