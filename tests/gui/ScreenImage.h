#pragma once

#include <wx/gdicmn.h>
#include <wx/image.h>

// What the X server shows in `rect` (screen coordinates), read over a display
// connection of its own: reading through the toolkit's screen DC holds up the
// program's later drawing. An invalid image when the screen cannot be read.
wxImage ScreenImage(const wxRect& rect);
