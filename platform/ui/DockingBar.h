#pragma once

#include <wx/event.h>
#include <wx/gdicmn.h>
#include <wx/timer.h>

#include <chrono>
#include <functional>
#include <optional>

#include "platform/DockGeometry.h"

class DockHint;
class DockSash;
class DockedBarPanel;
class FloatingBarFrame;
class wxFrame;
class wxWindow;

// A bar that docks on any side of a frame's client area, beside the frame's main window,
// or floats in a small tool window of its own. It keeps a size for each state: its height
// docked along the top or bottom, its width docked on the left or right, and its floating
// size. Docked, the user resizes it by the divider and drags it by its gripper; floating,
// by the window's borders and title. Dropped on an edge of the frame, it docks there.
class DockingBar : public wxEvtHandler {
public:
    static constexpr int kSashSize = 5;
    // How far inside an edge of the frame's client area a dragged bar docks on that edge.
    static constexpr int kDockZone = 32;
    // How often the pointer is looked at while the floating window is the active one: the
    // window manager drags the window by its title without telling the program until the
    // end, so the program watches the button and the window's place itself.
    static constexpr std::chrono::milliseconds kDragPoll{20};

    // `defaultSize`: the floating size, and the height and width when docked. `minSize`:
    // the least width docked on the left or right and the least height along the top or
    // bottom. The client keeps its own minimum size across the divider.
    DockingBar(wxFrame* frame, wxWindow* client, const wxString& title, wxSize defaultSize, wxSize minSize);
    ~DockingBar() override;
    DockingBar(const DockingBar&) = delete;
    DockingBar& operator=(const DockingBar&) = delete;

    // The window to make the content in; SetContent then puts it in the bar, docked at the
    // bottom.
    wxWindow* ContentParent() const;
    void SetContent(wxWindow* content);
    // Runs before the content leaves the screen or moves to another window (close button,
    // close box, F1, float, dock): the owner takes the keyboard out of it.
    void SetBeforeFocusLoss(std::function<void()> action) { m_beforeFocusLoss = std::move(action); }

    void Show(bool show);
    bool IsShown() const { return m_shown; }
    bool IsFloating() const { return m_floating; }
    // The side it docks on, or docked on last while it floats.
    DockSide Side() const { return m_side; }
    void Dock(DockSide side);
    // Floats the bar with its window's top-left at a screen point.
    void Float(const wxPoint& screen);

    DockedBarPanel* DockedPanel() const { return m_panel; }
    DockSash* Sash() const { return m_sash; }
    FloatingBarFrame* FloatingFrame() const { return m_floatFrame; }
    // The outline shown while the bar is dragged; none before the first drag.
    const DockHint* Hint() const { return m_hint; }

    // The gripper pressed at a screen point and dragged; dragged on to a screen point,
    // pressed at `grab` in the docked panel; let go.
    void StartDrag(const wxPoint& pressed);
    void DragDocked(const wxPoint& screen, const wxPoint& grab);
    void DropDocked(const wxPoint& screen, const wxPoint& grab);
    void CancelDrag();
    // The divider dragged to a screen point, pressed `grab` pixels into it.
    void DragSash(const wxPoint& screen, int grab);
    // The floating window became the active window, or stopped being it.
    void FloatingActivated(bool active);

private:
    void OnFrameSize(wxSizeEvent& event);
    void OnDragPoll(wxTimerEvent& event);
    void PollDrag();
    void LayOut();
    int& BarSize(DockSide side);
    DockLimits Limits(DockSide side) const;
    DockRect ClientArea() const;
    std::vector<DockSide> ZonesAtPoint(const wxPoint& screen) const;
    std::optional<DockSide> GripperTarget(const wxPoint& screen);
    wxRect DockedScreenRect(DockSide side);
    void ShowHint(const wxRect& screen);
    void HideHint();
    void TakeFocusOut();
    void EnsureFloatingFrame();

    wxFrame* m_frame;
    wxWindow* m_client;
    wxWindow* m_content = nullptr;
    wxString m_title;
    wxSize m_minSize;
    DockedBarPanel* m_panel = nullptr;
    DockSash* m_sash = nullptr;
    FloatingBarFrame* m_floatFrame = nullptr;
    DockHint* m_hint = nullptr;
    std::function<void()> m_beforeFocusLoss;

    bool m_shown = true;
    bool m_floating = false;
    DockSide m_side = DockSide::Bottom;
    int m_horizontalSize;
    int m_verticalSize;
    wxSize m_floatSize;
    wxPoint m_floatPosition;
    std::optional<GripperDrag> m_gripperDrag;
    // The left button held while the floating window is active: a drag of its title when
    // the window moves meanwhile; a click or a resize from a border docks nothing.
    wxTimer m_dragPoll;
    bool m_buttonHeld = false;
    wxPoint m_dragFrom;
    wxSize m_dragSize;
    bool m_titleDragged = false;
};
