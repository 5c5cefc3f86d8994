/*
 * Adds and deletes the nodes of a subnet slot and finds the node an item names. Nodes sit at the
 * front of the fixed m_node array, and m_nNodeCount counts the ones in use; each command points at
 * its node through the 1-based m_nNodeIndex. AddNode appends a node at the end, but only after the
 * two-subnet limits and the per-subnet limit pass. DeleteNode first removes the node's commands,
 * then renumbers the remaining commands and finally closes the gap in the node array. Both set
 * ConfigModified only when they change something.
 */
#include "editor/NodeEditing.h"

#include <set>

#include "editor/SubnetRules.h"
#include "model/NumberText.h"
#include "res/StringTable.h"
#include "res/ViewText.h"

namespace {

// True for subnet and node items whose slot lies from 0 to kSlotCount-1; AddNode accepts either
// kind as the place to add.
bool IsSubnetOrNode(const ItemRef& item) {
    return (item.kind == ItemKind::Subnet || item.kind == ItemKind::Node) && item.slot >= 0 &&
           item.slot < kSlotCount;
}

std::string Rs232Message(const ProjectState& state) {
    return Rs232Slot(state) == 1 ? "Subnet 1-RS232 can only add one node"
                                 : "Subnet 2-RS232 can only add one node";
}

// The two-subnet model's limits, in the order the messages take precedence.
bool RefusedByTwoSubnetRules(EditContext& edit, const ItemRef& target) {
    const Project& project = edit.project;
    // Other models, and slots other than 1 and 2, pass untouched. On the RS232 slot a node item as
    // target is refused outright, and a subnet item only once that subnet holds kMaxRs232Nodes.
    // The RS232 refusal is checked before the TwoSubnetNodesFull limit.
    if (!IsTwoSubnetModel(project.m_State) || target.slot < 1 || target.slot > 2) return false;
    const int rs232 = Rs232Slot(project.m_State);
    if (target.slot == rs232 &&
        (target.kind == ItemKind::Node || project.m_Config[rs232].NodesInUse() >= kMaxRs232Nodes)) {
        edit.prompt.MessageText(Rs232Message(project.m_State));
        return true;
    }
    if (TwoSubnetNodesFull(project)) {
        edit.prompt.MessageText(
            "The maximum number of nodes in Subnt 1-RS232 and Subnet 2-RS485 is 4. Please delete extra nodes "
            "and download again!");
        return true;
    }
    return false;
}

int SmallestFreeAddress(const CONFIG& config) {
    std::set<std::int64_t> used;
    // Addresses are parsed as decimals, so nodes at 1, 2 and 4 leave 3 as the result; an empty
    // subnet gives 1.
    for (int i = 0; i < config.NodesInUse(); ++i) used.insert(ParseDecimal(config.m_node[i].m_strAddress));
    int address = 1;
    while (used.count(address)) ++address;
    return address;
}

}  // namespace

const NODE* NodeOf(const Project& project, const ItemRef& item) {
    if (item.kind != ItemKind::Node || item.slot < 0 || item.slot >= kSlotCount) return nullptr;
    const CONFIG& config = project.m_Config[item.slot];
    // item.index is 1-based, so index 1 names m_node[0].
    if (item.index < 1 || item.index > config.NodesInUse()) return nullptr;
    return &config.m_node[item.index - 1];
}

EditOutcome AddNode(EditContext& edit, const ItemRef& target) {
    // Only subnets that show their nodes take new ones.
    if (!IsSubnetOrNode(target) || !SubnetShowsChildren(edit.project, target.slot)) return {};
    if (RefusedByTwoSubnetRules(edit, target)) return {};
    CONFIG& config = edit.project.m_Config[target.slot];
    const int count = config.NodesInUse();
    if (count >= kMaxNodesPerSubnet) {
        edit.prompt.MessageText("The number of nodes overflow!");
        return {};
    }
    const std::string address = FormatDecimal(SmallestFreeAddress(config));
    config.m_node[count].m_strAddress = address;
    config.m_node[count].m_strName = LoadString(ViewText::NodePrefix) + address;
    config.m_nNodeCount = count + 1;
    edit.project.m_State.ConfigModified = true;
    return EditOutcome::Branch(target);
}

EditOutcome DeleteNode(EditContext& edit, const ItemRef& target) {
    if (!NodeOf(edit.project, target)) return {};
    CONFIG& config = edit.project.m_Config[target.slot];
    const int node = target.index;

    // Each command of the node is removed by shifting the later ones down one place. i is not
    // advanced after a removal, and the table keeps its order.
    int commands = config.CommandsInUse();
    for (int i = 0; i < commands;) {
        if (config.m_command[i].m_nNodeIndex == node) {
            for (int k = i; k + 1 < commands; ++k) config.m_command[k] = config.m_command[k + 1];
            --commands;
        } else {
            ++i;
        }
    }
    config.m_nCommandCount = commands;
    // Commands of later nodes follow their node down one place: deleting node 2 of 3 turns node
    // index 3 into 2.
    for (int i = 0; i < commands; ++i)
        if (config.m_command[i].m_nNodeIndex > node) --config.m_command[i].m_nNodeIndex;

    const int nodes = config.NodesInUse() - 1;
    for (int p = node - 1; p < nodes; ++p) config.m_node[p] = config.m_node[p + 1];
    config.m_nNodeCount = nodes;
    edit.project.m_State.ConfigModified = true;
    return EditOutcome::WholeTree();
}
