/*
 * Decides which grid page a tree item shows and builds it. ChoosePage picks a PageId from the bus
 * type, item kind and subnet protocol. BuildPage then sets the enable flags, pulse flag and
 * current index, and renders each drawn row of PageRows. SelectItem is the path for a selection:
 * it normalises a Modbus command in the model first, then builds the page and copies its flags
 * into EditorState. Subnet, node and command items with an out-of-range slot or index get
 * PageId::None.
 */
#include "editor/GridPages.h"

#include "editor/GridRowNames.h"
#include "editor/SubnetRules.h"
#include "editor/ViewTexts.h"
#include "model/ValueText.h"
#include "platform/CodePage.h"
#include "res/StringTable.h"

namespace {

bool ValidSlot(int slot) {
    return slot >= 0 && slot < kSlotCount;
}

// On PROFINET a User Config subnet in Receiving Only mode gets the receive page; every other mode
// gets the poll page.
PageId ProfinetSubnetPage(const CONFIG& subnet) {
    if (subnet.m_strProtocol == ValueText::ModbusMaster) return PageId::MasterSubnet;
    if (subnet.m_strProtocol == ValueText::ModbusSlave) return PageId::SlaveSubnet;
    if (subnet.m_strProtocol == ValueText::CustomProtocol) return PageId::CustomSubnet;
    if (subnet.m_strProtocol == ValueText::UserConfig)
        return subnet.m_user.m_strCommMode == ValueText::ReceivingOnlyMode ? PageId::UserReceiveSubnet
                                                                           : PageId::UserPollSubnet;
    return PageId::UnknownSubnet;
}

// Off PROFINET the User Config page depends only on the bus type: kBusTypeProfibusAdaptive gets
// FamilyUserSubnet, and any other bus type gets the plain variant.
PageId FamilySubnetPage(const CONFIG& subnet, int busType) {
    if (subnet.m_strProtocol == ValueText::ModbusMaster) return PageId::FamilyMasterSubnet;
    if (subnet.m_strProtocol == ValueText::ModbusSlave) return PageId::FamilySlaveSubnet;
    if (subnet.m_strProtocol == ValueText::CustomProtocol) return PageId::FamilyCustomSubnet;
    if (subnet.m_strProtocol == ValueText::UserConfig)
        return busType == kBusTypeProfibusAdaptive ? PageId::FamilyUserSubnet : PageId::FamilyUserPlainSubnet;
    return PageId::FamilyUnknownSubnet;
}

// Add Node is offered on a subnet that holds nodes; the two-subnet model allows one
// node on its RS-232 line and four on both lines together.
bool AddNodeAllowed(const Project& project, int slot) {
    const ProjectState& s = project.m_State;
    const CONFIG& subnet = project.m_Config[slot];
    // Only Modbus Master subnets hold nodes, plus, on PROFINET, User Config subnets not in
    // Receiving Only mode.
    const bool holdsNodes = subnet.m_strProtocol == ValueText::ModbusMaster ||
                            (s.BusType == kBusTypeProfinet && subnet.m_strProtocol == ValueText::UserConfig &&
                             subnet.m_user.m_strCommMode != ValueText::ReceivingOnlyMode);
    if (!holdsNodes || TwoSubnetNodesFull(project)) return false;
    return !(IsTwoSubnetModel(s) && slot == Rs232Slot(s) && subnet.NodesInUse() >= kMaxRs232Nodes);
}

// Only these four pages carry the flag. For any other page, nullopt leaves
// EditorState::pulseOutput as it was, because ApplyPageState copies only a set value.
std::optional<bool> PulseOutputOf(const CONFIG& subnet, PageId id) {
    switch (id) {
        case PageId::MasterSubnet:
        case PageId::FamilyMasterSubnet:
            return subnet.m_master.m_strOutputMode == ValueText::PulseOutput;
        case PageId::UserPollSubnet:
        case PageId::UserReceiveSubnet:
            return subnet.m_user.m_strOutputMode == ValueText::PulseOutput;
        default:
            return std::nullopt;
    }
}

// m_nNodeIndex is 1-based. A value of 0, or one past NodesInUse(), means the command has no owning
// node.
bool HasOwningNode(const CONFIG& subnet, const INSTRUCTION& command) {
    return command.m_nNodeIndex >= 1 && command.m_nNodeIndex <= subnet.NodesInUse();
}

}  // namespace

