#pragma once

#include <wx/gdicmn.h>

#include <chrono>

// Input faster than the program reads it, through the display server's test extension: the
// toolkit's input simulator cannot time its events. False when the display cannot be reached.

// Two left clicks at the screen point, the second pressed `gap` after the first was let go.
bool QuickDoubleClickAt(const wxPoint& screen, std::chrono::milliseconds gap);
// The left button pressed at the screen point, Alt+Down typed while it is held, then let go.
bool AltDownWhilePressedAt(const wxPoint& screen);
