#include "platform/ui/FramedPage.h"

#include <wx/dcclient.h>
#include <wx/settings.h>
#include <wx/sizer.h>

#include "platform/ui/WindowTree.h"

namespace {

// As wide as the focus border of the toolkit's own text fields.
constexpr int kFrameWidth = 2;

}  // namespace

wxIMPLEMENT_CLASS(FramedPage, wxPanel);

FramedPage::FramedPage(wxWindow* parent, wxWindowID id)
    : wxPanel(parent, id, wxDefaultPosition, wxDefaultSize, wxTAB_TRAVERSAL | wxFULL_REPAINT_ON_RESIZE) {
    // The toolkit does not clear a frame drawn before: each paint draws the band itself.
    SetBackgroundStyle(wxBG_STYLE_PAINT);
    Bind(wxEVT_PAINT, &FramedPage::OnPaint, this);
    // A window inside that takes the keys tells its parents; none tells them when it loses
    // them, so the frame also follows the keys on idle.
    Bind(wxEVT_CHILD_FOCUS, [this](wxChildFocusEvent& event) {
        event.Skip();
        FollowKeys();
    });
    Bind(wxEVT_IDLE, [this](wxIdleEvent& event) {
        event.Skip();
        FollowKeys();
    });
}

void FramedPage::SetContent(wxWindow* content) {
    auto* sizer = new wxBoxSizer(wxVERTICAL);
    sizer->Add(content, 1, wxEXPAND | wxALL, FromDIP(kFrameWidth));
    SetSizer(sizer);
}

bool FramedPage::HasKeys() const {
    return IsWithin(wxWindow::FindFocus(), this);
}

bool FramedPage::ShowsFrame() const {
    return m_framed && HasKeys() && IsShownOnScreen();
}

void FramedPage::FollowKeys() {
    if (HasKeys() == m_frameWanted) return;
    m_frameWanted = !m_frameWanted;
    // The whole page: the content's own redraw when it loses the keys leaves the band out.
    Refresh();
}

void FramedPage::OnPaint(wxPaintEvent&) {
    wxPaintDC dc(this);
    const wxSize size = GetClientSize();
    if (GetUpdateRegion().Contains(wxRect(size)) == wxInRegion) m_framed = m_frameWanted;
    // Only the band round the content: the content draws itself. Without the keys the band has
    // the background of text windows, as the page itself shows it.
    const int width = FromDIP(kFrameWidth);
    dc.SetPen(*wxTRANSPARENT_PEN);
    dc.SetBrush(
        wxBrush(wxSystemSettings::GetColour(m_frameWanted ? wxSYS_COLOUR_HIGHLIGHT : wxSYS_COLOUR_WINDOW)));
    dc.DrawRectangle(0, 0, size.x, width);
    dc.DrawRectangle(0, size.y - width, size.x, width);
    dc.DrawRectangle(0, 0, width, size.y);
    dc.DrawRectangle(size.x - width, 0, width, size.y);
}
