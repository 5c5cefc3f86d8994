#include "editor/SubnetRules.h"

#include "model/NumberText.h"
#include "res/StringTable.h"

const std::string& ModbusMasterName() {
    return LoadString(264);
}
const std::string& UserConfigName() {
    return LoadString(228);
}
const std::string& ReceiveOnlyModeName() {
    return LoadString(230);
}

bool IsTwoSubnetModel(const ProjectState& state) {
    return state.GatewayModel != kModelThreeSubnets;
}

int Rs232Slot(const ProjectState& state) {
    return state.PortLayout == 2 ? 2 : 1;
}

int NodesOfFirstTwoSlots(const Project& project) {
    return project.m_Config[1].NodesInUse() + project.m_Config[2].NodesInUse();
}

bool TwoSubnetNodesFull(const Project& project) {
    return IsTwoSubnetModel(project.state) && NodesOfFirstTwoSlots(project) >= kMaxTwoSubnetNodes;
}

bool IsUserConfigSubnet(const Project& project, int slot) {
    return project.m_Config[slot].m_strProtocol == UserConfigName();
}

bool SubnetShowsNodes(const Project& project, int slot) {
    if (slot < 0 || slot >= kSlotCount) return false;
    const CONFIG& config = project.m_Config[slot];
    if (config.m_strProtocol == ModbusMasterName()) return true;
    return project.state.BusType == kBusTypeProfinet && config.m_strProtocol == UserConfigName() &&
           config.m_user.m_strCommMode != ReceiveOnlyModeName();
}

bool IsGeneralCommand(const INSTRUCTION& command) {
    return ParseDecimal(command.m_strFunctionCode) > 100;
}
