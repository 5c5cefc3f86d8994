#pragma once

// Kind of the tree item that a grid page belongs to.
enum class EditItemKind { EthernetRoot = 1, Subnet = 2, Node = 3, Command = 4 };

// The grid cell an in-place editor works on, held by value so that a tree
// rebuild can never leave it pointing at a deleted item.
struct EditTarget {
    EditItemKind kind = EditItemKind::EthernetRoot;
    int slot = 0;   // SubnetSlot 0..3
    int index = 0;  // 1-based node or command index; 0 for roots
    int row = 0;
    int col = 1;

    bool operator==(const EditTarget&) const = default;
};
