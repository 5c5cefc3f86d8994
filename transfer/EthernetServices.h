#pragma once

#include <cstddef>
#include <functional>
#include <memory>
#include <optional>
#include <string>

#include "model/DeviceState.h"
#include "model/ProjectState.h"
#include "transfer/ByteOrder.h"

// What the Ethernet transfers use of the network, as interfaces: the program puts in
// the UDP socket and the device services, tests put in the simulated gateway or fakes.

// Whether a datagram is the one awaited.
using DatagramFilter = std::function<bool(ByteView datagram)>;

// The connection of one configuration exchange with the gateway's device port.
class TransferLink {
public:
    virtual ~TransferLink() = default;
    // Bytes sent, or -1 on an error.
    virtual std::ptrdiff_t Send(ByteView packet) = 0;
    // The first datagram of at most `limit` bytes that `wanted` takes, within the
    // link's time-out counted from the call; nullopt when none came or the link failed.
    // Every other datagram is dropped on the way, a longer one (which is no reply) too.
    virtual std::optional<ByteVector> Receive(std::size_t limit, const DatagramFilter& wanted) = 0;
    // Throws away every datagram that has come in unasked, so a late reply is never
    // taken for the answer to the next request. False when the gateway's port turned
    // away a datagram sent before (nobody listens there).
    virtual bool Drain() = 0;
};

// Opens links to a gateway.
class TransferTransport {
public:
    virtual ~TransferTransport() = default;
    // nullptr when no link can be made (an address that does not parse, no socket).
    virtual std::unique_ptr<TransferLink> Open(const std::string& deviceIp) = 0;
};

// The device query of the transfers: asks DeviceIpAddress who it is. Sets FirmwareMajor
// and FirmwareMinor (0 without a reply); with VerifyDeviceType clear a reply's type sets
// the project's GatewayModel and PortLayout, with it set a type of the other model sets
// DeviceTypeMismatch. Returns the reply's PLC-connection byte, 0 without a reply.
class DeviceQueryService {
public:
    virtual ~DeviceQueryService() = default;
    virtual int QueryDeviceInfo(ProjectState& project, DeviceState& device) = 0;
};

// The temporary station rename around an exchange with a gateway that a PLC holds, on
// the device chosen in Device Select. Each returns 1 when its frames were sent, else 0
// (after a message of its own where it has one).
class StationRenameService {
public:
    virtual ~StationRenameService() = default;
    virtual int RenameForExchange(const DeviceState& device) = 0;
    // Only after this service's own rename sent its name.
    virtual int RestoreStationName(const DeviceState& device) = 0;
    virtual int RestoreIpParameters(const DeviceState& device) = 0;
};
