/*
 * Adds and deletes commands on a subnet's command table, where the first CommandsInUse() entries
 * are live and kept contiguous. Both add paths go through AppendCommand. It refuses at the limit
 * with a message, or else fills the next slot with defaults, raises the count and rechecks the
 * status-word overlap. The Modbus path then sets the chosen function, and the general path takes
 * the smallest unused command number. Every successful change ends with RenumberCommands, and
 * deletion shifts the later entries up to close the gap.
 */
#include "editor/CommandEditing.h"

#include <set>

#include "editor/NodeEditing.h"
#include "editor/ProjectDefaults.h"
#include "editor/StatusWordOverlap.h"
#include "editor/SubnetRules.h"
#include "editor/TreeModel.h"
#include "model/GeneralCommand.h"
#include "model/NumberText.h"
#include "model/ValueText.h"
#include "res/StringTable.h"
#include "res/ViewText.h"

namespace {

// Appends a fresh record for the target node when the subnet has room; nullptr after the
// overflow message.
INSTRUCTION* AppendCommand(EditContext& edit, const ItemRef& target, int limit) {
    CONFIG& config = edit.project.m_Config[target.slot];
    const int count = config.CommandsInUse();
    if (count >= limit) {
        edit.prompt.MessageText(kCommandOverflowText);
        return nullptr;
    }
    // The new record takes the slot just past the last one in use, so the table stays contiguous.
    INSTRUCTION& command = config.m_command[count];
    command = DefaultCommand(edit.project.m_State);
    config.m_nCommandCount = count + 1;
    // The status words grow with the command count, so the check follows the increase.
    CheckStatusWordOverlap(edit.project, edit.prompt);

    command.m_nNodeIndex = target.index;
    command.m_strSlaveAddress = NodeOf(edit.project, target)->m_strAddress;
    // A provisional index (the count before adding, so the third command gets "2"), which
    // RenumberCommands later replaces.
    command.m_strIndexValue = FormatDecimal(count);
    command.m_strScanType = ValueText::FastScan;
    return &command;
}

// Collects the function codes of every command in use except the new one, then counts up from
// kFirstGeneralFunctionCode to the first gap. With codes F, F+1 and F+3 in use, it returns F+2.
int SmallestFreeFunctionCode(const CONFIG& config, const INSTRUCTION* except) {
    std::set<std::int64_t> used;
    for (int i = 0; i < config.CommandsInUse(); ++i)
        if (&config.m_command[i] != except) used.insert(ParseDecimal(config.m_command[i].m_strFunctionCode));
    int code = kFirstGeneralFunctionCode;
    while (used.count(code)) ++code;
    return code;
}

}  // namespace

int ModbusFunctionNameId(const std::string& functionCode) {
    for (const auto& choice : kModbusChoices)
        if (functionCode == choice.functionCode) return choice.nameId;
    // An unknown code, an empty one included, gives 0.
    return 0;
}

AddCommandRoute RouteOfAddCommand(const Project& project, const ItemRef& target) {
    if (!NodeOf(project, target)) return AddCommandRoute::None;
    // A missing node gives no route. Only a User Config subnet on the PROFINET gateway takes the
    // general-command path.
    if (project.m_State.BusType == kBusTypeProfinet && IsUserConfigSubnet(project, target.slot))
        return AddCommandRoute::General;
    return AddCommandRoute::CommandSelect;
}

EditOutcome AddModbusCommand(EditContext& edit, const ItemRef& target, int row) {
    // A missing node or a row outside the list returns an empty outcome and marks nothing.
    if (!NodeOf(edit.project, target) || row < 0 || row >= kModbusChoiceCount) return {};
    // Every double-click in the list marks the project, even one refused by the limit.
    edit.project.m_State.ConfigModified = true;
    INSTRUCTION* command = AppendCommand(edit, target, kMaxModbusCommands);
    if (!command) return {};
    const ModbusCommandChoice& choice = kModbusChoices[row];
    command->m_strFunctionCode = choice.functionCode;
    command->m_strDataCount = choice.dataCount;
    command->m_strByteCount = choice.byteCount;
    RenumberCommands(edit.project);
    return EditOutcome::Branch(target);
}

std::optional<GeneralCommandAdded> AddGeneralCommand(EditContext& edit, const ItemRef& target) {
    if (!NodeOf(edit.project, target)) return std::nullopt;
    INSTRUCTION* command = AppendCommand(edit, target, kMaxGeneralCommands);
    if (!command) return std::nullopt;
    const CONFIG& config = edit.project.m_Config[target.slot];
    command->m_strFunctionCode = FormatDecimal(SmallestFreeFunctionCode(config, command));
    // Unlike the Modbus path, the project is marked only after a command was added.
    edit.project.m_State.ConfigModified = true;
    RenumberCommands(edit.project);
    // The item points at the last one-based position, where AppendCommand placed the record.
    return GeneralCommandAdded{{ItemKind::Command, target.slot, config.CommandsInUse()},
                               FrameDialogTitle(*command)};
}

EditOutcome DeleteCommand(EditContext& edit, const ItemRef& target) {
    const INSTRUCTION* deleted = CommandOf(edit.project, target);
    if (!deleted) return {};
    CONFIG& config = edit.project.m_Config[target.slot];
    // The owner is captured before the shift overwrites the deleted record.
    const ItemRef owner{ItemKind::Node, target.slot, deleted->m_nNodeIndex};
    const int count = config.CommandsInUse();
    // Example: deleting index 2 of 4 copies entries 3 and 4 into positions 2 and 3. The stale copy
    // at position 4 lies beyond the new count.
    for (int k = target.index - 1; k + 1 < count; ++k) config.m_command[k] = config.m_command[k + 1];
    config.m_nCommandCount = count - 1;
    edit.project.m_State.ConfigModified = true;
    RenumberCommands(edit.project);
    // When the owning node is gone, the outcome names no item.
    if (!NodeOf(edit.project, owner)) return EditOutcome::Branch();
    return EditOutcome::Branch(owner);
}

INSTRUCTION* CommandOf(Project& project, const ItemRef& item) {
    // Delegates to the const overload, so both share the same kind, slot and index checks.
    return const_cast<INSTRUCTION*>(CommandOf(static_cast<const Project&>(project), item));
}

const INSTRUCTION* CommandOf(const Project& project, const ItemRef& item) {
    if (item.kind != ItemKind::Command || item.slot < 0 || item.slot >= kSlotCount) return nullptr;
    const CONFIG& config = project.m_Config[item.slot];
    if (item.index < 1 || item.index > config.CommandsInUse()) return nullptr;
    return &config.m_command[item.index - 1];
}

bool OpensFrameDialog(const Project& project, const ItemRef& item) {
    const INSTRUCTION* command = CommandOf(project, item);
    return command && project.m_State.BusType == kBusTypeProfinet && IsUserConfigSubnet(project, item.slot) &&
           IsGeneralCommand(*command);
}

std::string FrameDialogTitle(const INSTRUCTION& command) {
    return LoadString(ViewText::NodePrefix) + command.m_strSlaveAddress + " " +
           LoadString(ViewText::CommandPrefix) +
           FormatDecimal(GeneralCommandNumber(command.m_strFunctionCode));
}
