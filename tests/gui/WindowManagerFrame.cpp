/*
 * Reads what the window manager placed around a wx top-level window straight from the X properties
 * of its GDK window. ReadLongs pulls one property of 32-bit items and ReadName the window's name,
 * both over the display GDK already holds. ReadWindowManagerFrame combines the frame extents, the
 * Motif decoration hints and the name. TitleBarPoint builds on it to aim into the title bar. Under
 * any other GDK backend, or before the window has a GDK window, both give nothing.
 */
#include "WindowManagerFrame.h"

#include <gdk/gdk.h>
#include <gdk/gdkx.h>
#include <gtk/gtk.h>
#include <wx/toplevel.h>

#include <memory>
#include <vector>

// After the wx and GTK headers: Xlib defines macros such as None and Status.
#include <X11/Xatom.h>
#include <X11/Xlib.h>

namespace {

struct XFreeDeleter {
    void operator()(unsigned char* data) const { XFree(data); }
};

// A window property of 32-bit items (longs in Xlib's hands).
std::vector<long> ReadLongs(Display* display, Window window, const char* name, Atom type) {
    Atom actualType = 0;
    int format = 0;
    unsigned long count = 0, after = 0;
    unsigned char* raw = nullptr;
    // With only-if-exists set, an atom that no client ever created comes back as 0 and is not
    // created, so an unset property reads as empty.
    const Atom property = XInternAtom(display, name, True);
    if (property == 0 || XGetWindowProperty(display, window, property, 0, 32, False, type, &actualType,
                                            &format, &count, &after, &raw) != Success)
        return {};
    // Owned before the format check so that XFree runs on every return after a successful read.
    std::unique_ptr<unsigned char, XFreeDeleter> data(raw);
    if (!raw || format != 32) return {};
    // Xlib hands format-32 items back as longs even where long is wider than 32 bits, so they are
    // read as long.
    const auto* items = reinterpret_cast<const long*>(raw);
    return std::vector<long>(items, items + count);
}

std::string ReadName(Display* display, Window window) {
    char* name = nullptr;
    if (!XFetchName(display, window, &name) || !name) return {};
    std::string text(name);
    XFree(name);
    return text;
}

}  // namespace

std::optional<WindowManagerFrame> ReadWindowManagerFrame(const wxTopLevelWindow* window) {
    GdkWindow* gdkWindow = window ? gtk_widget_get_window(window->GetHandle()) : nullptr;
    if (!gdkWindow || !GDK_IS_X11_WINDOW(gdkWindow)) return std::nullopt;
    Display* display = GDK_WINDOW_XDISPLAY(gdkWindow);
    const Window xid = GDK_WINDOW_XID(gdkWindow);
    const std::vector<long> extents = ReadLongs(display, xid, "_NET_FRAME_EXTENTS", XA_CARDINAL);
    // The four items are left, right, top and bottom; a window manager that has not set them yet
    // gives nothing rather than a zero frame.
    if (extents.size() != 4) return std::nullopt;
    WindowManagerFrame frame;
    frame.left = static_cast<int>(extents[0]);
    frame.right = static_cast<int>(extents[1]);
    frame.top = static_cast<int>(extents[2]);
    frame.bottom = static_cast<int>(extents[3]);
    // Motif hints: flags, functions, decorations, ...; decorations count when flag 2 is set.
    const Atom motif = XInternAtom(display, "_MOTIF_WM_HINTS", True);
    const std::vector<long> hints = ReadLongs(display, xid, "_MOTIF_WM_HINTS", motif);
    // Fewer than three items, or no hints at all, count as decorated.
    frame.undecorated = hints.size() >= 3 && (hints[0] & 2) && hints[2] == 0;
    frame.name = ReadName(display, xid);
    return frame;
}

std::optional<wxPoint> TitleBarPoint(const wxTopLevelWindow* window, int fromLeft) {
    const std::optional<WindowManagerFrame> frame = ReadWindowManagerFrame(window);
    // A top extent of zero or less leaves no title bar to aim at.
    if (!frame || frame->top <= 0) return std::nullopt;
    const wxPoint client = window->ClientToScreen(wxPoint(0, 0));
    // Halfway up the top extent: a client area at y 100 under a 30-pixel title bar gives y 85.
    return wxPoint(client.x + fromLeft, client.y - frame->top / 2);
}
