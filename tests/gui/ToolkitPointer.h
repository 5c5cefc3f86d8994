#pragma once

class wxWindow;

// Whether GTK itself would hand a press at the pointer's place to `window`. GTK keeps input
// areas wx does not know of (the grid's overlay scroll bar takes a strip along its right
// edge while the pointer is near), so a point wx finds free can still go elsewhere.
bool PointerReachesWindow(const wxWindow* window);
