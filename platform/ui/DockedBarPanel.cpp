/*
 * Draws the docked bar's gripper strip and handles input on it. A left press in the strip starts
 * one of two gestures, recorded in m_press. On the close button, it tracks whether the pointer
 * stays over the button (m_hot) and hides the bar on a release inside it. Elsewhere on the strip,
 * motion past the system drag threshold starts a drag on the bar, reports each position to
 * DragDocked and ends with DropDocked. Mouse capture holds the gesture, and losing it cancels a
 * drag. Children are resized to ContentRect on every resize.
 */
#include "platform/ui/DockedBarPanel.h"

#include <wx/dcclient.h>
#include <wx/settings.h>

#include <cstdlib>

#include "platform/ui/DockingBar.h"

namespace {

// Each grip line is a 3-pixel wide raised line; two of them, 3 pixels apart.
constexpr int kGripLineWidth = 3;
constexpr int kGripLineGap = 3;
constexpr int kGripInset = 2;
constexpr int kGlyphInset = 3;

// A platform that reports no drag threshold (zero or negative) falls back to 4 pixels.
int DragThreshold(wxSystemMetric metric) {
    const int threshold = wxSystemSettings::GetMetric(metric);
    return threshold > 0 ? threshold : 4;
}

// Top and left edges take the first colour, right and bottom the second, so swapping the colours
// turns raised into sunken. The last line runs to one pixel left of the rectangle because DrawLine
// leaves out its end point, so the bottom-left pixel is drawn too.
void Draw3dRect(wxDC& dc, const wxRect& r, const wxColour& topLeft, const wxColour& bottomRight) {
    dc.SetPen(wxPen(topLeft));
    dc.DrawLine(r.GetLeft(), r.GetBottom(), r.GetLeft(), r.GetTop());
    dc.DrawLine(r.GetLeft(), r.GetTop(), r.GetRight(), r.GetTop());
    dc.SetPen(wxPen(bottomRight));
    dc.DrawLine(r.GetRight(), r.GetTop(), r.GetRight(), r.GetBottom());
    dc.DrawLine(r.GetRight(), r.GetBottom(), r.GetLeft() - 1, r.GetBottom());
}

}  // namespace

DockedBarPanel::DockedBarPanel(wxWindow* parent, DockingBar& bar)
    : wxPanel(parent, wxID_ANY, wxDefaultPosition, wxDefaultSize, wxTAB_TRAVERSAL | wxFULL_REPAINT_ON_RESIZE),
      m_bar(&bar) {
    // With wxBG_STYLE_PAINT, no background is erased for the panel; OnPaint clears it with the 3D
    // face colour instead.
    SetBackgroundStyle(wxBG_STYLE_PAINT);
    Bind(wxEVT_PAINT, &DockedBarPanel::OnPaint, this);
    Bind(wxEVT_SIZE, &DockedBarPanel::OnSize, this);
    Bind(wxEVT_LEFT_DOWN, &DockedBarPanel::OnLeftDown, this);
    Bind(wxEVT_LEFT_UP, &DockedBarPanel::OnLeftUp, this);
    Bind(wxEVT_MOTION, &DockedBarPanel::OnMotion, this);
    Bind(wxEVT_LEAVE_WINDOW, &DockedBarPanel::OnLeave, this);
    Bind(wxEVT_MOUSE_CAPTURE_LOST, &DockedBarPanel::OnCaptureLost, this);
}

void DockedBarPanel::SetSide(DockSide side) {
    m_side = side;
    // A size event built here places the children for the new strip orientation without waiting
    // for a real resize.
    wxSizeEvent resize(GetSize());
    OnSize(resize);
    Refresh();
}

wxRect DockedBarPanel::GripperRect() const {
    const wxSize size = GetClientSize();
    // The strip is kGripperSize + kGripInset = 14 pixels: a column down the left of a horizontal
    // bar, or a row along the top of a vertical one.
    return IsHorizontal(m_side) ? wxRect(0, 0, kGripperSize + kGripInset, size.y)
                                : wxRect(0, 0, size.x, kGripperSize + kGripInset);
}

