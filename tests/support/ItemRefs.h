#pragma once

#include "editor/TreeModel.h"

// Tree items by where they stand: the root, subnet `slot`, and the 1-based node or command
// `index` under it.
inline ItemRef RootItem() {
    return {ItemKind::Root, 0, 0};
}
inline ItemRef SubnetItem(int slot) {
    return {ItemKind::Subnet, slot, 0};
}
inline ItemRef NodeItem(int slot, int index) {
    return {ItemKind::Node, slot, index};
}
inline ItemRef CommandItem(int slot, int index) {
    return {ItemKind::Command, slot, index};
}
