#pragma once

#include <wx/gdicmn.h>

#include <optional>
#include <string>

class wxTopLevelWindow;

// What the window manager put around a top-level window, read from the display server:
// the frame's thickness on each side (its title bar is the top), and whether the window
// asked for no decorations.
struct WindowManagerFrame {
    int left = 0;
    int right = 0;
    int top = 0;
    int bottom = 0;
    bool undecorated = false;
    std::string name;  // WM_NAME
};

// Nothing when the display cannot be reached or the window is not mapped yet.
std::optional<WindowManagerFrame> ReadWindowManagerFrame(const wxTopLevelWindow* window);

// A screen point on the window manager's title bar of `window`, `fromLeft` pixels right of
// the client area's left edge.
std::optional<wxPoint> TitleBarPoint(const wxTopLevelWindow* window, int fromLeft);