wxRect DockedBarPanel::CloseButtonRect() const {
    const wxRect strip = GripperRect();
    // At the top of a horizontal bar's strip; at the right end of a vertical bar's.
    if (IsHorizontal(m_side)) return wxRect(0, 1, kCloseButtonSize, kCloseButtonSize);
    // For a vertical bar 300 pixels wide, strip.GetRight() is 299, so the 13-pixel button spans x
    // 287..299.
    return wxRect(strip.GetRight() - kGripperSize, 0, kCloseButtonSize, kCloseButtonSize);
}

wxRect DockedBarPanel::ContentRect() const {
    const wxSize size = GetClientSize();
    const wxRect strip = GripperRect();
    // The content takes the rest of the panel. A panel smaller than the strip gives a negative
    // width or height here, which OnSize clamps to 0.
    return IsHorizontal(m_side) ? wxRect(strip.width, 0, size.x - strip.width, size.y)
                                : wxRect(0, strip.height, size.x, size.y - strip.height);
}

void DockedBarPanel::OnSize(wxSizeEvent& event) {
    event.Skip();
    const wxRect content = ContentRect();
    for (wxWindow* child : GetChildren())
        child->SetSize(content.x, content.y, std::max(content.width, 0), std::max(content.height, 0));
    Refresh();
}

void DockedBarPanel::OnPaint(wxPaintEvent&) {
    wxPaintDC dc(this);
    dc.SetBackground(wxBrush(wxSystemSettings::GetColour(wxSYS_COLOUR_3DFACE)));
    dc.Clear();
    DrawGripLines(dc);
    DrawCloseButton(dc);
}

void DockedBarPanel::DrawGripLines(wxDC& dc) const {
    const wxColour light = wxSystemSettings::GetColour(wxSYS_COLOUR_BTNHIGHLIGHT);
    const wxColour dark = wxSystemSettings::GetColour(wxSYS_COLOUR_BTNSHADOW);
    const wxRect strip = GripperRect();
    const wxRect close = CloseButtonRect();
    for (int line = 0; line < 2; ++line) {
        // The two lines sit at offsets 2 and 8 across the strip, each 3 pixels thick.
        const int offset = kGripInset + line * (kGripLineWidth + kGripLineGap);
        // Down from below the close button; along to the left of it.
        const wxRect r = IsHorizontal(m_side) ? wxRect(offset, close.GetBottom() + 4, kGripLineWidth,
                                                       strip.GetBottom() - close.GetBottom() - 6)
                                              : wxRect(4, offset, close.GetLeft() - 8, kGripLineWidth);
        // A horizontal bar's lines run from 4 pixels below the button down to the strip's bottom
        // row minus 3. A vertical bar's run from x 4 to 5 pixels short of the button. When the
        // strip is too short for that, r is empty and nothing is drawn.
        if (r.width > 0 && r.height > 0) Draw3dRect(dc, r, light, dark);
    }
}

void DockedBarPanel::DrawCloseButton(wxDC& dc) const {
    const wxRect button = CloseButtonRect();
    const wxColour light = wxSystemSettings::GetColour(wxSYS_COLOUR_BTNHIGHLIGHT);
    const wxColour dark = wxSystemSettings::GetColour(wxSYS_COLOUR_BTNSHADOW);
    // Held while still over the button, it draws sunken; hovered without a press, it draws raised.
    // Held with the pointer moved off, only the cross is drawn.
    if (m_press == Press::CloseButton && m_hot)
        Draw3dRect(dc, button, dark, light);  // pushed
    else if (m_hot)
        Draw3dRect(dc, button, light, dark);
    // The cross.
    dc.SetPen(wxPen(wxSystemSettings::GetColour(wxSYS_COLOUR_BTNTEXT), 2));
    // Deflating by 3 on each side turns the 13-pixel button into a 7-pixel cross.
    const wxRect cross = wxRect(button).Deflate(kGlyphInset);
    dc.DrawLine(cross.GetLeftTop(), cross.GetBottomRight());
    dc.DrawLine(cross.GetLeftBottom(), cross.GetTopRight());
}

