#include <gtest/gtest.h>

#include <ostream>

#include "platform/DockGeometry.h"

std::ostream& operator<<(std::ostream& out, const DockRect& r) {
    return out << "{" << r.x << ", " << r.y << ", " << r.width << ", " << r.height << "}";
}

namespace {

constexpr int kSash = 5;

struct LayoutCase {
    const char* name;
    DockRect area;
    DockSide side;
    int barSize;
    DockLimits limits;
    DockRect client, sash, bar;
};

TEST(DockGeometry, LaysOutTheClientTheDividerAndTheBar) {
    const DockLimits rows{80, 130};
    const DockLimits columns{200, 604};
    const LayoutCase cases[] = {
        {"bottom, as wanted",
         {0, 0, 1000, 600},
         DockSide::Bottom,
         240,
         rows,
         {0, 0, 1000, 355},
         {0, 355, 1000, 5},
         {0, 360, 1000, 240}},
        {"bottom, dragged up past the client's minimum",
         {0, 0, 1000, 600},
         DockSide::Bottom,
         1000,
         rows,
         {0, 0, 1000, 130},
         {0, 130, 1000, 5},
         {0, 135, 1000, 465}},
        {"bottom, dragged down past the bar's minimum",
         {0, 0, 1000, 600},
         DockSide::Bottom,
         10,
         rows,
         {0, 0, 1000, 515},
         {0, 515, 1000, 5},
         {0, 520, 1000, 80}},
        {"top, below a toolbar",
         {0, 50, 1000, 600},
         DockSide::Top,
         240,
         rows,
         {0, 295, 1000, 355},
         {0, 290, 1000, 5},
         {0, 50, 1000, 240}},
        {"left, narrowed for the client",
         {0, 0, 1000, 600},
         DockSide::Left,
         500,
         columns,
         {396, 0, 604, 600},
         {391, 0, 5, 600},
         {0, 0, 391, 600}},
        {"right, as wanted",
         {0, 0, 1000, 600},
         DockSide::Right,
         300,
         columns,
         {0, 0, 695, 600},
         {695, 0, 5, 600},
         {700, 0, 300, 600}},
        // Too small for both minimums: the bar keeps its own, the client takes what is left.
        {"bottom, area too small",
         {0, 0, 1000, 150},
         DockSide::Bottom,
         240,
         rows,
         {0, 0, 1000, 65},
         {0, 65, 1000, 5},
         {0, 70, 1000, 80}},
    };
    for (const LayoutCase& c : cases) {
        const DockedLayout layout = LayOutDocked(c.area, c.side, c.barSize, kSash, c.limits);
        EXPECT_EQ(layout.client, c.client) << c.name;
        EXPECT_EQ(layout.sash, c.sash) << c.name;
        EXPECT_EQ(layout.bar, c.bar) << c.name;
    }
}

TEST(DockGeometry, TheDividerDraggedGivesTheBarSize) {
    struct Case {
        DockRect area;
        DockSide side;
        DockPoint pointer;
        int grab;
        int barSize;
    };
    const Case cases[] = {
        {{0, 0, 1000, 600}, DockSide::Bottom, {500, 200}, 2, 397},
        {{0, 50, 1000, 600}, DockSide::Top, {500, 400}, 2, 348},
        {{0, 0, 1000, 600}, DockSide::Left, {300, 10}, 2, 298},
        {{0, 0, 1000, 600}, DockSide::Right, {600, 10}, 2, 397},
    };
    for (const Case& c : cases)
        EXPECT_EQ(BarSizeAtPointer(c.area, c.side, c.pointer, c.grab, kSash), c.barSize)
            << static_cast<int>(c.side);

    // Pressing the divider and letting go where it was pressed keeps the bar's size.
    const DockRect area{20, 30, 900, 500};
    for (DockSide side : {DockSide::Bottom, DockSide::Top, DockSide::Left, DockSide::Right}) {
        const DockedLayout layout = LayOutDocked(area, side, 200, kSash, {80, 130});
        const DockPoint pressed{layout.sash.x + 3, layout.sash.y + 3};
        EXPECT_EQ(BarSizeAtPointer(area, side, pressed, 3, kSash), 200) << static_cast<int>(side);
    }
}

// The edge a bar dragged to the pointer docks on.
std::optional<DockSide> NearestZone(const DockRect& frame, const DockRect& area, DockPoint pointer,
                                    int zone) {
    const std::vector<DockSide> zones = ZonesAt(frame, area, pointer, zone);
    if (zones.empty()) return std::nullopt;
    return zones.front();
}

TEST(DockGeometry, TheNearestZoneIsTheEdgeUnderThePointer) {
    // A 1440 x 800 frame whose client area lies between a toolbar and a status bar.
    const DockRect frame{0, 0, 1440, 800};
    const DockRect area{0, 100, 1440, 600};
    constexpr int kZone = 32;
    struct Case {
        DockPoint pointer;
        std::optional<DockSide> side;
    };
    const Case cases[] = {
        {{700, 690}, DockSide::Bottom}, {{700, 720}, DockSide::Bottom},  // over the status bar
        {{700, 668}, DockSide::Bottom}, {{700, 667}, std::nullopt},      // the zone's inner end
        {{700, 110}, DockSide::Top},    {{700, 50}, DockSide::Top},      // over the toolbar
        {{10, 400}, DockSide::Left},    {{1430, 400}, DockSide::Right},
        {{5, 695}, DockSide::Bottom},   {{9, 680}, DockSide::Left},  // corners: the nearer edge
        {{700, 400}, std::nullopt},     {{700, 850}, std::nullopt},  // the middle; off the frame
    };
    for (const Case& c : cases)
        EXPECT_EQ(NearestZone(frame, area, c.pointer, kZone), c.side) << c.pointer.x << ", " << c.pointer.y;
}

TEST(DockGeometry, ZonesAtListsEveryEdgeWhoseZoneHoldsThePointerNearestFirst) {
    const DockRect frame{0, 0, 1440, 800};
    const DockRect area{0, 100, 1440, 600};
    using Sides = std::vector<DockSide>;
    EXPECT_EQ(ZonesAt(frame, area, {5, 695}, 32), (Sides{DockSide::Bottom, DockSide::Left}));
    EXPECT_EQ(ZonesAt(frame, area, {1430, 105}, 32), (Sides{DockSide::Top, DockSide::Right}));
    EXPECT_EQ(ZonesAt(frame, area, {7, 400}, 32), (Sides{DockSide::Left}));
    EXPECT_EQ(ZonesAt(frame, area, {700, 400}, 32), Sides{});
}

// Pressed in the bottom-left corner of a bottom bar's gripper, then moved: an edge the press
// lay on docks only once the pointer has left its zone and come back.
TEST(DockGeometry, AGripperDragDocksOnItsOwnEdgeOnlyAfterLeavingIt) {
    GripperDrag drag({DockSide::Bottom, DockSide::Left});
    struct Step {
        std::vector<DockSide> zones;
        std::optional<DockSide> target;
    };
    const Step steps[] = {
        {{DockSide::Bottom, DockSide::Left}, std::nullopt},      // where it was pressed
        {{DockSide::Left}, std::nullopt},                        // straight up along the left edge
        {{DockSide::Bottom, DockSide::Left}, DockSide::Bottom},  // back down: the bottom counts again
        {{}, std::nullopt},                                      // the middle: it would float
        {{DockSide::Left}, DockSide::Left},                      // back to the left edge
        {{DockSide::Top}, DockSide::Top},                        // an edge it never lay on
    };
    int n = 0;
    for (const Step& step : steps) EXPECT_EQ(drag.Target(step.zones), step.target) << "step " << n++;
}

}  // namespace
