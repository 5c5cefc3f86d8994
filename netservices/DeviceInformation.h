#pragma once

#include <optional>
#include <string>

#include "model/DeviceState.h"
#include "netservices/DeviceQuery.h"
#include "netservices/StationRename.h"
#include "platform/UserPrompt.h"

// What the "Device Information" dialog shows.
struct DeviceInformation {
    std::string deviceName;
    std::string productVersion;  // "%d.%d"
    std::string deviceIp;
    std::string deviceMac;

    bool operator==(const DeviceInformation&) const = default;
};

// View Device Information once a device was chosen: up to two queries with a pause
// before each, recording the firmware only (the project's model and layout stay);
// the connection message when neither got a reply; the PLC question when the device
// reports a PLC connection. The PLC flag to open the dialog with, or nullopt when the
// user answered No.
std::optional<bool> ConfirmDeviceInformation(const DeviceQuery& query, DeviceState& device,
                                             UserPrompt& prompt);

// Filled as the dialog opens: the station name the search found, then the dialog's own
// query. With a PLC holding the device, its station is renamed around the query so
// that the PLC releases it, and given its name back after.
DeviceInformation GatherDeviceInformation(bool plcConnected, const DeviceQuery& query, StationRename& rename,
                                          const DeviceState& device);