// Relies on the subnet PageIds being declared contiguously from MasterSubnet to
// FamilyUnknownSubnet; any id placed inside that range counts as a subnet page.
bool IsSubnetPage(PageId id) {
    return id >= PageId::MasterSubnet && id <= PageId::FamilyUnknownSubnet;
}

PageId ChoosePage(const Project& project, const ItemRef& item) {
    const int busType = project.m_State.BusType;
    switch (item.kind) {
        case ItemKind::Root:
            if (busType == kBusTypeProfinet) return PageId::Ethernet;
            if (busType == kBusTypeEthernet) return PageId::Empty;
            // No page of its own: the grid is cleared rather than left showing another item's
            // page (or a closed project's) whose cells would look like this item's.
            return PageId::FieldBus;
        case ItemKind::Subnet:
            if (!ValidSlot(item.slot)) return PageId::None;
            return busType == kBusTypeProfinet ? ProfinetSubnetPage(project.m_Config[item.slot])
                                               : FamilySubnetPage(project.m_Config[item.slot], busType);
        case ItemKind::Node:
            if (!ValidSlot(item.slot) || item.index < 1 ||
                item.index > project.m_Config[item.slot].NodesInUse())
                return PageId::None;
            return PageId::Node;
        case ItemKind::Command: {
            if (!ValidSlot(item.slot)) return PageId::None;
            const CONFIG& subnet = project.m_Config[item.slot];
            if (item.index < 1 || item.index > subnet.CommandsInUse()) return PageId::None;
            // A User Config command off PROFINET uses the Modbus command page.
            return busType == kBusTypeProfinet && subnet.m_strProtocol == ValueText::UserConfig
                       ? PageId::UserCommand
                       : PageId::ModbusCommand;
        }
    }
    return PageId::None;
}

GridPage BuildPage(const Project& project, const ItemRef& item) {
    GridPage page;
    page.id = ChoosePage(project, item);
    page.item = item;
    switch (page.id) {
        // None and FieldBus leave enable unset, so ApplyPageState keeps the previous menu flags;
        // Empty sets default flags. None of these three pages gets rows.
        case PageId::None:
        case PageId::FieldBus:
            return page;
        case PageId::Empty:
            page.enable = EnableFlags{};
            return page;
        case PageId::Ethernet:
            page.enable = EnableFlags{};
            page.configButton = true;
            break;
        case PageId::Node:
            page.curNode = item.index;
            page.enable = EnableFlags{.addNode = true, .addCommand = true, .deleteNode = true};
            break;
        case PageId::UserCommand:
        case PageId::ModbusCommand:
            page.curCommand = item.index;
            page.enable = EnableFlags{.deleteCommand = true};
            break;
        default:
            // Covers every subnet page: only Add Node can be on.
            page.enable = EnableFlags{.addNode = AddNodeAllowed(project, item.slot)};
            page.pulseOutput = PulseOutputOf(project.m_Config[item.slot], page.id);
            break;
    }

    const PageContext context{project, item};
    bool labelsOnly = false;
    // Such a command is drawn with labels only: values are cleared and no row is greyed. A
    // diagnostic names the command's function code.
    if (page.id == PageId::ModbusCommand) {
        const CONFIG& subnet = project.m_Config[item.slot];
        const INSTRUCTION& command = subnet.m_command[item.index - 1];
        if (!HasOwningNode(subnet, command)) {
            labelsOnly = true;
            page.diagnostic = LoadString(ViewText::CommandWithoutNode) + ShownText(command.m_strFunctionCode);
        }
    }
    for (const RowSpec& spec : PageRows(page.id)) {
        // Skipped rows make page.rows shorter than the table, so a row's position in it need not
        // match its row number.
        if (!spec.Drawn()) continue;
        PageRow row = RenderRow(spec, context);
        if (labelsOnly) {
            row.value.clear();
            row.grey = false;
        }
        page.rows.push_back(std::move(row));
    }
    return page;
}

