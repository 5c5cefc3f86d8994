#include "editor/SubnetRules.h"

#include <limits>

#include "mapping/SubnetProtocol.h"
#include "model/NumberText.h"

std::int64_t GeneralCommandNumber(const std::string& functionCode) {
    const std::int64_t code = ParseDecimal(functionCode);
    // Saturated at the lowest value, the code stays there rather than wrap.
    return code < std::numeric_limits<std::int64_t>::min() + kGeneralCommandOffset
               ? code
               : code - kGeneralCommandOffset;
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
    return IsTwoSubnetModel(project.m_State) && NodesOfFirstTwoSlots(project) >= kMaxTwoSubnetNodes;
}

bool IsUserConfigSubnet(const Project& project, int slot) {
    return IsUserConfig(project.m_Config[slot]);
}
