/*
 * Maps a grid row to its help text. HelpIdOf chooses a string id by item kind, bus type, gateway
 * model and protocol. RowHelpText then turns the result into no help (nullopt), an empty text
 * (kEmptyText) or the loaded string. Root rows use the Ethernet table and subnet and node rows the
 * slot's CONFIG. Command rows use the PROFINET User Config layout or the Modbus layout, split as
 * RowGate and RowChoices split them.
 */
#include "editor/RowHelp.h"

#include "editor/EditValues.h"
#include "res/EditText.h"
#include "res/StringTable.h"
#include "res/ViewText.h"

namespace {

// A string id, or 0 for a row whose help is an empty text.
using HelpId = std::optional<int>;
constexpr int kEmptyText = 0;

HelpId EthernetHelp(const ProjectState& s, int row) {
    if (row == 0) return EditText::HelpEthernetProtocol;
    // Row 0 has help on every bus type, the other rows only on PROFINET. There the two-subnet
    // model takes the XtSp ids and every other model the Xt3Sp ids.
    if (s.BusType != kBusTypeProfinet) return std::nullopt;
    const bool two = s.GatewayModel == kModelTwoSubnets;
    switch (row) {
        case 1:
            return EditText::HelpIpMode;
        case 2:
            return two ? EditText::HelpIpAddressXtSp : EditText::HelpIpAddressXt3Sp;
        case 3:
            return two ? EditText::HelpSubnetMaskXtSp : EditText::HelpSubnetMaskXt3Sp;
        case 4:
            return two ? EditText::HelpGatewayXtSp : EditText::HelpGatewayXt3Sp;
        case 5:
            return two ? EditText::HelpDns1XtSp : EditText::HelpDns1Xt3Sp;
        case 6:
            return two ? EditText::HelpDns2XtSp : EditText::HelpDns2Xt3Sp;
        case 7:
            return two ? EditText::HelpInputBytesXtSp : EditText::HelpInputBytesXt3Sp;
        case 8:
            return two ? EditText::HelpOutputBytesXtSp : EditText::HelpOutputBytesXt3Sp;
        case 9:
            return two ? EditText::HelpProfinetXtSp : EditText::HelpProfinetXt3Sp;
        default:
            return std::nullopt;
    }
}

HelpId SubnetHelp(const CONFIG& c, int row) {
    static constexpr int kFixed[] = {
        EditText::HelpProtocol,         EditText::HelpBaudRate,        EditText::HelpDataBits,
        ViewText::ParityCheck,          EditText::HelpStopBits,        EditText::HelpSlaveAddress,
        EditText::HelpTransmissionMode, EditText::HelpResponseTimeout, EditText::HelpPollDelay,
        EditText::HelpOutputMode,       EditText::HelpOutputPulse,     EditText::HelpScanRate,
        EditText::HelpCommMode,         EditText::HelpCharInterval,    EditText::HelpCheckMode};
    // Rows 0 to 14 have the same help for every protocol; row 3 takes its id from ViewText rather
    // than EditText.
    if (row >= 0 && row <= 14) return kFixed[row];
    const bool master = IsModbusMaster(c);
    switch (row) {
        case 15:
            // A User Config subnet in any mode but PollMode shows the map address help here; every
            // other subnet shows the status word help.
            return IsUserConfig(c) && c.m_user.m_strCommMode != ValueText::PollMode
                       ? EditText::HelpMapAddress
                       : EditText::HelpStatusWord;
        case 16:
            if (master) return EditText::HelpAutoDemotion;
            if (IsSlave(c) || IsCustom(c)) return EditText::HelpByteSwap;
            // A polling User Config subnet gets an empty text on row 16, while an unknown protocol
            // gets no help at all.
            if (IsUserConfig(c))
                return c.m_user.m_strCommMode == ValueText::PollMode ? kEmptyText : EditText::HelpMapLength;
            return std::nullopt;
        case 17:
            // Rows 17 and 18 have help only on Modbus Master; other protocols get an empty text
            // rather than none.
            return master ? EditText::HelpDemotionTimes : kEmptyText;
        case 18:
            return master ? EditText::HelpDemotionTime : kEmptyText;
        default:
            return std::nullopt;
    }
}

HelpId NodeHelp(const CONFIG& c, int row) {
    if (row != 0) return std::nullopt;
    return IsUserConfig(c) ? EditText::HelpNodeAddress : EditText::HelpNodeSlaveAddress;
}

HelpId UserCommandHelp(int row) {
    static constexpr int kRows[] = {EditText::HelpCommandNumber,     EditText::HelpFastOutput,
                                    EditText::HelpByteSwap,          EditText::HelpByteSwap,
                                    EditText::HelpUserTimeoutAction, EditText::HelpIndexValue};
    // Rows 2 and 3 share the byte swap help.
    if (row >= 0 && row <= 5) return kRows[row];
    return std::nullopt;
}

HelpId ModbusCommandHelp(const ProjectState& s, int row) {
    switch (row) {
        case 0:
            return EditText::HelpCommandSlaveAddress;
        case 1:
            return EditText::HelpFunctionCode;
        case 2:
            return EditText::HelpStartAddress;
        case 3:
            // The bus types not listed, the adaptive one and Ethernet among them, have no help on
            // this row.
            if (s.BusType == kBusTypeDeviceNet) return EditText::HelpDataCountDeviceNet;
            if (s.BusType == kBusTypeProfibus) return EditText::HelpDataCountProfibus;
            if (s.BusType == kBusTypeProfinet) return EditText::HelpDataCountProfinet;
            return std::nullopt;
        case 4:
            return EditText::HelpMappingAddress;
        case 5:
            return EditText::HelpBitOffset;
        case 6:
            return kEmptyText;
        case 7:
            // The adaptive bus is tested before DataFilterMode, so it shows the data filter help
            // whatever the flag holds.
            if (s.BusType == kBusTypeProfibusAdaptive) return EditText::HelpDataFilter;
            if (s.DataFilterMode) return EditText::HelpRegisterBytes;
            return EditText::HelpByteSwap;
        case 8:
            return kEmptyText;
        case 9:
            return EditText::HelpScanType;
        case 10:
            return EditText::HelpFastOutput;
        case 11:
            return EditText::HelpTimeoutAction;
        case 12:
            return EditText::HelpIndexValue;
        default:
            return std::nullopt;
    }
}

HelpId HelpIdOf(const Project& p, const EditTarget& t) {
    const ProjectState& s = p.m_State;
    // Root rows are answered before the slot check, so the Ethernet page needs no valid slot.
    if (t.kind == ItemKind::Root) return EthernetHelp(s, t.row);
    if (t.slot < 0 || t.slot >= kSlotCount) return std::nullopt;
    const CONFIG& c = p.m_Config[t.slot];
    switch (t.kind) {
        case ItemKind::Subnet:
            return SubnetHelp(c, t.row);
        case ItemKind::Node:
            return NodeHelp(c, t.row);
        case ItemKind::Command:
            if (s.BusType == kBusTypeProfinet && IsUserConfig(c)) return UserCommandHelp(t.row);
            return ModbusCommandHelp(s, t.row);
        default:
            return std::nullopt;
    }
}

}  // namespace

std::optional<std::string> RowHelpText(const Project& project, const EditTarget& target) {
    // kEmptyText gives a present but empty string; only a row HelpIdOf finds no id for gives
    // nullopt.
    const HelpId id = HelpIdOf(project, target);
    if (!id) return std::nullopt;
    if (*id == kEmptyText) return std::string();
    return LoadString(*id);
}
