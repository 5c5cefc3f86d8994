#pragma once

// wx/dragimag.h needs the build settings first.
#include <wx/defs.h>
#include <wx/dragimag.h>
#include <wx/timer.h>
#include <wx/treectrl.h>

#include <chrono>
#include <functional>
#include <memory>

#include "mapping/ModuleDragTimings.h"

// The module catalogue tree: its entries can be dragged out of the tree and
// dropped onto another window (the module grid). While dragging, resting over an
// item expands it and the edges of the tree scroll it.
class ModuleCatalogueTree : public wxTreeCtrl {
public:
    static constexpr int kHoverTimerId = 1;
    static constexpr int kScrollTimerId = 2;

    ModuleCatalogueTree(wxWindow* parent, wxWindowID id, const ModuleDragTimings& timings = {});
    ~ModuleCatalogueTree() override;

    // Whether a release at this screen point drops onto the target.
    std::function<bool(const wxPoint& screen)> isOverDropTarget;
    // Called with the item pressed when the drag began, after a release over the target.
    std::function<void(const wxTreeItemId& item)> onDrop;

    bool IsDragging() const { return m_bDragging; }
    // Ends a running drag without a drop.
    void CancelDrag();
    wxTreeItemId PressedItem() const { return m_hPressedItem; }
    wxTreeItemId DropHighlight() const { return m_hDropHighlight; }
    int ScrollTicks() const { return m_nScrollTicks; }

    // Timer work, callable on its own so that tests need not wait for the timers.
    void HoverTick();
    void ScrollTick();

private:
    void OnLButtonDown(wxMouseEvent& event);
    void OnBegindrag(wxTreeEvent& event);
    void OnMouseMove(wxMouseEvent& event);
    void OnLButtonUp(wxMouseEvent& event);
    void OnCaptureLost(wxMouseCaptureLostEvent& event);
    void OnTimer(wxTimerEvent& event);

    void SetDropHighlight(const wxTreeItemId& item);
    void ScrollOneLine(int direction);
    // Ends the drag; the mouse is released unless the capture is already gone.
    void EndDragging(bool releaseMouse = true);

    ModuleDragTimings m_timings;
    wxPoint m_ptLast;
    wxTimer m_hoverTimer;
    wxTimer m_scrollTimer;
    std::chrono::steady_clock::time_point m_pressTime;
    bool m_bDragging = false;
    std::unique_ptr<wxDragImage> m_pDragImage;
    wxTreeItemId m_hDragItem;
    wxTreeItemId m_hPressedItem;
    wxTreeItemId m_hDropHighlight;
    int m_nScrollTicks = 0;
};
