/*
 * Turns the cursor's height against the tree's edges into an auto-scroll direction, and decides
 * for each timer tick whether that tick scrolls.
 */
#include "mapping/ModuleDragTimings.h"

AutoScroll AutoScrollDirection(int y, int top, int bottom) {
    if (y < top + kAutoScrollMarginPx) return AutoScroll::Up;
    if (y > bottom - kAutoScrollMarginPx) return AutoScroll::Down;
    return AutoScroll::None;
}

bool AutoScrollActsOnTick(int tick, int y, int top, int bottom) {
    int distance = 0;
    switch (AutoScrollDirection(y, top, bottom)) {
        case AutoScroll::Up:
            distance = (top - y + kAutoScrollMarginPx) / kAutoScrollStepPx;
            break;
        case AutoScroll::Down:
            distance = (y - (bottom - kAutoScrollMarginPx)) / kAutoScrollStepPx;
            break;
        case AutoScroll::None:
            return false;
    }
    // Worked example: 50 px above top gives (50+10)/20 = 3, so ticks 0, 3, 6… scroll. 5 px inside
    // the top gives 0, so every sixth tick scrolls. 110 px or more out scrolls on each tick.
    if (distance >= kAutoScrollSlowestTicks) return true;
    return tick % (kAutoScrollSlowestTicks - distance) == 0;
}
