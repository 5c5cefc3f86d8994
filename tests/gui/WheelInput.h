#pragma once

#include <wx/gdicmn.h>

// Real mouse wheel steps at a screen point, through the display server's test extension
// (the toolkit's input simulator has no wheel): positive steps scroll down, negative up.
// False when the display cannot be reached.
bool WheelAt(const wxPoint& screen, int steps);
