#include "editor/RowChoices.h"

#include <algorithm>

#include "editor/EditValues.h"

namespace {

using List = std::vector<std::string>;

const List kByteSwaps = {"No Swap", "Double-byte Swap", "Four-byte Register Swap",
                         "Four-byte Big-endian and Little-endian Swap"};
const List kDataFilters = {"Full Word", "High Byte", "Low Byte"};
const List kEnableFirst = {"Enable", "Disable"};
const List kDisableFirst = {"Disable", "Enable"};
const List kTimeoutActions = {"Clear", "Hold"};
const List kInterfaces = {"RS485", "RS232"};

List ProtocolChoices(int busType) {
    if (busType == kBusTypeProfinet)
        return {"Modbus Master", "Modbus Slave", "Custom Protocol", "User Config"};
    if (busType == 3) return {"Modbus Master", "Modbus Slave", "User Config"};
    return {"Modbus Master", "Modbus Slave"};
}

List BaudRates(int busType) {
    List all = {"300", "600", "1200", "2400", "4800", "9600", "19200", "38400", "57600", "115200"};
    if (busType == 4) all.erase(all.begin(), all.begin() + 2);
    return all;
}

List SubnetChoices(const ProjectState& s, const CONFIG& c, int row) {
    const bool profinetUserConfig = s.BusType == kBusTypeProfinet && IsUserConfig(c);
    switch (row) {
        case 0:
            return ProtocolChoices(s.BusType);
        case 1:
            return BaudRates(s.BusType);
        case 2:
            return {"7", "8"};
        case 3:
            return {"None", "Odd", "Even", "Mark", "Space"};
        case 4:
            return {"1", "2"};
        case 6:
            return {"RTU", "ASCII"};
        case 9:
            return {"Cycle", "Forbidden", "Change of Value"};
        case 12:
            // A PROFINET User Config subnet shows its communication mode here even when
            // the file carried the interface rows; offering interfaces there would store
            // an interface name as the mode.
            if (profinetUserConfig) return {"Poll Mode", "Receiving Only Mode "};
            if (s.ExtendedSubnetParams) return kInterfaces;
            return {"Frame that got the Time Interval between Characters", "Number of bytes"};
        case 14:
            if (profinetUserConfig) return {"None", "CRC Check", "Sum Check"};
            return {};
        case 15:
            if (IsUserConfig(c) && IsReceiveOnly(c)) return {};
            return kEnableFirst;
        case 16:
            if (IsModbusMaster(c)) return kDisableFirst;
            if (IsSlave(c) || IsCustom(c)) return kByteSwaps;
            if (IsUserConfig(c) && !IsReceiveOnly(c)) return kByteSwaps;
            return {};
        case 17:
            if (IsModbusMaster(c)) return {};
            return kEnableFirst;
        case 18:
            if (IsModbusMaster(c)) return {};
            return kInterfaces;
        default:
            return {};
    }
}

List CommandChoices(const ProjectState& s, const CONFIG& c, int row) {
    if (s.BusType == kBusTypeProfinet && IsUserConfig(c)) {
        switch (row) {
            case 1:
                return kDisableFirst;
            case 2:
            case 3:
                return kByteSwaps;
            case 4:
                return kTimeoutActions;
            default:
                return {};
        }
    }
    switch (row) {
        case 7:
            return s.BusType == 3 || s.DataFilterMode ? kDataFilters : kByteSwaps;
        case 9:
            return {"Fast Scan", "Slow Scan"};
        case 10:
            return kDisableFirst;
        case 11:
            return kTimeoutActions;
        default:
            return {};
    }
}

}  // namespace

std::vector<std::string> RowChoices(const Project& p, const EditTarget& t) {
    if (t.slot < 0 || t.slot >= kSlotCount) return {};
    const CONFIG& c = p.m_Config[t.slot];
    if (t.kind == ItemKind::Subnet) return SubnetChoices(p.m_State, c, t.row);
    if (t.kind == ItemKind::Command) return CommandChoices(p.m_State, c, t.row);
    return {};
}

int InitialChoice(const std::vector<std::string>& choices, const std::string& cellText) {
    const auto it = std::find(choices.begin(), choices.end(), cellText);
    return it == choices.end() ? -1 : static_cast<int>(it - choices.begin());
}
