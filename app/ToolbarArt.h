#pragma once

#include <wx/bitmap.h>

inline constexpr int kToolbarImageCount = 14;
inline constexpr int kToolbarImageSize = 32;

// The 32 x 32 image of toolbar button `index` (0 = New ... 13 = Set IP), drawn
// here so the program needs no image files for its toolbar.
wxBitmap ToolbarImage(int index);
