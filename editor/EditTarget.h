#pragma once

#include "editor/GridRow.h"
#include "editor/TreeModel.h"

// The grid cell an in-place editor works on, held by value so that a tree
// rebuild can never leave it pointing at a deleted item.
struct EditTarget {
    ItemKind kind = ItemKind::Root;
    int slot = 0;   // SubnetSlot 0..3
    int index = 0;  // 1-based node or command index; 0 for roots and subnets
    int row = 0;
    int col = kValueCol;

    ItemRef Item() const { return {kind, slot, index}; }
    bool operator==(const EditTarget&) const = default;
};
