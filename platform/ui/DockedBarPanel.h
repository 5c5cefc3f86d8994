#pragma once

#include <wx/panel.h>

#include "platform/DockGeometry.h"

class DockingBar;

// The docking bar as it stands on a side of the frame: a gripper strip with the close
// button, and the bar's content beside it. The strip runs down the left end of a
// horizontal bar and along the top of a vertical one. Dragging the strip floats the bar
// or docks it on another side; the close button hides it.
class DockedBarPanel : public wxPanel {
public:
    static constexpr int kGripperSize = 12;
    static constexpr int kCloseButtonSize = 13;

    DockedBarPanel(wxWindow* parent, DockingBar& bar);

    void SetSide(DockSide side);
    // The strip and its close button, in the panel's client coordinates.
    wxRect GripperRect() const;
    wxRect CloseButtonRect() const;
    // The content's place beside the strip.
    wxRect ContentRect() const;
    // The bar is gone: input on the strip does nothing from now on.
    void Detach() { m_bar = nullptr; }

private:
    enum class Press { None, CloseButton, Gripper };

    void OnPaint(wxPaintEvent& event);
    void OnSize(wxSizeEvent& event);
    void OnLeftDown(wxMouseEvent& event);
    void OnLeftUp(wxMouseEvent& event);
    void OnMotion(wxMouseEvent& event);
    void OnLeave(wxMouseEvent& event);
    void OnCaptureLost(wxMouseCaptureLostEvent& event);
    void SetHot(bool hot);
    void RefreshGripper();
    void EndPress();
    void DrawGripLines(wxDC& dc) const;
    void DrawCloseButton(wxDC& dc) const;

    DockingBar* m_bar;
    DockSide m_side = DockSide::Bottom;
    Press m_press = Press::None;
    bool m_hot = false;
    bool m_dragging = false;
    wxPoint m_pressAt;  // client coordinates
};
