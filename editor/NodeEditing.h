#pragma once

#include "editor/EditContext.h"

// Adds a node to the target's subnet (the target is a subnet item or one of its nodes),
// with the smallest free address from 1 and the name "Node-" and that address. Refusals
// show their message and change nothing. The commands keep their index values.
EditOutcome AddNode(EditContext& edit, const ItemRef& target);

// Deletes a node item's node together with its commands; later nodes and their commands move
// up one place.
EditOutcome DeleteNode(EditContext& edit, const ItemRef& target);

// The node of a node item, or nullptr when the item names no node in use.
const NODE* NodeOf(const Project& project, const ItemRef& item);
