#pragma once

#include <optional>
#include <string>

#include "model/DeviceState.h"
#include "model/ProjectState.h"
#include "netservices/DeviceInfoReply.h"
#include "netservices/NetTiming.h"
#include "platform/UdpSocket.h"

// Asks a gateway who it is over UDP: the 8-byte query to its device port, the 68-byte
// reply. Only an exact 68-byte reply with the right echo from the queried address and
// port counts; datagrams from anyone else are ignored. Each call opens its own socket
// bound to the local query port (any free port when that one is taken) and closes it.
class DeviceQuery {
public:
    explicit DeviceQuery(const NetTiming& timing = {}) : m_timing(timing) {}

    // One pass: up to `tries` sends, `pauseBefore` before each, each waiting one time-out.
    std::optional<DeviceInfoReply> Ask(const std::string& deviceIp, int tries,
                                       std::chrono::milliseconds pauseBefore = {}) const;

    // The query the transfers use: sets FirmwareMajor and FirmwareMinor (0 without a reply);
    // with VerifyDeviceType clear the reply's type sets GatewayModel and PortLayout, with it
    // set a type of the other model sets DeviceTypeMismatch. Returns the reply's PLC
    // connection byte, 0 without a reply.
    int QueryDeviceInfo(ProjectState& project, DeviceState& device) const;

    // The same query recording only the firmware: viewing a device leaves the project's
    // model and layout as they are.
    int QueryFirmware(DeviceState& device) const;

    // The Device Information dialog's own query: three tries with a pause before each.
    std::optional<DeviceInfoReply> QueryForInformation(const std::string& deviceIp) const;

    const NetTiming& Timing() const { return m_timing; }

private:
    // Clears the firmware, asks, and records the firmware of a reply.
    std::optional<DeviceInfoReply> AskAndRecord(DeviceState& device) const;

    NetTiming m_timing;
};

// A UDP socket bound to the local query port on every address, or to any free port when
// another program holds that one; nullopt when none can be had.
std::optional<UdpSocket> OpenDeviceQuerySocket(const NetTiming& timing);

// What a reply's device type does to the project state (see QueryDeviceInfo).
void ApplyDeviceType(const DeviceInfoReply& reply, ProjectState& project, DeviceState& device);
