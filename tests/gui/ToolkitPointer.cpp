/*
 * Compares the GDK window under the default seat's pointer with the window's drawing window; false
 * without a display or a window.
 */
#include "ToolkitPointer.h"

#include <gdk/gdk.h>
#include <wx/window.h>

bool PointerReachesWindow(const wxWindow* window) {
    GdkDisplay* display = gdk_display_get_default();
    if (!display || !window) return false;
    GdkDevice* pointer = gdk_seat_get_pointer(gdk_display_get_default_seat(display));
    GdkWindow* under = gdk_device_get_window_at_position(pointer, nullptr, nullptr);
    return under && under == window->GTKGetDrawingWindow();
}
