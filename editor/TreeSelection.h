#pragma once

// What a project tree item stands for: its kind, its subnet slot and, for nodes and
// commands, the 1-based position of the record in that slot's table.
enum class TreeItemKind { None, FieldBus, Subnet, Node, Command };

struct TreeSelection {
    TreeItemKind kind = TreeItemKind::None;
    int slot = 0;
    int index = 0;

    bool operator==(const TreeSelection&) const = default;
};
