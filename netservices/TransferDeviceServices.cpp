/*
 * Forwards the transfers' device query to the owned DeviceQuery unchanged.
 */
#include "netservices/TransferDeviceServices.h"

int TransferDeviceQuery::QueryDeviceInfo(ProjectState& project, DeviceState& device) {
    return m_query.QueryDeviceInfo(project, device);
}
