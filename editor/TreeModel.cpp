/*
 * Builds the tree for the project view from the project's state and subnet configs. BuildTreeRoots
 * picks the root and subnet items for the bus type. BuildTree then fills each subnet that
 * SubnetShowsChildren accepts, first with its nodes and then with commands hung under the matching
 * node. Each item carries a ref of kind, slot and index, so a click can lead back to the model.
 * RenumberCommands works the other way: it rewrites the command index texts in the project in node
 * order.
 */
#include "editor/TreeModel.h"

#include "editor/ViewTexts.h"
#include "model/GeneralCommand.h"
#include "model/NumberText.h"
#include "model/ValueText.h"
#include "res/StringTable.h"

namespace {

TreeItem Root(std::string label, ItemKind kind, int slot) {
    TreeItem item;
    item.label = std::move(label);
    // Roots and subnets use index 0; node and command items use 1-based positions.
    item.ref = {kind, slot, 0};
    return item;
}

// Any communication mode other than receiving-only counts as polling, an empty one included.
bool IsUserConfigPolling(const CONFIG& subnet) {
    return subnet.m_strProtocol == ValueText::UserConfig &&
           subnet.m_user.m_strCommMode != ValueText::ReceivingOnlyMode;
}

// The first child with that index is returned. It is null when the command's node index names no
// node, which is why such commands get no item.
TreeItem* FindNodeItem(TreeItem& subnetItem, int nodeIndex) {
    for (auto& child : subnetItem.children)
        if (child.ref.index == nodeIndex) return &child;
    return nullptr;
}

void AddNodes(const CONFIG& subnet, TreeItem& subnetItem) {
    // Node items are numbered from 1, matching the 1-based m_nNodeIndex that commands carry.
    for (int i = 1; i <= subnet.NodesInUse(); ++i) {
        TreeItem node;
        node.label = subnet.m_node[i - 1].m_strName;
        node.ref = {ItemKind::Node, subnetItem.ref.slot, i};
        subnetItem.children.push_back(std::move(node));
    }
}

void AddCommand(TreeItem& subnetItem, int nodeIndex, int commandIndex, std::string label) {
    TreeItem* node = FindNodeItem(subnetItem, nodeIndex);
    if (!node) return;
    TreeItem command;
    command.label = std::move(label);
    command.ref = {ItemKind::Command, subnetItem.ref.slot, commandIndex};
    node->children.push_back(std::move(command));
}

void AddModbusCommands(const CONFIG& subnet, TreeItem& subnetItem) {
    for (int j = 1; j <= subnet.CommandsInUse(); ++j) {
        const INSTRUCTION& command = subnet.m_command[j - 1];
        std::string name = FunctionName(command.m_strFunctionCode);
        // A command with an empty function name gets no item, but j still advances, so later
        // commands keep their true positions in their refs.
        if (!name.empty()) AddCommand(subnetItem, command.m_nNodeIndex, j, std::move(name));
    }
}

// User Config commands carry their number plus 100 as function code; the nodes
// that hold one are shown open.
void AddGeneralCommands(const CONFIG& subnet, TreeItem& subnetItem) {
    for (int j = 1; j <= subnet.CommandsInUse(); ++j) {
        const INSTRUCTION& command = subnet.m_command[j - 1];
        if (!IsGeneralCommand(command)) continue;
        TreeItem* node = FindNodeItem(subnetItem, command.m_nNodeIndex);
        if (!node) continue;
        AddCommand(subnetItem, command.m_nNodeIndex, j,
                   LoadString(ViewText::CommandPrefix) +
                       FormatDecimal(GeneralCommandNumber(command.m_strFunctionCode)));
        // Only a node that actually received a general command is expanded; a command without a
        // node was skipped above.
        node->expanded = true;
    }
}

}  // namespace

