/*
 * Runs a drag from the tree to another window by hand. A press records the item and the time, and
 * the tree's begin-drag event starts a full-screen wxDragImage. Mouse moves keep the image and the
 * drop highlight with the cursor, while two timers expand rested-on items and scroll at the edges.
 * A release asks isOverDropTarget about the screen point and then hands the pressed item to
 * onDrop. CancelDrag and capture loss end the drag without a drop. Every handler checks
 * m_bDragging first.
 */
#include "mapping/ui/ModuleCatalogueTree.h"

#include <wx/utils.h>

#include "platform/ui/HiddenRootKeys.h"

ModuleCatalogueTree::ModuleCatalogueTree(wxWindow* parent, wxWindowID id, const ModuleDragTimings& timings)
    : wxTreeCtrl(parent, id, wxDefaultPosition, wxDefaultSize,
                 wxTR_DEFAULT_STYLE | wxTR_HIDE_ROOT | wxTR_SINGLE | wxTR_LINES_AT_ROOT),
      m_timings(timings),
      m_hoverTimer(this, kHoverTimerId),
      m_scrollTimer(this, kScrollTimerId) {
    Bind(wxEVT_LEFT_DOWN, &ModuleCatalogueTree::OnLButtonDown, this);
    // Bound with the tree's own id, so only its own begin-drag events arrive here.
    Bind(wxEVT_TREE_BEGIN_DRAG, &ModuleCatalogueTree::OnBegindrag, this, id);
    Bind(wxEVT_MOTION, &ModuleCatalogueTree::OnMouseMove, this);
    Bind(wxEVT_LEFT_UP, &ModuleCatalogueTree::OnLButtonUp, this);
    Bind(wxEVT_MOUSE_CAPTURE_LOST, &ModuleCatalogueTree::OnCaptureLost, this);
    // Both timers raise this one event; OnTimer tells them apart by the ids given at construction.
    Bind(wxEVT_TIMER, &ModuleCatalogueTree::OnTimer, this);
    // Rebuilt, the catalogue has no current item but its hidden root.
    KeepKeysOffHiddenRoot(*this);
}

ModuleCatalogueTree::~ModuleCatalogueTree() {
    // The timers are stopped first so that no tick arrives while the object is being torn down.
    m_hoverTimer.Stop();
    m_scrollTimer.Stop();
    // Ending the image's drag releases the mouse, which only a holder of it may do.
    if (m_bDragging && m_pDragImage && HasCapture()) m_pDragImage->EndDrag();
}

void ModuleCatalogueTree::OnLButtonDown(wxMouseEvent& event) {
    int flags = 0;
    // It is this pressed item, not the item under the cursor at release, that a drop adds.
    m_hPressedItem = HitTest(event.GetPosition(), flags);
    m_pressTime = std::chrono::steady_clock::now();
    // Skipped so the tree still selects and detects the drag, which raises the begin-drag event.
    event.Skip();
}

// With a dragStartDelay of 200 ms, a begin-drag event 150 ms after the press is ignored and no
// drag starts; a begin-drag during a running drag is ignored too.
void ModuleCatalogueTree::OnBegindrag(wxTreeEvent& event) {
    // Not allowing the event keeps the tree's own dragging out of the way.
    if (m_bDragging || std::chrono::steady_clock::now() - m_pressTime < m_timings.dragStartDelay) return;
    wxTreeItemId item = event.GetItem();
    if (!item.IsOk()) return;
    auto image = std::make_unique<wxDragImage>();
    // No member changes until the image exists, so a failed Create leaves the tree as it was.
    if (!image->Create(*this, item)) return;
    m_pDragImage = std::move(image);
    m_hDragItem = item;
    m_bDragging = true;
    // The tick count restarts so that the autoscroll pacing, which depends on it, begins afresh
    // for each drag.
    m_nScrollTicks = 0;
    // Full screen, so the image can follow the cursor over the grid beside the tree.
    if (!m_pDragImage->BeginDrag(wxPoint(0, 0), this, true)) {
        // Without a begun drag the image is dropped and the flag cleared, and the scroll timer is
        // never started.
        m_pDragImage.reset();
        m_bDragging = false;
        return;
    }
    m_pDragImage->Move(event.GetPoint());
    m_pDragImage->Show();
    m_scrollTimer.Start(static_cast<int>(m_timings.autoScrollTick.count()));
}

void ModuleCatalogueTree::OnMouseMove(wxMouseEvent& event) {
    // Every move restarts the one-shot timer, so HoverTick runs only after the cursor rests for
    // hoverExpand; outside a drag HoverTick returns at once.
    m_hoverTimer.Start(static_cast<int>(m_timings.hoverExpand.count()), wxTIMER_ONE_SHOT);
    m_ptLast = event.GetPosition();
    if (!m_bDragging) {
        event.Skip();
        return;
    }
    // Hidden while the tree redraws the highlight, then moved and shown again, so no stale image
    // stays on screen.
    m_pDragImage->Hide();
    int flags = 0;
    const wxTreeItemId item = HitTest(m_ptLast, flags);
    // Only a hit on the item itself moves the highlight; over blank space the last highlight
    // stays.
    if (item.IsOk() && (flags & wxTREE_HITTEST_ONITEM)) SetDropHighlight(item);
    m_pDragImage->Move(m_ptLast);
    m_pDragImage->Show();
}

