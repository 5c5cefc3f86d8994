#pragma once

#include <cstdint>
#include <optional>
#include <string>

#include "model/DcpDevice.h"

// The device the program talks to, shared by the device dialogs and the transfers.
// It is not part of the project: a new or opened project keeps it.
struct DeviceState {
    // Destination of every UDP exchange with the gateway.
    std::string DeviceIpAddress;
    // Firmware of the last device that answered a query; 0 means the last query got no reply.
    std::int32_t FirmwareMajor = 0;
    std::int32_t FirmwareMinor = 0;
    // Set around the download's query: the reported type is compared with the model, not adopted.
    bool VerifyDeviceType = false;
    // The verified device is of the other model; only the caller clears it.
    bool DeviceTypeMismatch = false;

    // The row chosen in Device Select for an operation, and its texts as listed.
    std::int32_t SelectedDeviceIndex = 0;
    std::string SelectedDeviceMac;
    std::string SelectedDeviceMask;
    std::string SelectedDeviceGateway;
    // The same device as the search found it. The station routines act on this copy, so
    // a later search that refills the list cannot point them at another device.
    std::optional<DcpDevice> SelectedDevice;

    // The last row clicked in any mode; -1 for none.
    std::int32_t ClickedDeviceIndex = -1;
    std::string ClickedDeviceIp;
    std::string ClickedDeviceMask;
    std::string ClickedDeviceGateway;

    // The I/O monitor's Save Data answer, asked once per run: -1 not yet, 1 the shown
    // rows, 0 the whole area.
    std::int32_t MonitorSaveAnswer = -1;

    bool operator==(const DeviceState&) const = default;
};
