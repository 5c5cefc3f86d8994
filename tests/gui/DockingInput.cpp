/*
 * Works out the screen points where a test takes hold of a docking bar, such as its docked
 * gripper, close button and sash, or the floating window's title and close box, and drives real
 * pointer drags that dock the bar on a chosen edge. Docked points come from the panel's own
 * rectangles mapped to the screen. Floating points wait until the window manager has framed the
 * window, then read that frame's sizes. Each dock helper presses, glides in steps, waits for the
 * hint, releases, and then pumps until the bar reports the wanted side.
 */
#include "DockingInput.h"

#include <wx/frame.h>

#include "GuiDriver.h"
#include "WindowManagerFrame.h"
#include "platform/ui/DockHint.h"
#include "platform/ui/DockSash.h"
#include "platform/ui/DockedBarPanel.h"
#include "platform/ui/DockingBar.h"
#include "platform/ui/FloatingBarFrame.h"

namespace {

// Half a title bar's height in from the close box's end (openbox draws it there).
constexpr int kCloseBoxFromRight = 10;

}  // namespace

// In a horizontal bar the point is at the strip's middle across and halfway between the close
// button's bottom and the strip's bottom: with close bottom 14 and strip bottom 40, y is 27. A
// vertical bar uses the midpoint between the strip's left and the close button's left instead.
wxPoint GripperPoint(const DockingBar& bar) {
    DockedBarPanel* panel = bar.DockedPanel();
    ExpectOnScreen(panel);
    const wxRect strip = panel->GripperRect();
    const wxRect close = panel->CloseButtonRect();
    // On the grip lines, clear of the close button.
    const wxPoint at = IsHorizontal(bar.Side())
                           ? wxPoint(strip.x + strip.width / 2, (close.GetBottom() + strip.GetBottom()) / 2)
                           : wxPoint((strip.GetLeft() + close.GetLeft()) / 2, strip.y + strip.height / 2);
    return panel->ClientToScreen(at);
}

wxPoint DockedCloseButtonPoint(const DockingBar& bar) {
    DockedBarPanel* panel = bar.DockedPanel();
    ExpectOnScreen(panel);
    const wxRect close = panel->CloseButtonRect();
    return panel->ClientToScreen(close.GetPosition() + wxPoint(close.width / 2, close.height / 2));
}

wxPoint SashPoint(const DockingBar& bar) {
    return WindowPoint(bar.Sash());
}

// The client origin mapped to the screen gives the top-left and the client size gives the extent,
// so the rectangle leaves out the title bar and borders.
wxRect ClientScreenRect(const wxFrame* frame) {
    return wxRect(frame->ClientToScreen(wxPoint(0, 0)), frame->GetClientSize());
}

wxPoint EdgePoint(const wxFrame* frame, DockSide side) {
    const wxRect client = ClientScreenRect(frame);
    // A third of the DIP-scaled dock zone keeps the point well inside the zone; a 30-pixel zone
    // would put it 10 pixels in from the edge.
    const int inside = frame->FromDIP(DockingBar::kDockZone) / 3;
    const wxPoint middle(client.x + client.width / 2, client.y + client.height / 2);
    switch (side) {
        case DockSide::Bottom:
            return {middle.x, client.GetBottom() - inside};
        case DockSide::Top:
            return {middle.x, client.GetTop() + inside};
        case DockSide::Left:
            return {client.GetLeft() + inside, middle.y};
        case DockSide::Right:
            return {client.GetRight() - inside, middle.y};
    }
    // Reached only when `side` holds none of the four enumerators.
    return middle;
}

bool FloatingOnScreen(const DockingBar& bar) {
    FloatingBarFrame* window = bar.FloatingFrame();
    if (!bar.IsFloating() || !window || !OnScreen(window)) return false;
    // A top frame height above zero means the window manager has given the window a title bar; the
    // answer is whatever PumpUntil reports, so it is false if that never happens.
    return PumpUntil([&] {
        const std::optional<WindowManagerFrame> frame = ReadWindowManagerFrame(window);
        return frame && frame->top > 0;
    });
}

std::optional<wxPoint> FloatingTitlePoint(const DockingBar& bar) {
    if (!FloatingOnScreen(bar)) return std::nullopt;
    return TitleBarPoint(bar.FloatingFrame(), bar.FloatingFrame()->FromDIP(40));
}

std::optional<wxPoint> FloatingCloseBoxPoint(const DockingBar& bar) {
    if (!FloatingOnScreen(bar)) return std::nullopt;
    FloatingBarFrame* window = bar.FloatingFrame();
    const std::optional<WindowManagerFrame> frame = ReadWindowManagerFrame(window);
    const wxPoint client = window->ClientToScreen(wxPoint(0, 0));
    // Right end of the title bar less the close-box offset, at half the title height above the
    // client: a client at (100,200), 300 wide, with a right border of 2 and a top of 30 gives
    // (392,185).
    return wxPoint(client.x + window->GetClientSize().x + frame->right - kCloseBoxFromRight,
                   client.y - frame->top / 2);
}

void Glide(RealInput& input, const wxPoint& from, const wxPoint& to) {
    constexpr int kSteps = 8;
    // Multiplying before dividing keeps each step exact enough, and step 8 lands exactly on `to`:
    // from (0,0) to (80,16) the moves are (10,2), (20,4) and so on up to (80,16).
    for (int step = 1; step <= kSteps; ++step) input.Move(from + (to - from) * step / kSteps);
}

bool DockByGripper(RealInput& input, DockingBar& bar, const wxFrame* frame, DockSide side) {
    const wxPoint gripper = GripperPoint(bar);
    const wxRect client = ClientScreenRect(frame);
    const wxPoint middle(client.x + client.width / 2, client.y + client.height / 2);
    input.Press(gripper);
    // Going through the middle first takes the pointer off the edge the bar is docked on.
    Glide(input, gripper, middle);
    Glide(input, middle, EdgePoint(frame, side));
    PumpUntil([&] { return bar.Hint() && bar.Hint()->IsShown(); });
    input.Release();
    return PumpUntil([&] { return !bar.IsFloating() && bar.Side() == side; });
}

bool DockByTitle(RealInput& input, DockingBar& bar, const wxFrame* frame, DockSide side) {
    const std::optional<wxPoint> title = FloatingTitlePoint(bar);
    if (!title) return false;
    input.Press(*title);
    Glide(input, *title, EdgePoint(frame, side));
    // The window manager moves the window at its own pace: the hint shows once it has.
    PumpUntil([&] { return bar.Hint() && bar.Hint()->IsShown(); });
    input.Release();
    return PumpUntil([&] { return !bar.IsFloating() && bar.Side() == side; });
}
