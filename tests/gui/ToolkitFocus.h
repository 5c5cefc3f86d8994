#pragma once

class wxWindow;

// The program's window whose toolkit widget holds the keyboard in the active window. wx does
// not report every focus the toolkit gives: Tab into a choice or a combo box puts it on an
// inner widget that wx knows nothing of, and wxWindow::FindFocus then gives none.
wxWindow* ToolkitFocusWindow();

// The toolkit widget that holds the keyboard in the active window, to tell apart the stops
// inside one control (a combo box's field and its button); none when no window is active.
const void* ToolkitFocusWidget();
