#pragma once

#include "editor/NodeCopyPaste.h"
#include "editor/TreeModel.h"
#include "model/Project.h"

// Which node and command operations the Edit menu, the toolbar and the tree's context menu
// offer for the selected item. The context entries follow the rules of a right-click on the
// item, the Edit menu and toolbar those of selecting it.
struct EditEnabling {
    bool showContextMenu = false;
    bool contextAddNode = false;
    bool contextDeleteNode = false;
    bool contextAddCommand = false;
    bool contextDeleteCommand = false;
    bool copyNode = false;
    bool pasteNode = false;
    bool menuAddNode = false;
    bool menuDeleteNode = false;
    bool menuAddCommand = false;
    bool menuDeleteCommand = false;

    bool operator==(const EditEnabling&) const = default;
};

EditEnabling EnablingFor(const Project& project, const ItemRef& selected, const NodeCopy& copy);
