/*
 * Sends mouse and key input straight to the X server through the XTest extension, so a test
 * decides when each event arrives. Each public function opens its own display connection, which
 * DisplayCloser closes on every return path. It moves the pointer to the screen point, fakes the
 * presses and releases in order, and waits with XSync until the server has handled them.
 */
#include "QuickInput.h"

#include <memory>
#include <thread>

// After the wx headers: Xlib defines macros such as None and Status.
#include <X11/Xlib.h>
#include <X11/extensions/XTest.h>
#include <X11/keysym.h>

namespace {

struct DisplayCloser {
    void operator()(Display* display) const { XCloseDisplay(display); }
};
using DisplayPtr = std::unique_ptr<Display, DisplayCloser>;

constexpr unsigned kLeftButton = 1;

// Fakes a left-button press or release, stamped with the server's time when the server handles it.
void Button(Display* display, bool down) {
    XTestFakeButtonEvent(display, kLeftButton, down ? True : False, CurrentTime);
}

void Key(Display* display, KeySym key, bool down) {
    XTestFakeKeyEvent(display, XKeysymToKeycode(display, key), down ? True : False, CurrentTime);
}

}  // namespace

bool QuickDoubleClickAt(const wxPoint& screen, std::chrono::milliseconds gap) {
    DisplayPtr display(XOpenDisplay(nullptr));
    if (!display) return false;
    // A screen number of -1 tells XTest to use the current screen.
    XTestFakeMotionEvent(display.get(), -1, screen.x, screen.y, CurrentTime);
    Button(display.get(), true);
    Button(display.get(), false);
    // The first click is flushed before the sleep so it reaches the server now; left buffered,
    // both clicks would arrive together and the gap would vanish.
    XFlush(display.get());
    std::this_thread::sleep_for(gap);
    Button(display.get(), true);
    Button(display.get(), false);
    // XSync waits for the server to handle every event before the connection closes.
    XSync(display.get(), False);
    return true;
}

bool AltDownWhilePressedAt(const wxPoint& screen) {
    DisplayPtr display(XOpenDisplay(nullptr));
    if (!display) return false;
    XTestFakeMotionEvent(display.get(), -1, screen.x, screen.y, CurrentTime);
    Button(display.get(), true);
    // Alt and Down go down while the button is still held, then come up in reverse order before
    // the button is released.
    Key(display.get(), XK_Alt_L, true);
    Key(display.get(), XK_Down, true);
    Key(display.get(), XK_Down, false);
    Key(display.get(), XK_Alt_L, false);
    Button(display.get(), false);
    XSync(display.get(), False);
    return true;
}
