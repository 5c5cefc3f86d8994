#include "editor/EditEnabling.h"

#include "editor/SubnetRules.h"
#include "editor/TreeModel.h"
#include "model/SubnetProtocol.h"

namespace {

bool IsOwnItem(const ItemRef& item) {
    return item.kind == ItemKind::Subnet || item.kind == ItemKind::Node || item.kind == ItemKind::Command;
}

// The context menu is offered on subnets of these protocols only.
bool ContextMenuProtocol(const Project& project, int slot) {
    const CONFIG& config = project.m_Config[slot];
    return IsModbusMaster(config) || (project.m_State.BusType == kBusTypeProfinet && IsUserConfig(config));
}

int NodesOf(const Project& project, int slot) {
    return project.m_Config[slot].NodesInUse();
}

// Edit menu and toolbar: the rules of a selection change.
void ApplySelectionRules(const Project& project, const ItemRef& item, EditEnabling& e) {
    const bool two = IsTwoSubnetModel(project.m_State);
    const int rs232 = Rs232Slot(project.m_State);
    switch (item.kind) {
        case ItemKind::Subnet:
            e.menuAddNode = SubnetShowsChildren(project, item.slot) &&
                            !(two && item.slot == rs232 && NodesOf(project, rs232) >= kMaxRs232Nodes);
            break;
        case ItemKind::Node:
            e.menuAddNode = e.menuAddCommand = e.menuDeleteNode = true;
            break;
        case ItemKind::Command:
            e.menuDeleteCommand = true;
            break;
        default:
            break;
    }
    // The Edit menu's Add Node also stops at the two-subnet model's node total.
    if (TwoSubnetNodesFull(project)) e.menuAddNode = false;
}

// Context menu: the rules of a right-click; returns whether the item may receive a paste.
bool ApplyContextRules(const Project& project, const ItemRef& item, EditEnabling& e) {
    const bool two = IsTwoSubnetModel(project.m_State);
    const int rs232 = Rs232Slot(project.m_State);
    bool canPaste = false;
    switch (item.kind) {
        case ItemKind::Subnet:
            e.contextAddNode = SubnetShowsChildren(project, item.slot);
            canPaste = true;
            if (two && TwoSubnetNodesFull(project)) e.contextAddNode = canPaste = false;
            // An empty RS-232 subnet keeps Add Node, which then names the node total.
            if (two && item.slot == rs232)
                e.contextAddNode =
                    NodesOf(project, rs232) < kMaxRs232Nodes && SubnetShowsChildren(project, item.slot);
            break;
        case ItemKind::Node:
            e.contextAddNode = e.contextAddCommand = e.contextDeleteNode = true;
            canPaste = true;
            if (two && (TwoSubnetNodesFull(project) || NodesOf(project, 2) >= 3))
                e.contextAddNode = canPaste = false;
            if (two && item.slot == rs232) e.contextAddNode = false;
            break;
        case ItemKind::Command:
            e.contextDeleteCommand = true;
            break;
        default:
            break;
    }
    return canPaste;
}

bool PasteAllowed(const Project& project, const ItemRef& item, const NodeCopy& copy, bool canPaste) {
    if (!canPaste || !copy.held || copy.slot < 0 || copy.slot >= kSlotCount) return false;
    if (item.kind != ItemKind::Subnet && item.kind != ItemKind::Node) return false;
    // A paste adds a node, so the target must be a subnet that holds nodes.
    if (!SubnetShowsChildren(project, item.slot)) return false;
    if (project.m_Config[item.slot].m_strProtocol != project.m_Config[copy.slot].m_strProtocol) return false;
    const int rs232 = Rs232Slot(project.m_State);
    return !(IsTwoSubnetModel(project.m_State) && item.slot == rs232 &&
             NodesOf(project, rs232) >= kMaxRs232Nodes);
}

}  // namespace

EditEnabling EnablingFor(const Project& project, const ItemRef& selected, const NodeCopy& copy) {
    EditEnabling e;
    if (!IsOwnItem(selected) || selected.slot < 0 || selected.slot >= kSlotCount) return e;
    if (!ContextMenuProtocol(project, selected.slot)) return e;
    ApplySelectionRules(project, selected, e);
    const bool canPaste = ApplyContextRules(project, selected, e);
    e.showContextMenu = true;
    e.copyNode = selected.kind == ItemKind::Node;
    e.pasteNode = PasteAllowed(project, selected, copy, canPaste);
    return e;
}
