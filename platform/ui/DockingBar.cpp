/*
 * Keeps a bar docked on one side of a frame, or floating in a frame of its own, and lays out the
 * frame's client window around it. Docked, LayOut has LayOutDocked split the frame's client area
 * into client, sash and panel rectangles, using the stored size for the side's orientation.
 * Floating or hidden, the client fills the whole area. The panel and sash report gripper and sash
 * drags back here, where they resize, dock or float the bar and move a DockHint outline. A
 * floating frame dragged by its title is followed by a timer that polls the global mouse state.
 * Content moves between panel and floating frame by reparenting, with m_beforeFocusLoss called
 * first when focus lies in it.
 */
#include "platform/ui/DockingBar.h"

#include <wx/frame.h>
#include <wx/utils.h>

#include <algorithm>

#include "platform/ui/DockHint.h"
#include "platform/ui/DockSash.h"
#include "platform/ui/DockedBarPanel.h"
#include "platform/ui/FloatingBarFrame.h"
#include "platform/ui/WindowTree.h"

namespace {

DockRect ToDock(const wxRect& r) {
    return {r.x, r.y, r.width, r.height};
}

wxRect ToWx(const DockRect& r) {
    return {r.x, r.y, r.width, r.height};
}

}  // namespace

// Sizes given in DIPs are converted once. A horizontal bar's size is its height, so it starts from
// defaultSize.y; a vertical bar's starts from defaultSize.x.
DockingBar::DockingBar(wxFrame* frame, wxWindow* client, const wxString& title, wxSize defaultSize,
                       wxSize minSize)
    : m_frame(frame),
      m_client(client),
      m_title(title),
      m_minSize(frame->FromDIP(minSize)),
      m_horizontalSize(frame->FromDIP(defaultSize.y)),
      m_verticalSize(frame->FromDIP(defaultSize.x)),
      m_floatSize(frame->FromDIP(defaultSize)),
      m_dragPoll(this) {
    // The sash and panel are children of the frame, created once and then only shown, hidden or
    // resized as the bar moves.
    m_sash = new DockSash(frame, *this);
    m_panel = new DockedBarPanel(frame, *this);
    m_frame->Bind(wxEVT_SIZE, &DockingBar::OnFrameSize, this);
    Bind(wxEVT_TIMER, &DockingBar::OnDragPoll, this);
}

// The panel, sash and floating frame belong to the window tree and can outlive this object, so
// each is told to drop its pointer back to the bar.
DockingBar::~DockingBar() {
    m_dragPoll.Stop();
    m_frame->Unbind(wxEVT_SIZE, &DockingBar::OnFrameSize, this);
    m_panel->Detach();
    m_sash->Detach();
    if (m_floatFrame) m_floatFrame->Detach();
}

wxWindow* DockingBar::ContentParent() const {
    return m_panel;
}

void DockingBar::SetContent(wxWindow* content) {
    m_content = content;
    m_panel->SetSide(m_side);
    LayOut();
}

void DockingBar::Show(bool show) {
    if (show == m_shown) return;
    // The focus hook runs before anything is hidden, while the content is still on screen.
    if (!show) TakeFocusOut();
    m_shown = show;
    if (m_content) m_content->Show(show);
    if (m_floating) {
        if (show) {
            // A floating bar shown again returns to the position saved when it was hidden.
            m_floatFrame->Move(m_floatPosition);
            m_floatFrame->Show();
        } else {
            m_floatPosition = m_floatFrame->GetPosition();
            m_floatFrame->Hide();
        }
    } else {
        m_panel->Show(show);
        m_sash->Show(show);
    }
    LayOut();
}

void DockingBar::Dock(DockSide side) {
    if (m_floating) {
        TakeFocusOut();
        // The floating size is saved before the frame is destroyed, so the next float opens at the
        // same client size.
        m_floatSize = m_floatFrame->GetClientSize();
        if (m_content) m_content->Reparent(m_panel);
        // A window hidden and shown again goes back where it stood last, wherever the bar is
        // floated next: each float gets a window of its own.
        m_floatFrame->Detach();
        m_floatFrame->Hide();
        m_floatFrame->Destroy();
        m_floatFrame = nullptr;
        m_floating = false;
    }
    m_side = side;
    m_sash->SetHorizontal(IsHorizontal(side));
    // A hidden bar still changes side, but its panel and sash stay hidden.
    m_panel->Show(m_shown);
    m_sash->Show(m_shown);
    LayOut();
    // SetSide comes after LayOut so that the panel places its content within the size LayOut has
    // just given it.
    m_panel->SetSide(side);
}

