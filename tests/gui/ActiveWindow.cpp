/*
 * Asks the X server which window its window manager reports as active, opening a fresh display
 * connection for each query and closing it after. The id comes from the root window's
 * active-window property, and the title comes from the window's UTF-8 name, or else its older
 * Latin name.
 */
#include "ActiveWindow.h"

#include <cstring>
#include <memory>

// After the wx headers: Xlib defines macros such as None and Status.
#include <X11/Xatom.h>
#include <X11/Xlib.h>

namespace {

struct DisplayCloser {
    // Lets the unique_ptr close the display on every return path.
    void operator()(Display* display) const { XCloseDisplay(display); }
};

// The bytes of a window property of the given type; empty when it is missing.
std::string Property(Display* display, Window window, const char* name, Atom type) {
    Atom actual = 0;
    int format = 0;
    unsigned long count = 0, after = 0;
    unsigned char* data = nullptr;
    const Atom property = XInternAtom(display, name, False);
    // A failed request or no data gives an empty string, which callers treat as a missing
    // property.
    if (XGetWindowProperty(display, window, property, 0, 1024, False, type, &actual, &format, &count, &after,
                           &data) != Success ||
        !data)
        return {};
    std::string bytes;
    if (actual == type && format == 8) bytes.assign(reinterpret_cast<const char*>(data), count);
    // Xlib hands 32-bit items over as longs, so the first item is copied as one long.
    if (actual == type && format == 32 && count > 0)
        bytes.assign(reinterpret_cast<const char*>(data), sizeof(long));
    XFree(data);
    return bytes;
}

}  // namespace

ActiveWindow ActiveWindow::Now() {
    const std::unique_ptr<Display, DisplayCloser> display(XOpenDisplay(nullptr));
    if (!display) return {};
    ActiveWindow active;
    const std::string id =
        Property(display.get(), DefaultRootWindow(display.get()), "_NET_ACTIVE_WINDOW", XA_WINDOW);
    // Any other size means the property is missing or of another type; an id of 0 means no window
    // is active, so both return an empty result.
    if (id.size() != sizeof(long)) return {};
    std::memcpy(&active.id, id.data(), sizeof active.id);
    if (active.id == 0) return {};
    active.title =
        Property(display.get(), active.id, "_NET_WM_NAME", XInternAtom(display.get(), "UTF8_STRING", False));
    if (active.title.empty()) active.title = Property(display.get(), active.id, "WM_NAME", XA_STRING);
    return active;
}