void DockedBarPanel::OnLeftDown(wxMouseEvent& event) {
    // Presses outside the strip are left to default handling.
    if (!GripperRect().Contains(event.GetPosition())) {
        event.Skip();
        return;
    }
    m_press = CloseButtonRect().Contains(event.GetPosition()) ? Press::CloseButton : Press::Gripper;
    m_pressAt = event.GetPosition();
    m_dragging = false;
    // A press on the close button draws it pushed at once.
    m_hot = m_press == Press::CloseButton;
    if (!HasCapture()) CaptureMouse();
    RefreshGripper();
}

void DockedBarPanel::OnMotion(wxMouseEvent& event) {
    event.Skip();
    const wxPoint at = event.GetPosition();
    if (m_press == Press::None) {
        SetHot(CloseButtonRect().Contains(at));
        return;
    }
    if (m_press == Press::CloseButton) {
        SetHot(CloseButtonRect().Contains(at));
        return;
    }
    // While the pointer stays within the threshold on both axes, the press is still a click. Once
    // the drag starts it stays started, even if the pointer comes back.
    if (!m_dragging && std::abs(at.x - m_pressAt.x) < DragThreshold(wxSYS_DRAG_X) &&
        std::abs(at.y - m_pressAt.y) < DragThreshold(wxSYS_DRAG_Y))
        return;
    // StartDrag receives the press point rather than the current one, so the starting zones are
    // taken where the strip was grabbed.
    if (!m_dragging && m_bar) m_bar->StartDrag(ClientToScreen(m_pressAt));
    m_dragging = true;
    if (m_bar) m_bar->DragDocked(ClientToScreen(at), m_pressAt);
}

void DockedBarPanel::OnLeftUp(wxMouseEvent& event) {
    // The gesture state is copied first, because EndPress clears it.
    const Press press = m_press;
    const bool dragging = m_dragging;
    const wxPoint at = event.GetPosition();
    EndPress();
    if (!m_bar) return;
    // The bar closes only on a release still over the button. A release on the gripper that never
    // passed the drag threshold does nothing.
    if (press == Press::CloseButton && CloseButtonRect().Contains(at))
        m_bar->Show(false);
    else if (press == Press::Gripper && dragging)
        m_bar->DropDocked(ClientToScreen(at), m_pressAt);
}

void DockedBarPanel::OnLeave(wxMouseEvent& event) {
    event.Skip();
    // During a press, hot-tracking is left to OnMotion, so leaving the panel does not un-highlight
    // a held button.
    if (m_press == Press::None) SetHot(false);
}

void DockedBarPanel::OnCaptureLost(wxMouseCaptureLostEvent&) {
    const bool dragging = m_dragging;
    m_press = Press::None;
    m_dragging = false;
    SetHot(false);
    // Only a drag that had already started has bar-side state (drag zones, hint) to cancel.
    if (dragging && m_bar) m_bar->CancelDrag();
}

void DockedBarPanel::EndPress() {
    m_press = Press::None;
    m_dragging = false;
    if (HasCapture()) ReleaseMouse();
    m_hot = false;
    RefreshGripper();
}

void DockedBarPanel::RefreshGripper() {
    const wxRect strip = GripperRect();
    // Only the strip is invalidated, without erasing, so the content beside it is not repainted.
    Refresh(false, &strip);
}

void DockedBarPanel::SetHot(bool hot) {
    // An unchanged state skips the repaint.
    if (hot == m_hot) return;
    m_hot = hot;
    RefreshGripper();
}