void DockingBar::Float(const wxPoint& screen) {
    // The floating frame is created on first use. Floating an already floating bar only moves it.
    EnsureFloatingFrame();
    if (!m_floating) {
        TakeFocusOut();
        if (m_content) m_content->Reparent(m_floatFrame);
        m_panel->Hide();
        m_sash->Hide();
        m_floating = true;
        // The saved client size is applied only when coming from docked.
        m_floatFrame->SetClientSize(m_floatSize);
    }
    m_floatPosition = screen;
    LayOut();
    // A hidden bar only records the position, and Show moves the frame there later.
    if (m_shown) {
        m_floatFrame->Move(screen);
        m_floatFrame->SendSizeEvent();
        m_floatFrame->Show();
    }
}

void DockingBar::EnsureFloatingFrame() {
    if (m_floatFrame) return;
    m_floatFrame = new FloatingBarFrame(m_frame, m_title, *this);
    m_floatFrame->SetIcons(m_frame->GetIcons());
}

void DockingBar::TakeFocusOut() {
    // The hook runs only when the focused window lies in the content, as IsWithin decides, and
    // only when a hook is set.
    if (m_content && IsWithin(wxWindow::FindFocus(), m_content) && m_beforeFocusLoss) m_beforeFocusLoss();
}

void DockingBar::OnFrameSize(wxSizeEvent& event) {
    event.Skip();
    LayOut();
}

DockRect DockingBar::ClientArea() const {
    const wxSize size = m_frame->GetClientSize();
    return {0, 0, size.x, size.y};
}

// Returns a reference so callers can both read and store the size. Sides that IsHorizontal accepts
// share one size, and the other sides share the other.
int& DockingBar::BarSize(DockSide side) {
    return IsHorizontal(side) ? m_horizontalSize : m_verticalSize;
}

DockLimits DockingBar::Limits(DockSide side) const {
    const wxSize clientMin = m_client->GetMinSize();
    // The bar's minimum is paired with the client's minimum along the same axis. An unset client
    // minimum (-1) counts as 0.
    return IsHorizontal(side) ? DockLimits{m_minSize.y, std::max(clientMin.y, 0)}
                              : DockLimits{m_minSize.x, std::max(clientMin.x, 0)};
}

void DockingBar::LayOut() {
    const DockRect area = ClientArea();
    // Hidden or floating, the client fills the whole area, and the sash and panel are left as they
    // are.
    if (!m_shown || m_floating) {
        m_client->SetSize(ToWx(area));
        return;
    }
    const DockedLayout layout =
        LayOutDocked(area, m_side, BarSize(m_side), m_frame->FromDIP(kSashSize), Limits(m_side));
    m_client->SetSize(ToWx(layout.client));
    m_sash->SetSize(ToWx(layout.sash));
    m_panel->SetSize(ToWx(layout.bar));
}

void DockingBar::DragSash(const wxPoint& screen, int grab) {
    if (m_floating || !m_shown) return;
    const wxPoint at = m_frame->ScreenToClient(screen);
    const DockRect area = ClientArea();
    const int sash = m_frame->FromDIP(kSashSize);
    // The pointer and grab offset give a wanted size, which FitBarSize fits to the frame's length
    // along that axis and to the limits. An unchanged result returns early, so not every motion
    // triggers a layout.
    const int wanted = BarSizeAtPointer(area, m_side, {at.x, at.y}, grab, sash);
    const int length = IsHorizontal(m_side) ? area.height : area.width;
    const int fitted = FitBarSize(wanted, length, sash, Limits(m_side));
    if (fitted == BarSize(m_side)) return;
    BarSize(m_side) = fitted;
    LayOut();
}

std::vector<DockSide> DockingBar::ZonesAtPoint(const wxPoint& screen) const {
    const DockRect area = ClientArea();
    // ZonesAt works in screen coordinates, so the client area is shifted to where the client
    // origin lies on screen.
    const wxPoint origin = m_frame->ClientToScreen(wxPoint(0, 0));
    const DockRect screenArea{origin.x, origin.y, area.width, area.height};
    return ZonesAt(ToDock(m_frame->GetScreenRect()), screenArea, {screen.x, screen.y},
                   m_frame->FromDIP(kDockZone));
}

