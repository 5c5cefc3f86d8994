#pragma once

#include <chrono>

// Timings and distances of dragging a catalogue entry onto the module grid.
struct ModuleDragTimings {
    // A drag that begins sooner after the button press is a shaky click, not a drag.
    std::chrono::milliseconds dragStartDelay{60};
    // Resting over a catalogue item this long during a drag expands it.
    std::chrono::milliseconds hoverExpand{800};
    // Period of the auto-scroll check while dragging.
    std::chrono::milliseconds autoScrollTick{40};
};

// Auto-scroll starts within this many pixels of the tree's top or bottom edge.
inline constexpr int kAutoScrollMarginPx = 10;
// Each further step of this many pixels beyond the margin scrolls faster.
inline constexpr int kAutoScrollStepPx = 20;
// At the slowest the tree scrolls on every sixth tick.
inline constexpr int kAutoScrollSlowestTicks = 6;

enum class AutoScroll { None, Up, Down };

// Where the cursor (y, screen) asks the tree (top..bottom, screen) to scroll, and
// whether tick number `tick` does it: the farther out, the more ticks scroll.
AutoScroll AutoScrollDirection(int y, int top, int bottom);
bool AutoScrollActsOnTick(int tick, int y, int top, int bottom);
