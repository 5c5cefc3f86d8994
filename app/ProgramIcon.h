#pragma once

#include <wx/iconbndl.h>

// The program's icon in the sizes the desktop asks for (title bar, task switcher), drawn
// here so the program needs no image files for it.
wxIconBundle ProgramIcons();
