#include "WheelInput.h"

#include <memory>

// After the wx headers: Xlib defines macros such as None and Status.
#include <X11/Xlib.h>
#include <X11/extensions/XTest.h>

namespace {

struct DisplayCloser {
    void operator()(Display* display) const { XCloseDisplay(display); }
};

// X's wheel: button 4 is one step up, button 5 one step down.
constexpr unsigned kWheelUp = 4;
constexpr unsigned kWheelDown = 5;

}  // namespace

bool WheelAt(const wxPoint& screen, int steps) {
    std::unique_ptr<Display, DisplayCloser> display(XOpenDisplay(nullptr));
    if (!display) return false;
    // The move and the steps on one connection, so the server takes them in this order.
    XTestFakeMotionEvent(display.get(), -1, screen.x, screen.y, CurrentTime);
    const unsigned button = steps > 0 ? kWheelDown : kWheelUp;
    for (int i = 0; i < (steps > 0 ? steps : -steps); ++i) {
        XTestFakeButtonEvent(display.get(), button, True, CurrentTime);
        XTestFakeButtonEvent(display.get(), button, False, CurrentTime);
    }
    XSync(display.get(), False);
    return true;
}
