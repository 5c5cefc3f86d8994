/*
 * Supplies the fixed choices of subnet and command grid rows and the list entry an opened combo
 * starts on. RowChoices picks the slot's CONFIG and passes the row to SubnetChoices or
 * CommandChoices, which decide by bus type, protocol and state flags. Node items, the root and
 * out-of-range slots get no list, so their rows are typed. Lists are std::string copies of
 * ValueText entries, built per call or copied from the constant lists of this file.
 */
#include "editor/RowChoices.h"

#include <algorithm>
#include <initializer_list>
#include <string_view>

#include "editor/EditValues.h"
#include "model/ValueText.h"

namespace {

using List = std::vector<std::string>;

// Copies each string_view into a std::string, keeping the given order.
List Texts(std::initializer_list<std::string_view> texts) {
    return List(texts.begin(), texts.end());
}

const List kByteSwaps = Texts({ValueText::NoSwap, ValueText::DoubleByteSwap, ValueText::FourByteRegisterSwap,
                               ValueText::FourByteEndianSwap});
const List kDataFilters = Texts({ValueText::FullWord, ValueText::HighByte, ValueText::LowByte});
const List kEnableFirst = Texts({ValueText::Enable, ValueText::Disable});
const List kDisableFirst = Texts({ValueText::Disable, ValueText::Enable});
const List kTimeoutActions = Texts({ValueText::Clear, ValueText::Hold});
const List kInterfaces = Texts({ValueText::Rs485, ValueText::Rs232});

List ProtocolChoices(int busType) {
    if (busType == kBusTypeProfinet)
        return Texts({ValueText::ModbusMaster, ValueText::ModbusSlave, ValueText::CustomProtocol,
                      ValueText::UserConfig});
    if (busType == kBusTypeProfibusAdaptive)
        return Texts({ValueText::ModbusMaster, ValueText::ModbusSlave, ValueText::UserConfig});
    return Texts({ValueText::ModbusMaster, ValueText::ModbusSlave});
}

List BaudRates(int busType) {
    List all = {"300", "600", "1200", "2400", "4800", "9600", "19200", "38400", "57600", "115200"};
    // On Ethernet the two lowest rates, 300 and 600, are dropped, so the list starts at 1200.
    if (busType == kBusTypeEthernet) all.erase(all.begin(), all.begin() + 2);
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
            return Texts(
                {ValueText::None, ValueText::Odd, ValueText::Even, ValueText::Mark, ValueText::Space});
        case 4:
            return {"1", "2"};
        case 6:
            return Texts({ValueText::Rtu, ValueText::Ascii});
        case 9:
            return Texts({ValueText::Cycle, ValueText::Forbidden, ValueText::ChangeOfValue});
        case 12:
            // A PROFINET User Config subnet shows its communication mode here even when
            // the file carried the interface rows; offering interfaces there would store
            // an interface name as the mode.
            if (profinetUserConfig) return Texts({ValueText::PollMode, ValueText::ReceivingOnlyMode});
            if (s.ExtendedSubnetParams) return kInterfaces;
            return Texts({ValueText::FrameByCharInterval, ValueText::NumberOfBytes});
        case 14:
            // Only a PROFINET User Config subnet offers a list on this row; every other subnet
            // types the value.
            if (profinetUserConfig) return Texts({ValueText::None, ValueText::CrcCheck, ValueText::SumCheck});
            return {};
        case 15:
            // A receive-only User Config subnet types this row; all others pick Enable or Disable.
            if (IsUserConfig(c) && IsReceiveOnly(c)) return {};
            return kEnableFirst;
        case 16:
            // Modbus Master gets Disable first, and Slave, Custom and a polling User Config get
            // the byte swaps. A receive-only User Config or an unknown protocol types the value.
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
    // Commands of a PROFINET User Config subnet use their own row layout, so their rows 1 to 4 are
    // matched before the Modbus layout and never reach it.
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
            // This is the same test DefaultCommandByteSwap makes, so a new command's Full Word or
            // No Swap is always in the list offered.
            return s.BusType == kBusTypeProfibusAdaptive || s.DataFilterMode ? kDataFilters : kByteSwaps;
        case 9:
            return Texts({ValueText::FastScan, ValueText::SlowScan});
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

// With a repeated text the first match wins; an empty list always gives -1.
int InitialChoice(const std::vector<std::string>& choices, const std::string& cellText) {
    const auto it = std::find(choices.begin(), choices.end(), cellText);
    return it == choices.end() ? -1 : static_cast<int>(it - choices.begin());
}
