#pragma once

#include <wx/event.h>
#include <wx/weakref.h>
#include <wx/window.h>

#include <functional>
#include <vector>

class wxGrid;
class wxTreeCtrl;

// One control of a window's keyboard round.
struct KeyStop {
    wxWindow* window;
    std::function<void()> take;  // gives the control the keys; empty: it takes the focus itself
};

// Tab or Shift+Tab; with `ctrlToo`, Ctrl+Tab and Ctrl+Shift+Tab as well, which leave a control
// that takes Tab for itself in any GTK window.
bool IsRoundKey(const wxKeyEvent& event, bool ctrlToo);

// For windows whose controls keep Tab for themselves (a grid moves its cursor on it): moves the
// keys from the stop that holds them to the next (or previous) stop shown on screen and enabled.
// False when no stop holds the keys, so the key goes on to the toolkit.
bool MoveKeysAround(const std::vector<KeyStop>& stops, bool forward);

// A grid whose cursor shows whether it has the keys: a thick frame in the highlight colour while
// it has them, a thin grey one otherwise, so the user's place stays in sight either way.
void DrawGridCursorForKeys(wxGrid* grid);

// A grid that draws its cursor for the keys (above), on a cell in sight: when it takes them
// with its cursor scrolled away, the cursor moves to the first cell wholly in sight, keeping
// what the grid shows.
void ShowGridKeys(wxGrid* grid);

// Gives the tree the keys on an entry that shows them: with none chosen, its first entry.
void GiveTreeKeys(wxTreeCtrl* tree);

// Keeps the keys across a piece of work that shows a message or a question, or disables the
// control that holds them (GTK then leaves them nowhere): when it ends, they go back to that
// control, or to the one named with MoveTo. A control that cannot take them then (hidden,
// disabled, gone) hands them to the fallback.
class KeysKept {
public:
    explicit KeysKept(wxWindow* fallback = nullptr);
    ~KeysKept();
    KeysKept(const KeysKept&) = delete;
    KeysKept& operator=(const KeysKept&) = delete;

    void MoveTo(wxWindow* window) { m_holder = window; }

private:
    wxWeakRef<wxWindow> m_holder;
    wxWeakRef<wxWindow> m_fallback;
};
