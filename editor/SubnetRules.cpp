/*
 * Answers layout questions for the subnet editor: which gateway model applies, where the RS-232
 * subnet sits, and whether slots 1 and 2 have room for another node.
 */
#include "editor/SubnetRules.h"

#include "model/SubnetProtocol.h"

bool IsTwoSubnetModel(const ProjectState& state) {
    // Any model value other than three-subnets counts as two-subnet.
    return state.GatewayModel != kModelThreeSubnets;
}

int Rs232Slot(const ProjectState& state) {
    // Any port layout other than 2, including 0, places RS-232 on slot 1.
    return state.PortLayout == 2 ? 2 : 1;
}

int NodesOfFirstTwoSlots(const Project& project) {
    return project.m_Config[1].NodesInUse() + project.m_Config[2].NodesInUse();
}

bool TwoSubnetNodesFull(const Project& project) {
    return IsTwoSubnetModel(project.m_State) && NodesOfFirstTwoSlots(project) >= kMaxTwoSubnetNodes;
}

bool IsUserConfigSubnet(const Project& project, int slot) {
    return IsUserConfig(project.m_Config[slot]);
}
