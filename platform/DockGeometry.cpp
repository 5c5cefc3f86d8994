/*
 * Pure geometry for a docked bar. FitBarSize clamps a wanted thickness, and LayOutDocked uses it
 * to cut an area into client, divider and bar along one axis. BarSizeAtPointer turns a divider
 * drag into the wanted thickness for the next layout. ZonesAt and GripperDrag decide where a
 * dragged bar docks. Nothing is kept between calls except the waiting sides of a GripperDrag.
 */
#include "platform/DockGeometry.h"

#include <algorithm>
#include <utility>

bool IsHorizontal(DockSide side) {
    return side == DockSide::Bottom || side == DockSide::Top;
}

int FitBarSize(int wanted, int areaLength, int sashSize, DockLimits limits) {
    // The bar's minimum is applied last, so it wins when both minimums cannot fit: length 400,
    // sash 4 and clientMin 100 cap the bar at 296, but with barMin 350 the result is 350.
    const int most = areaLength - sashSize - limits.clientMin;
    return std::max(std::min(wanted, most), limits.barMin);
}

DockedLayout LayOutDocked(const DockRect& area, DockSide side, int barSize, int sashSize, DockLimits limits) {
    const int length = IsHorizontal(side) ? area.height : area.width;
    const int bar = FitBarSize(barSize, length, sashSize, limits);
    // When the bar fills the area, the client gets 0 and the divider shrinks to what is left, so
    // neither gets a negative size. Bottom with height 400, bar 100 and sash 4: client 0–296, sash
    // 296–300, bar 300–400.
    const int client = std::max(length - bar - sashSize, 0);
    const int sash = std::min(sashSize, std::max(length - bar, 0));
    DockedLayout layout;
    switch (side) {
        case DockSide::Bottom:
            layout.client = {area.x, area.y, area.width, client};
            layout.sash = {area.x, area.y + client, area.width, sash};
            layout.bar = {area.x, area.Bottom() - bar, area.width, bar};
            break;
        case DockSide::Top:
            layout.bar = {area.x, area.y, area.width, bar};
            layout.sash = {area.x, area.y + bar, area.width, sash};
            layout.client = {area.x, area.Bottom() - client, area.width, client};
            break;
        case DockSide::Left:
            layout.bar = {area.x, area.y, bar, area.height};
            layout.sash = {area.x + bar, area.y, sash, area.height};
            layout.client = {area.Right() - client, area.y, client, area.height};
            break;
        case DockSide::Right:
            layout.client = {area.x, area.y, client, area.height};
            layout.sash = {area.x + client, area.y, sash, area.height};
            layout.bar = {area.Right() - bar, area.y, bar, area.height};
            break;
    }
    return layout;
}

int BarSizeAtPointer(const DockRect& area, DockSide side, DockPoint pointer, int grab, int sashSize) {
    switch (side) {
        case DockSide::Bottom:
            // The divider's top follows the pointer less the grab, and the bar starts sashSize
            // below it: bottom 400, pointer 310, grab 2, sash 4 gives 400 - 312 = 88.
            return area.Bottom() - (pointer.y - grab + sashSize);
        case DockSide::Top:
            // On the top side the bar ends where the divider begins, so the sash size does not
            // enter.
            return pointer.y - grab - area.y;
        case DockSide::Left:
            return pointer.x - grab - area.x;
        case DockSide::Right:
            return area.Right() - (pointer.x - grab + sashSize);
    }
    return 0;
}

std::vector<DockSide> ZonesAt(const DockRect& frame, const DockRect& area, DockPoint pointer, int zone) {
    if (!frame.Contains(pointer)) return {};
    // How far inside each edge the pointer lies (negative between the edge and the border).
    std::vector<std::pair<int, DockSide>> depths = {{area.Bottom() - 1 - pointer.y, DockSide::Bottom},
                                                    {pointer.y - area.y, DockSide::Top},
                                                    {pointer.x - area.x, DockSide::Left},
                                                    {area.Right() - 1 - pointer.x, DockSide::Right}};
    // A stable sort keeps the order Bottom, Top, Left, Right for equal depths, so a tie in a
    // corner always resolves the same way.
    std::stable_sort(depths.begin(), depths.end(),
                     [](const auto& a, const auto& b) { return a.first < b.first; });
    std::vector<DockSide> zones;
    // Negative depths pass this test too, which stretches each zone from inside the edge out to
    // the frame border.
    for (const auto& [depth, side] : depths)
        if (depth < zone) zones.push_back(side);
    return zones;
}

std::optional<DockSide> GripperDrag::Target(const std::vector<DockSide>& zones) {
    const auto in = [](const std::vector<DockSide>& sides, DockSide side) {
        return std::find(sides.begin(), sides.end(), side) != sides.end();
    };
    // A pressed side leaves the waiting list for good once the pointer is outside its zone, so
    // re-entering that zone later makes it a target.
    std::erase_if(m_waiting, [&](DockSide side) { return !in(zones, side); });
    // The nearest zone that is not still waiting wins; if only waiting zones hold the pointer, the
    // result is none and the bar floats.
    for (DockSide side : zones)
        if (!in(m_waiting, side)) return side;
    return std::nullopt;
}
