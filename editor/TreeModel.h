#pragma once

#include <string>
#include <vector>

#include "model/Project.h"

// What a project tree item stands for. The values match the editor's item kinds
// (1 root, 2 subnet, 3 node, 4 command).
enum class ItemKind : int { Root = 1, Subnet = 2, Node = 3, Command = 4 };

// The item data of a tree item; the label is for display only.
struct ItemRef {
    ItemKind kind = ItemKind::Root;
    int slot = 0;   // the subnet slot (0 for the Ethernet or field-bus root)
    int index = 0;  // 1-based node or command index; 0 for roots and subnets
    bool operator==(const ItemRef&) const = default;
};

struct TreeItem {
    std::string label;
    ItemRef ref;
    bool expanded = false;
    std::vector<TreeItem> children;
};

// The root items of the current bus type, gateway model and port layout, without children.
std::vector<TreeItem> BuildTreeRoots(const ProjectState& state);

// The whole tree from the model: roots, then nodes and commands of the subnets that
// show children. Commands without a known function code or owning node are left out.
std::vector<TreeItem> BuildTree(const Project& project);

// The label of an item as the tree shows it: a node's name, a command's function name
// or "Command-" and its number; empty for an item outside the model.
std::string ItemLabel(const Project& project, const ItemRef& item);

// Whether the subnet of `slot` shows its nodes and commands in the tree.
bool SubnetShowsChildren(const Project& project, int slot);

// Rewrites every command's index value: per subnet, counting in node order the
// commands whose slave address is the node's address.
void RenumberCommands(Project& project);
