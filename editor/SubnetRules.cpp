#include "editor/SubnetRules.h"

#include "mapping/SubnetProtocol.h"
#include "model/NumberText.h"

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
    return IsUserConfig(project.m_Config[slot]);
}

bool SubnetShowsNodes(const Project& project, int slot) {
    if (slot < 0 || slot >= kSlotCount) return false;
    const CONFIG& config = project.m_Config[slot];
    if (IsModbusMaster(config)) return true;
    return project.state.BusType == kBusTypeProfinet && IsUserConfig(config) &&
           config.m_user.m_strCommMode != kReceivingOnlyMode;
}