std::vector<TreeItem> BuildTreeRoots(const ProjectState& state) {
    std::vector<TreeItem> roots;
    switch (state.BusType) {
        case kBusTypeProfinet:
            roots.push_back(Root(LoadString(ViewText::Ethernet), ItemKind::Root, 0));
            // Only kModelTwoSubnets gives two subnets here; any other model value gets three
            // subnet roots.
            if (state.GatewayModel == kModelTwoSubnets) {
                auto [first, second] = TwoSubnetRootLabels(state.PortLayout);
                roots.push_back(Root(first, ItemKind::Subnet, 1));
                roots.push_back(Root(second, ItemKind::Subnet, 2));
            } else {
                roots.push_back(Root(LoadString(ViewText::Subnet1), ItemKind::Subnet, 1));
                roots.push_back(Root(LoadString(ViewText::Subnet2), ItemKind::Subnet, 2));
                roots.push_back(Root(LoadString(ViewText::Subnet3), ItemKind::Subnet, 3));
            }
            break;
        case kBusTypeDeviceNet:
        case kBusTypeProfibus:
        case kBusTypeProfibusAdaptive:
            roots.push_back(Root(LoadString(ViewText::FieldBusRoot), ItemKind::Root, 0));
            roots.push_back(Root(LoadString(ViewText::Subnet), ItemKind::Subnet, 0));
            break;
        case kBusTypeEthernet:
            roots.push_back(Root(LoadString(ViewText::Ethernet), ItemKind::Root, 0));
            roots.push_back(Root("__1", ItemKind::Subnet, 0));
            roots.push_back(Root("__2", ItemKind::Subnet, 1));
            break;
        default:
            break;  // a bus type no gateway family uses: nothing to show
    }
    return roots;
}

bool SubnetShowsChildren(const Project& project, int slot) {
    // The range check comes before m_Config is indexed; a slot out of range shows nothing.
    if (slot < 0 || slot >= kSlotCount) return false;
    const CONFIG& subnet = project.m_Config[slot];
    switch (project.m_State.BusType) {
        case kBusTypeProfinet:
            // On PROFINET, slot 0 is the Ethernet root, so only slots 1 to LastSlot can have
            // children.
            if (slot < 1 || slot > project.m_State.LastSlot()) return false;
            return subnet.m_strProtocol == ValueText::ModbusMaster || IsUserConfigPolling(subnet);
        case kBusTypeDeviceNet:
        case kBusTypeProfibus:
        case kBusTypeProfibusAdaptive:
            return slot == 0 && subnet.m_strProtocol == ValueText::ModbusMaster;
        case kBusTypeEthernet:
            // Both Ethernet subnet roots follow slot 0's protocol, yet BuildTree fills each one
            // from its own slot's config.
            return slot <= 1 && project.m_Config[0].m_strProtocol == ValueText::ModbusMaster;
        default:
            return false;
    }
}

std::vector<TreeItem> BuildTree(const Project& project) {
    std::vector<TreeItem> roots = BuildTreeRoots(project.m_State);
    for (TreeItem& root : roots) {
        if (root.ref.kind != ItemKind::Subnet || !SubnetShowsChildren(project, root.ref.slot)) continue;
        const CONFIG& subnet = project.m_Config[root.ref.slot];
        AddNodes(subnet, root);
        // A PROFINET User Config subnet lists only its general commands. Every other subnet lists
        // its commands by function name.
        if (project.m_State.BusType == kBusTypeProfinet && subnet.m_strProtocol == ValueText::UserConfig)
            AddGeneralCommands(subnet, root);
        else
            AddModbusCommands(subnet, root);
    }
    return roots;
}

// Index values restart at 0 for each subnet and follow node order, then command order. For
// example, nodes A and B with commands [B1, A1, B2] give A1 0, B1 1 and B2 2. A command whose
// slave address matches no node keeps its old index. If two nodes share an address, the command is
// numbered twice and the last number stays.
void RenumberCommands(Project& project) {
    for (CONFIG& subnet : project.m_Config) {
        const bool master = subnet.m_strProtocol == ValueText::ModbusMaster;
        const bool userPoll = subnet.m_strProtocol == ValueText::UserConfig &&
                              subnet.m_user.m_strCommMode == ValueText::PollMode;
        // Slave, custom and receiving-only User Config subnets keep their index texts unchanged.
        if (!master && !userPoll) continue;
        int counter = 0;
        for (int i = 0; i < subnet.NodesInUse(); ++i) {
            for (int j = 0; j < subnet.CommandsInUse(); ++j) {
                INSTRUCTION& command = subnet.m_command[j];
                if (command.m_strSlaveAddress != subnet.m_node[i].m_strAddress) continue;
                if (userPoll && !IsGeneralCommand(command)) continue;
                command.m_strIndexValue = FormatDecimal(counter++);
            }
        }
    }
}
