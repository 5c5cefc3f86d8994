#include "editor/NodeCopyPaste.h"

#include <algorithm>
#include <set>

#include "editor/CommandEditing.h"
#include "editor/NodeEditing.h"
#include "editor/ProjectDefaults.h"
#include "editor/SubnetRules.h"
#include "editor/TreeModel.h"
#include "model/GeneralCommand.h"
#include "model/NumberText.h"

namespace {

// One more than the largest function code of the subnet, at least 101; past command number
// 255 the smallest free number instead, so that the number still fits its byte.
int NextGeneralFunctionCode(const CONFIG& config, int count) {
    std::set<std::int64_t> used;
    for (int i = 0; i < count; ++i) used.insert(ParseDecimal(config.m_command[i].m_strFunctionCode));
    std::int64_t code = used.empty() ? kFirstGeneralFunctionCode
                                     : std::max<std::int64_t>(*used.rbegin() + 1, kFirstGeneralFunctionCode);
    if (code <= kLastGeneralFunctionCode) return static_cast<int>(code);
    code = kFirstGeneralFunctionCode;
    while (used.count(code)) ++code;
    return static_cast<int>(code);
}

void CopyGeneralFields(const INSTRUCTION& source, INSTRUCTION& target) {
    target.m_strByteSwap = source.m_strByteSwap;
    target.m_strRespByteSwap = source.m_strRespByteSwap;
    target.m_strFastOutput = source.m_strFastOutput;
    target.m_strCommandIndex = source.m_strCommandIndex;
    target.m_strTimeoutAction = source.m_strTimeoutAction;
    target.m_byFrame = source.m_byFrame;
}

void CopyModbusFields(const INSTRUCTION& source, INSTRUCTION& target) {
    target.m_strStartAddress = source.m_strStartAddress;
    target.m_strDataCount = source.m_strDataCount;
    target.m_strMappingAddress = source.m_strMappingAddress;
    target.m_strBitOffset = source.m_strBitOffset;
    target.m_strByteCount = source.m_strByteCount;
    target.m_strByteSwap = source.m_strByteSwap;
    target.m_strCheckType = source.m_strCheckType;
    target.m_strScanType = source.m_strScanType;
    target.m_strFunctionCode = source.m_strFunctionCode;
    target.m_strRespByteSwap = source.m_strRespByteSwap;
    target.m_strFastOutput = source.m_strFastOutput;
    target.m_strCommandIndex = source.m_strCommandIndex;
    target.m_strTimeoutAction = source.m_strTimeoutAction;
}

}  // namespace

NodeCopy CopyNode(const Project& project, const ItemRef& item) {
    const NODE* node = NodeOf(project, item);
    if (!node) return {};
    return {true, item.slot, node->m_strAddress};
}

EditOutcome PasteNode(EditContext& edit, const ItemRef& target, const NodeCopy& copy) {
    if (!copy.held || copy.slot < 0 || copy.slot >= kSlotCount) return {};
    // Only into a subnet that holds nodes and runs the copied node's protocol.
    if (!SubnetShowsChildren(edit.project, target.slot) ||
        edit.project.m_Config[target.slot].m_strProtocol != edit.project.m_Config[copy.slot].m_strProtocol)
        return {};
    EditOutcome outcome = AddNode(edit, target);
    if (!outcome.changed) return outcome;

    CONFIG& config = edit.project.m_Config[target.slot];
    const int newNode = config.NodesInUse();
    const std::string& newAddress = config.m_node[newNode - 1].m_strAddress;
    const bool userConfig = IsUserConfigSubnet(edit.project, target.slot);
    const int limit = userConfig ? kMaxGeneralCommands : kMaxModbusCommands;

    // The source table is read as it stood before the paste, so commands pasted into the same
    // subnet are not copied again.
    const CONFIG source = edit.project.m_Config[copy.slot];
    for (int j = 0; j < source.CommandsInUse(); ++j) {
        const INSTRUCTION& from = source.m_command[j];
        if (from.m_strSlaveAddress != copy.address) continue;
        // A command of the other kind would be invisible in the target's tree yet sent.
        if (IsGeneralCommand(from) != userConfig) continue;
        const int count = config.CommandsInUse();
        if (count >= limit) {
            edit.prompt.MessageText(kCommandOverflowText);
            break;
        }
        INSTRUCTION command = DefaultCommand(edit.project.m_State);
        command.m_nNodeIndex = newNode;
        command.m_strSlaveAddress = newAddress;
        if (userConfig) {
            CopyGeneralFields(from, command);
            command.m_strFunctionCode = FormatDecimal(NextGeneralFunctionCode(config, count));
        } else {
            CopyModbusFields(from, command);
        }
        config.m_command[count] = command;
        config.m_nCommandCount = count + 1;
    }
    // Also after the command limit stopped the paste: every command keeps a number of its own.
    RenumberCommands(edit.project);
    outcome.expand = ItemRef{ItemKind::Node, target.slot, newNode};
    return outcome;
}
