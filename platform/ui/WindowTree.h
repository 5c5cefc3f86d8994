#pragma once

#include <wx/window.h>

// Whether `window` is `container` or lies inside it.
inline bool IsWithin(const wxWindow* window, const wxWindow* container) {
    for (; window; window = window->GetParent())
        if (window == container) return true;
    return false;
}
