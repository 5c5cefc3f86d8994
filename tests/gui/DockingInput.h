#pragma once

#include <wx/gdicmn.h>

#include <optional>

#include "platform/DockGeometry.h"

class DockingBar;
class RealInput;
class wxFrame;

// Where the user takes hold of a docking bar, as screen points.
wxPoint GripperPoint(const DockingBar& bar);
wxPoint DockedCloseButtonPoint(const DockingBar& bar);
wxPoint SashPoint(const DockingBar& bar);
// The screen rectangle of a frame's client area.
wxRect ClientScreenRect(const wxFrame* frame);
// A point in the docking zone of one edge of the frame's client area, in its middle.
wxPoint EdgePoint(const wxFrame* frame, DockSide side);

// Moves the pointer from `from` to `to` in steps, the buttons as they are.
void Glide(RealInput& input, const wxPoint& from, const wxPoint& to);
// Drags the docked bar by its gripper out into the client area and then into the docking
// zone of the frame's `side` (an edge the gripper lies on counts only after leaving it), and
// lets go once the hint shows there; false when it did not dock there.
bool DockByGripper(RealInput& input, DockingBar& bar, const wxFrame* frame, DockSide side);
// Drags the floating bar by its title into the docking zone of the frame's `side` and lets
// go once the hint shows there; false when it did not dock there.
bool DockByTitle(RealInput& input, DockingBar& bar, const wxFrame* frame, DockSide side);

// The floating window on screen with the window manager's frame around it.
bool FloatingOnScreen(const DockingBar& bar);
// The floating window's title bar; nothing when the window manager gave it none.
std::optional<wxPoint> FloatingTitlePoint(const DockingBar& bar);
// The floating window's close box, at the right end of its title bar.
std::optional<wxPoint> FloatingCloseBoxPoint(const DockingBar& bar);
