/*
 * Applies a model list choice to the project state; both models then set subnet-count mode 1 and
 * the PROFINET bus type. An unknown index returns before the shared settings, leaving the state as
 * it was.
 */
#include "model/ModelChoice.h"

bool ApplyModelChoice(ProjectState& state, int index) {
    if (index == 0) {
        state.GatewayModel = kModelThreeSubnets;
    } else if (index == 1) {
        state.GatewayModel = kModelTwoSubnets;
        state.PortLayout = 2;  // subnet 2 is the RS-232 line
    } else {
        return false;
    }
    state.SubnetCountMode = 1;
    state.BusType = kBusTypeProfinet;
    return true;
}
