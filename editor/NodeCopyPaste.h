#pragma once

#include <string>

#include "editor/EditContext.h"

// The node that Copy Node remembered: its subnet and its full address at the time of the copy.
struct NodeCopy {
    bool held = false;
    int slot = -1;
    std::string address;

    bool operator==(const NodeCopy&) const = default;
};

// Remembers the node of a node item; any other item drops a copy held before.
NodeCopy CopyNode(const Project& project, const ItemRef& item);

// Adds a node to the target as Add Node does and gives it copies of the commands of the copied
// node's subnet whose slave address is the copied address. Each source command is copied once,
// in table order, until the target's command limit; then the index values are numbered afresh.
EditOutcome PasteNode(EditContext& edit, const ItemRef& target, const NodeCopy& copy);
