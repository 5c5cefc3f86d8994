/*
 * Decides whether a value cell may open an in-place editor. RowOpensEditor accepts only column 1
 * and a valid slot, then splits by item kind. Subnet rows go through SubnetGate, which rejects
 * rows outside 0 to 19 and hands the rest to a gate for the subnet's protocol. Node items open
 * only row 0 of a node in use. Command rows use the User Config layout on PROFINET User Config
 * subnets and the Modbus layout elsewhere. The gates read the project state and the subnet's own
 * texts, so answers change with those values.
 */
#include "editor/RowGate.h"

#include <initializer_list>

#include "editor/EditValues.h"
#include "model/UserFrameRecord.h"

namespace {

constexpr int kLastPageRow = 19;

bool In(int row, std::initializer_list<int> rows) {
    for (int r : rows)
        if (r == row) return true;
    return false;
}

bool MasterGate(const Project& p, int slot, int row, bool pulse) {
    const ProjectState& s = p.m_State;
    const CONFIG& c = p.m_Config[slot];
    // The pulse row is tested first, so without pulseOutput it stays closed even on the adaptive
    // and extended branches below.
    if (row == 10 && !pulse) return false;
    if (s.BusType == kBusTypeProfibusAdaptive) return row != 5;
    // The Ethernet exclusions come before the extended test, so rows 2 and 6 stay closed on
    // Ethernet even with ExtendedSubnetParams set. For example, Ethernet with ExtendedSubnetParams
    // and row 16 passes this test but fails 16 <= 12.
    if (s.BusType == kBusTypeEthernet && (row == 2 || row == 6)) return false;
    if (s.ExtendedSubnetParams) return row <= 12 && row != 5;
    if (!In(row, {0, 1, 2, 3, 4, 6, 7, 8, 9, 10, 11, 15, 16, 17, 18})) return false;
    if (row == 16) {
        const bool threeSubnetFirst = s.GatewayModel == kModelThreeSubnets && slot == 1;
        const bool rs232Subnet = s.GatewayModel == kModelTwoSubnets && slot == s.PortLayout;
        if (threeSubnetFirst || rs232Subnet) return false;
    }
    // Rows 17 and 18 open only while auto demotion holds any text but Disable.
    if ((row == 17 || row == 18) && c.m_master.m_strAutoDemotion == ValueText::Disable) return false;
    return true;
}

bool UserConfigGate(const Project& p, int slot, int row, bool pulse) {
    const ProjectState& s = p.m_State;
    const CONFIG& c = p.m_Config[slot];
    if (s.BusType == kBusTypeProfibusAdaptive) {
        if (!In(row, {0, 1, 2, 3, 4, 12, 13, 14, 15, 16, 17, 18})) return false;
        if (row == 14 && c.m_user.m_strControlMode == ValueText::FrameByCharInterval) return false;
        if (row == 16 && c.m_user.m_strAutoSend == ValueText::Disable) return false;
        return true;
    }
    // These bus types open every row: SubnetGate has already limited the row to 0 to 19 and closed
    // row 0 for PROFIBUS and Ethernet.
    if (s.BusType == kBusTypeDeviceNet || s.BusType == kBusTypeProfibus || s.BusType == kBusTypeEthernet)
        return true;
    if (IsReceiveOnly(c)) return In(row, {0, 1, 2, 3, 4, 12, 13, 14, 15, 16});
    // Outside the bus types above, row 10 follows the pulse flag alone.
    if (row == 10) return pulse;
    return In(row, {0, 1, 2, 3, 4, 6, 7, 8, 9, 12, 15});
}

bool SubnetGate(const Project& p, int slot, int row, bool pulse) {
    const CONFIG& c = p.m_Config[slot];
    if (row < 0 || row > kLastPageRow) return false;
    if ((p.m_State.BusType == kBusTypeProfibus || p.m_State.BusType == kBusTypeEthernet) && row == 0)
        return false;
    if (IsModbusMaster(c)) return MasterGate(p, slot, row, pulse);
    if (IsSlave(c)) return In(row, {0, 1, 2, 3, 4, 5, 6, 15, 16});
    if (IsCustom(c)) return In(row, {0, 1, 3, 4, 15, 16});
    if (IsUserConfig(c)) return UserConfigGate(p, slot, row, pulse);
    // A protocol text of no known kind: only the protocol itself can be chosen again.
    return row == 0;
}

bool HasDataUnit(const INSTRUCTION& cmd, int side) {
    // The frame holds a data unit byte for each side, at the side's offset plus
    // UserFrame::DataUnit; only Bytes or Bits opens the row.
    const auto unit = cmd.m_byFrame[side + UserFrame::DataUnit];
    return unit == UserFrame::Bytes || unit == UserFrame::Bits;
}

bool UserCommandGate(const CONFIG& c, const INSTRUCTION& cmd, int row) {
    switch (row) {
        case 0:
            return true;
        case 1:
            return c.m_user.m_strOutputMode == ValueText::ChangeOfValue;
        case 2:
            return HasDataUnit(cmd, UserFrame::Request);
        case 3:
        case 4:
            return HasDataUnit(cmd, UserFrame::Response);
        default:
            return false;
    }
}

bool ModbusCommandGate(const ProjectState& s, const INSTRUCTION& cmd, int row) {
    const std::string& fc = cmd.m_strFunctionCode;
    // A code outside both sets, an empty one included, gets the widest row set. Rows 0, 1, 6 and 8
    // are in none of the sets, so they never open for Modbus commands.
    const bool read = fc == "1" || fc == "2" || fc == "3" || fc == "4";
    const bool write = fc == "5" || fc == "6" || fc == "15" || fc == "16";
    bool open = false;
    if (read)
        open = In(row, {2, 3, 4, 5, 7, 9, 11});
    else if (write)
        open = In(row, {2, 3, 4, 5, 7, 9, 10});
    else
        open = In(row, {2, 3, 4, 5, 7, 9, 10, 11, 12});
    // These exclusions override the sets above: with function code 6, row 3 is in the write set
    // yet stays closed.
    if (row == 3 && (fc == "5" || fc == "6")) return false;
    if (row == 5 && (fc == "3" || fc == "4" || fc == "6" || fc == "16")) return false;
    if (row == 7 && (fc == "6" || fc == "16") && (s.DataFilterMode || s.BusType == kBusTypeProfibusAdaptive))
        return false;
    return open;
}

}  // namespace

bool RowOpensEditor(const Project& p, const EditTarget& t, bool pulseOutput) {
    if (t.col != 1) return false;
    if (t.kind == ItemKind::Root) return false;
    if (t.slot < 0 || t.slot >= kSlotCount) return false;
    const CONFIG& c = p.m_Config[t.slot];
    switch (t.kind) {
        case ItemKind::Subnet:
            return SubnetGate(p, t.slot, t.row, pulseOutput);
        case ItemKind::Node:
            // index is 1-based and must name a node in use.
            return t.row == 0 && t.index >= 1 && t.index <= c.NodesInUse();
        case ItemKind::Command: {
            if (t.index < 1 || t.index > c.CommandsInUse()) return false;
            const INSTRUCTION& cmd = c.m_command[t.index - 1];
            if (p.m_State.BusType == kBusTypeProfinet && IsUserConfig(c))
                return UserCommandGate(c, cmd, t.row);
            return ModbusCommandGate(p.m_State, cmd, t.row);
        }
        default:
            return false;
    }
}
