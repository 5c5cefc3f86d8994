#include "editor/RowHelp.h"

#include "editor/EditValues.h"
#include "res/StringTable.h"

namespace {

// A string id, or 0 for a row whose help is an empty text.
using HelpId = std::optional<int>;
constexpr int kEmptyText = 0;

HelpId EthernetHelp(const ProjectState& s, int row) {
    if (row == 0) return 496;
    if (s.BusType != kBusTypeProfinet) return std::nullopt;
    const bool two = s.GatewayModel == kModelTwoSubnets;
    switch (row) {
        case 1:
            return 497;
        case 2:
            return two ? 64075 : 62005;
        case 3:
            return two ? 64078 : 62006;
        case 4:
            return two ? 64079 : 62007;
        case 5:
            return two ? 64080 : 62008;
        case 6:
            return two ? 64083 : 64082;
        case 7:
            return two ? 64077 : 245;
        case 8:
            return two ? 64076 : 246;
        case 9:
            return two ? 64081 : 62009;
        default:
            return std::nullopt;
    }
}

HelpId SubnetHelp(const CONFIG& c, int row) {
    static constexpr int kFixed[] = {247, 248, 249, 250, 251, 252, 253, 254,
                                     255, 504, 257, 258, 259, 260, 261};
    if (row >= 0 && row <= 14) return kFixed[row];
    const bool master = IsModbusMaster(c);
    switch (row) {
        case 15:
            return IsUserConfig(c) && c.m_user.m_strCommMode != EditValue::PollMode ? 64011 : 64013;
        case 16:
            if (master) return 64093;
            if (IsSlave(c) || IsCustom(c)) return 396;
            if (IsUserConfig(c)) return c.m_user.m_strCommMode == EditValue::PollMode ? kEmptyText : 64012;
            return std::nullopt;
        case 17:
            return master ? 64096 : kEmptyText;
        case 18:
            return master ? 64097 : kEmptyText;
        default:
            return std::nullopt;
    }
}

HelpId NodeHelp(const CONFIG& c, int row) {
    if (row != 0) return std::nullopt;
    return IsUserConfig(c) ? 262 : 263;
}

HelpId UserCommandHelp(int row) {
    static constexpr int kRows[] = {386, 64008, 396, 396, 64006, 64007};
    if (row >= 0 && row <= 5) return kRows[row];
    return std::nullopt;
}

HelpId ModbusCommandHelp(const ProjectState& s, int row) {
    switch (row) {
        case 0:
            return 387;
        case 1:
            return 388;
        case 2:
            return 389;
        case 3:
            if (s.BusType == 0) return 390;
            if (s.BusType == 1) return 391;
            if (s.BusType == kBusTypeProfinet) return 392;
            return std::nullopt;
        case 4:
            return 393;
        case 5:
            return 64084;
        case 6:
            return kEmptyText;
        case 7:
            if (s.BusType == 3) return 397;
            if (s.DataFilterMode) return 395;
            return 396;
        case 8:
            return kEmptyText;
        case 9:
            return 398;
        case 10:
            return 64008;
        case 11:
            return 64009;
        case 12:
            return 64007;
        default:
            return std::nullopt;
    }
}

HelpId HelpIdOf(const Project& p, const EditTarget& t) {
    const ProjectState& s = p.m_State;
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
    const HelpId id = HelpIdOf(project, target);
    if (!id) return std::nullopt;
    if (*id == kEmptyText) return std::string();
    return LoadString(*id);
}
