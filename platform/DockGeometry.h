#pragma once

#include <optional>
#include <vector>

// Where a docking bar and the window beside it go in a frame's client area, and where a
// dragged bar would dock. Pixels; rectangles in one coordinate system per call.

enum class DockSide { Bottom, Top, Left, Right };

struct DockPoint {
    int x = 0;
    int y = 0;
};

struct DockRect {
    int x = 0;
    int y = 0;
    int width = 0;
    int height = 0;

    int Right() const { return x + width; }
    int Bottom() const { return y + height; }
    bool Contains(DockPoint p) const { return p.x >= x && p.x < Right() && p.y >= y && p.y < Bottom(); }
    bool operator==(const DockRect&) const = default;
};

// A bar along the top or bottom edge is horizontal: the divider moves up and down.
bool IsHorizontal(DockSide side);

// The least the bar and the window beside it keep across the divider (heights for a
// horizontal bar, widths for a vertical one).
struct DockLimits {
    int barMin = 0;
    int clientMin = 0;
};

struct DockedLayout {
    DockRect client;
    DockRect sash;
    DockRect bar;
};

// The bar's thickness across the divider: the size wanted, as far as the window beside it
// keeps its minimum; never below the bar's own minimum.
int FitBarSize(int wanted, int areaLength, int sashSize, DockLimits limits);

// The client window, the divider and the bar in `area` with the bar on `side`.
DockedLayout LayOutDocked(const DockRect& area, DockSide side, int barSize, int sashSize, DockLimits limits);

// The bar's size wanted when the divider, pressed `grab` pixels below or right of its top or
// left edge, is dragged to `pointer`.
int BarSizeAtPointer(const DockRect& area, DockSide side, DockPoint pointer, int grab, int sashSize);

// The edges of the client area whose docking zone holds the pointer, nearest first: a zone
// runs `zone` pixels inside its edge and out to the frame's outer border (toolbar, status
// bar). None outside the frame or deeper inside.
std::vector<DockSide> ZonesAt(const DockRect& frame, const DockRect& area, DockPoint pointer, int zone);

// A docked bar dragged by its gripper. The gripper lies on an edge itself (a bottom bar's
// runs down the left end), so an edge whose zone held the press counts only once the
// pointer has left that zone: dragging straight up from the gripper floats the bar.
class GripperDrag {
public:
    explicit GripperDrag(std::vector<DockSide> pressedIn) : m_waiting(std::move(pressedIn)) {}
    // Where the bar docks with the pointer in these zones (nearest first); none: it floats.
    std::optional<DockSide> Target(const std::vector<DockSide>& zones);

private:
    std::vector<DockSide> m_waiting;
};