const RowSpec* ItemRowSpec(const Project& project, const ItemRef& item, int row) {
    // A root item always uses the Ethernet table, even when its page is Empty or FieldBus.
    const PageId page = item.kind == ItemKind::Root ? PageId::Ethernet : ChoosePage(project, item);
    return FindRowSpec(page, row);
}

// Copies the owning node's address into the command and sets the check type from m_master's
// transmission mode: RTU gives CRC, ASCII gives LRC, and any other mode leaves it as stored.
// Returns false without changes for a bad slot, a bad command index or a command without an owning
// node.
bool NormaliseCommand(Project& project, int slot, int commandIndex) {
    if (!ValidSlot(slot)) return false;
    CONFIG& subnet = project.m_Config[slot];
    if (commandIndex < 1 || commandIndex > subnet.CommandsInUse()) return false;
    INSTRUCTION& command = subnet.m_command[commandIndex - 1];
    if (!HasOwningNode(subnet, command)) return false;
    command.m_strSlaveAddress = subnet.m_node[command.m_nNodeIndex - 1].m_strAddress;
    if (subnet.m_master.m_strTransMode == ValueText::Rtu)
        command.m_strCheckType = ValueText::Crc;
    else if (subnet.m_master.m_strTransMode == ValueText::Ascii)
        command.m_strCheckType = ValueText::Lrc;
    return true;
}

// Optional page fields overwrite state only when set; fieldBusItem is rewritten every time.
void ApplyPageState(const GridPage& page, EditorState& state) {
    // An item outside the four slots names no subnet to remember.
    if (ValidSlot(page.item.slot)) state.currentSubnet = page.item.slot;
    state.fieldBusItem = page.item.kind == ItemKind::Root;
    if (page.enable) {
        state.enableAddNode = page.enable->addNode;
        state.enableAddCommand = page.enable->addCommand;
        state.enableDeleteNode = page.enable->deleteNode;
        state.enableDeleteCommand = page.enable->deleteCommand;
    }
    if (page.pulseOutput) state.pulseOutput = *page.pulseOutput;
    if (page.curNode) state.curNode = *page.curNode;
    if (page.curCommand) state.curCommand = *page.curCommand;
}

// Renders the request swap, response swap and time-out rows of a User Config command. A greyed row
// shows NoSwap or Clear instead of its stored value; the model is not changed. Any other page
// yields no rows.
std::vector<PageRow> FrameEditedRows(const Project& project, const ItemRef& command) {
    std::vector<PageRow> rows;
    if (ChoosePage(project, command) != PageId::UserCommand) return rows;
    const PageContext context{project, command};
    for (int r :
         {UserCommandRow::RequestByteSwap, UserCommandRow::ResponseByteSwap, UserCommandRow::TimeoutAction}) {
        const RowSpec* spec = FindRowSpec(PageId::UserCommand, r);
        if (!spec) continue;
        PageRow row = RenderRow(*spec, context);
        if (row.grey) row.value = r == UserCommandRow::TimeoutAction ? ValueText::Clear : ValueText::NoSwap;
        rows.push_back(std::move(row));
    }
    return rows;
}

GridPage SelectItem(Project& project, EditorState& state, const ItemRef& item) {
    // Runs before BuildPage so the page shows the refreshed slave address and check type; a mere
    // selection therefore writes the model.
    if (ChoosePage(project, item) == PageId::ModbusCommand) NormaliseCommand(project, item.slot, item.index);
    GridPage page = BuildPage(project, item);
    ApplyPageState(page, state);
    return page;
}