std::optional<DockSide> DockingBar::GripperTarget(const wxPoint& screen) {
    // A drag that never went through StartDrag starts here, at the current point.
    if (!m_gripperDrag) StartDrag(screen);
    return m_gripperDrag->Target(ZonesAtPoint(screen));
}

wxRect DockingBar::DockedScreenRect(DockSide side) {
    // Computes where the bar would stand if docked on side, with that side's size, without moving
    // anything; it is used for the hint.
    const DockedLayout layout =
        LayOutDocked(ClientArea(), side, BarSize(side), m_frame->FromDIP(kSashSize), Limits(side));
    wxRect bar = ToWx(layout.bar);
    bar.SetPosition(m_frame->ClientToScreen(bar.GetPosition()));
    return bar;
}

void DockingBar::ShowHint(const wxRect& screen) {
    // The hint is created on first use as a popup of the frame, then reused.
    if (!m_hint) m_hint = new DockHint(m_frame);
    m_hint->ShowAt(screen);
}

void DockingBar::HideHint() {
    if (m_hint && m_hint->IsShown()) m_hint->Hide();
}

void DockingBar::StartDrag(const wxPoint& pressed) {
    m_gripperDrag.emplace(ZonesAtPoint(pressed));
}

void DockingBar::DragDocked(const wxPoint& screen, const wxPoint& grab) {
    if (const std::optional<DockSide> side = GripperTarget(screen)) {
        ShowHint(DockedScreenRect(*side));
        return;
    }
    // With no dock target, the hint shows the floating size at the pointer minus the grab offset,
    // where the floating frame would land.
    ShowHint(wxRect(screen - grab, m_floatSize));
}

void DockingBar::DropDocked(const wxPoint& screen, const wxPoint& grab) {
    HideHint();
    const std::optional<DockSide> side = GripperTarget(screen);
    // The drag state is cleared before docking or floating.
    m_gripperDrag.reset();
    if (side) {
        // A drop on the side the bar already has changes nothing.
        if (*side != m_side) Dock(*side);
        return;
    }
    Float(screen - grab);
}

void DockingBar::CancelDrag() {
    m_gripperDrag.reset();
    HideHint();
}

void DockingBar::FloatingActivated(bool active) {
    // Polling starts only for a shown, floating bar whose frame has been activated. PollDrag stops
    // it once the frame is inactive and no button is held.
    if (active && m_floating && m_shown && !m_dragPoll.IsRunning())
        m_dragPoll.Start(static_cast<int>(kDragPoll.count()));
}

void DockingBar::OnDragPoll(wxTimerEvent&) {
    PollDrag();
}

void DockingBar::PollDrag() {
    // With no visible floating frame, the timer stops and all drag tracking and the hint are
    // cleared.
    if (!m_floating || !m_shown || !m_floatFrame->IsShown()) {
        m_dragPoll.Stop();
        m_buttonHeld = false;
        HideHint();
        return;
    }
    const wxMouseState mouse = wxGetMouseState();
    // The nearest edge whose zone holds the pointer is where the bar would dock.
    const std::vector<DockSide> zones = ZonesAtPoint(mouse.GetPosition());
    // Asked of the display server: the window manager moves the window without a word.
    const wxPoint origin = m_floatFrame->ClientToScreen(wxPoint(0, 0));
    if (mouse.LeftIsDown()) {
        if (!m_buttonHeld) {
            m_buttonHeld = true;
            // Position and size are recorded at the press. Later movement with the size unchanged
            // counts as a title drag; a changed size counts as a resize, which never docks.
            m_dragFrom = origin;
            m_dragSize = m_floatFrame->GetClientSize();
            m_titleDragged = false;
        }
        // Recomputed on every tick, so moving the frame back to its starting point clears the
        // flag.
        m_titleDragged = origin != m_dragFrom && m_floatFrame->GetClientSize() == m_dragSize;
        if (m_titleDragged && !zones.empty())
            ShowHint(DockedScreenRect(zones.front()));
        else
            HideHint();
        return;
    }
    if (m_buttonHeld) {
        // Let go: dragged by its title onto an edge, the bar docks there.
        m_buttonHeld = false;
        HideHint();
        if (m_titleDragged && !zones.empty()) {
            // The timer stops before Dock destroys the floating frame this method reads.
            m_dragPoll.Stop();
            Dock(zones.front());
            return;
        }
    }
    // While the frame stays active the timer keeps running, so a later title drag is caught. Once
    // stopped, it restarts through FloatingActivated.
    if (!m_floatFrame->IsActive()) m_dragPoll.Stop();
}
