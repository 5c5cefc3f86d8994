#pragma once

#include "editor/NodeCopyPaste.h"

// Editing state that outlives one command: the copied node and whether the hint after the
// Command Parameters dialog is still wanted. A new project drops the copy; the hint stays
// off for the rest of the run once the user turned it off.
struct NodeEditState {
    NodeCopy copy;
    bool tipSuppressed = false;

    void StartProject() { copy = {}; }
};