void ModuleCatalogueTree::OnTimer(wxTimerEvent& event) {
    if (event.GetId() == kHoverTimerId)
        HoverTick();
    else if (event.GetId() == kScrollTimerId)
        ScrollTick();
}

void ModuleCatalogueTree::HoverTick() {
    // Stopped so that a direct call also cancels a pending tick.
    m_hoverTimer.Stop();
    if (!m_bDragging) return;
    int flags = 0;
    const wxTreeItemId item = HitTest(m_ptLast, flags);
    if (!item.IsOk() || !(flags & wxTREE_HITTEST_ONITEM)) return;
    m_pDragImage->Hide();
    SelectItem(item);
    if (ItemHasChildren(item)) Expand(item);
    m_pDragImage->Show();
}

void ModuleCatalogueTree::ScrollTick() {
    if (!m_bDragging) return;
    ++m_nScrollTicks;
    // The cursor is read in screen coordinates because a timer event carries no point and the
    // cursor may be outside the tree; GetScreenRect gives the bounds in the same space.
    const wxPoint cursor = wxGetMousePosition();
    const wxRect client = GetScreenRect();
    const int top = client.GetTop();
    const int bottom = client.GetBottom();
    const AutoScroll direction = AutoScrollDirection(cursor.y, top, bottom);
    // Nothing scrolls when the cursor gives no direction or when AutoScrollActsOnTick skips this
    // tick number.
    if (direction == AutoScroll::None || !AutoScrollActsOnTick(m_nScrollTicks, cursor.y, top, bottom)) return;
    m_pDragImage->Hide();
    // Taken before scrolling, so scrolling up highlights the item that was at the top.
    const wxTreeItemId firstBefore = GetFirstVisibleItem();
    ScrollOneLine(direction == AutoScroll::Up ? -1 : +1);
    if (direction == AutoScroll::Up) {
        if (firstBefore.IsOk()) SetDropHighlight(firstBefore);
    } else {
        // The item that has just come into view at the bottom.
        wxTreeItemId last = GetFirstVisibleItem();
        // GetNextVisible stops at the bottom of the view, so the walk ends on the last visible
        // item.
        for (wxTreeItemId next = last.IsOk() ? GetNextVisible(last) : wxTreeItemId(); next.IsOk();
             next = GetNextVisible(next))
            last = next;
        if (last.IsOk()) SetDropHighlight(last);
    }
    m_pDragImage->Show();
}

void ModuleCatalogueTree::ScrollOneLine(int direction) {
    int ppuX = 0, ppuY = 0, x = 0, y = 0;
    GetScrollPixelsPerUnit(&ppuX, &ppuY);
    GetViewStart(&x, &y);
    int units = 1;
    const wxTreeItemId first = GetFirstVisibleItem();
    wxRect line;
    // With a 20-pixel line and 10 pixels per unit, one line is 2 units; without a unit size or a
    // visible item, 1 unit is used.
    if (ppuY > 0 && first.IsOk() && GetBoundingRect(first, line)) units = std::max(1, line.height / ppuY);
    // The view start is clamped at 0 so scrolling up never goes above the top.
    Scroll(x, std::max(0, y + direction * units));
}

void ModuleCatalogueTree::SetDropHighlight(const wxTreeItemId& item) {
    // The old highlight is cleared only if it differs, so highlighting the same item again leaves
    // it lit; an invalid item clears the highlight altogether.
    if (m_hDropHighlight.IsOk() && m_hDropHighlight != item) SetItemDropHighlight(m_hDropHighlight, false);
    m_hDropHighlight = item;
    if (item.IsOk()) SetItemDropHighlight(item, true);
}

void ModuleCatalogueTree::OnLButtonUp(wxMouseEvent& event) {
    if (!m_bDragging) {
        event.Skip();
        return;
    }
    // A module is added only when the button is released over the target.
    const bool drop = isOverDropTarget && isOverDropTarget(ClientToScreen(event.GetPosition()));
    const wxTreeItemId pressed = m_hPressedItem;
    // The drag ends before onDrop runs, so the callback finds the mouse released and no drag
    // running.
    EndDragging();
    if (drop && onDrop && pressed.IsOk()) onDrop(pressed);
}

void ModuleCatalogueTree::CancelDrag() {
    if (m_bDragging) EndDragging();
}

void ModuleCatalogueTree::OnCaptureLost(wxMouseCaptureLostEvent&) {
    // The window closed or another took the mouse: the drag ends without a drop, and the
    // mouse it no longer holds must not be released.
    if (m_bDragging) EndDragging(false);
}

void ModuleCatalogueTree::EndDragging(bool releaseMouse) {
    // The flag is cleared first, so any handler reached during the cleanup sees no drag.
    m_bDragging = false;
    m_scrollTimer.Stop();
    if (m_pDragImage) {
        m_pDragImage->Hide();
        if (releaseMouse) m_pDragImage->EndDrag();
        m_pDragImage.reset();
    }
    // Cleared through SetDropHighlight so the last highlighted item is drawn normally again.
    SetDropHighlight(wxTreeItemId());
    m_hDragItem = wxTreeItemId();
}
