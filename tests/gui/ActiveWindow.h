#pragma once

#include <string>

// The window that the window manager has made active, read over a display connection of
// its own: its X window (0 for none) and the title its title bar shows.
struct ActiveWindow {
    unsigned long id = 0;
    std::string title;

    static ActiveWindow Now();
};
