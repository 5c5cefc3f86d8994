/*
 * Sends the device query to one gateway over a fresh UDP socket and waits for its reply, trying a
 * set number of times. AskAndRecord stores the reply's firmware in the device state.
 * QueryDeviceInfo also passes the reply to ApplyDeviceType. That either sets the project's model
 * and port layout or, when the type is to be verified, only flags a mismatch.
 */
#include "netservices/DeviceQuery.h"

#include <cerrno>
#include <thread>

namespace {

using Clock = std::chrono::steady_clock;

// Waits out one try: the reply of `device`, or nullopt after the time-out or a datagram of
// the device that is not a valid reply.
std::optional<DeviceInfoReply> AwaitReply(UdpSocket& socket, const Ipv4Endpoint& device,
                                          std::chrono::milliseconds timeout) {
    // The deadline is fixed before the loop, so datagrams from other senders use up the same
    // time-out instead of restarting it.
    const auto deadline = Clock::now() + timeout;
    std::uint8_t buffer[DeviceInfoReply::kSize];
    for (;;) {
        // Rounded up so a fraction of a millisecond left still waits 1 ms, rather than ending the
        // try at 0.
        const auto left = std::chrono::ceil<std::chrono::milliseconds>(deadline - Clock::now());
        if (left.count() <= 0 || !socket.SetReceiveTimeout(left)) return std::nullopt;
        const ReceiveResult got = socket.Receive(buffer);
        if (got.status == ReceiveStatus::TimedOut || got.status == ReceiveStatus::Failed) return std::nullopt;
        if (got.status == ReceiveStatus::Refused) return std::nullopt;
        // Checked before Truncated: an oversized datagram from another sender is skipped, but one
        // from the device ends the try, since a reply is exactly 68 bytes.
        if (got.from != device) continue;
        if (got.status == ReceiveStatus::Truncated) return std::nullopt;
        return DeviceInfoReply::Decode(ByteView(buffer, got.size));
    }
}

}  // namespace

std::optional<UdpSocket> OpenDeviceQuerySocket(const NetTiming& timing) {
    auto socket = UdpSocket::Open();
    if (!socket) return std::nullopt;
    if (socket->Bind(Ipv4Endpoint::Any(timing.localPort))) return socket;
    // The gateway answers to the sender's port, so any free port serves when ours is taken.
    if (socket->LastError() == EADDRINUSE && socket->Bind(Ipv4Endpoint::Any(0))) return socket;
    return std::nullopt;
}

std::optional<DeviceInfoReply> DeviceQuery::Ask(const std::string& deviceIp, int tries,
                                                std::chrono::milliseconds pauseBefore) const {
    const auto device = Ipv4Endpoint::FromText(deviceIp, m_timing.devicePort);
    if (!device) return std::nullopt;
    auto socket = OpenDeviceQuerySocket(m_timing);
    if (!socket) return std::nullopt;
    const ByteVector request = BuildDeviceQueryRequest();
    for (int i = 0; i < tries; ++i) {
        if (pauseBefore.count() > 0) std::this_thread::sleep_for(pauseBefore);
        // A short or failed send skips the wait and goes on to the next try.
        if (socket->SendTo(request, *device) != static_cast<std::ptrdiff_t>(request.size())) continue;
        if (auto reply = AwaitReply(*socket, *device, m_timing.queryTimeout)) return reply;
    }
    return std::nullopt;
}

std::optional<DeviceInfoReply> DeviceQuery::AskAndRecord(DeviceState& device) const {
    device.FirmwareMajor = 0;
    device.FirmwareMinor = 0;
    auto reply = Ask(device.DeviceIpAddress, kQueryTries);
    if (reply) {
        device.FirmwareMajor = reply->firmwareMajor;
        device.FirmwareMinor = reply->firmwareMinor;
    }
    return reply;
}

int DeviceQuery::QueryFirmware(DeviceState& device) const {
    const auto reply = AskAndRecord(device);
    return reply ? reply->plcConnection : 0;
}

int DeviceQuery::QueryDeviceInfo(ProjectState& project, DeviceState& device) const {
    const auto reply = AskAndRecord(device);
    if (!reply) return 0;
    ApplyDeviceType(*reply, project, device);
    return reply->plcConnection;
}

std::optional<DeviceInfoReply> DeviceQuery::QueryForInformation(const std::string& deviceIp) const {
    return Ask(deviceIp, kInformationTries, m_timing.queryPause);
}

void ApplyDeviceType(const DeviceInfoReply& reply, ProjectState& project, DeviceState& device) {
    // With VerifyDeviceType set, the project is never changed and the flag is only ever set, never
    // cleared. Types other than the two known ones change nothing in either branch.
    if (device.VerifyDeviceType) {
        if ((reply.deviceType == DEVTYPE_THREE_SUBNET && project.GatewayModel == kModelTwoSubnets) ||
            (reply.deviceType == DEVTYPE_TWO_SUBNET && project.GatewayModel == kModelThreeSubnets))
            device.DeviceTypeMismatch = true;
        return;
    }
    if (reply.deviceType == DEVTYPE_THREE_SUBNET) {
        project.GatewayModel = kModelThreeSubnets;
    } else if (reply.deviceType == DEVTYPE_TWO_SUBNET) {
        // For example, firmware 2.0 or 3.1 gives layout 2, and 1.9 gives 1.
        project.GatewayModel = kModelTwoSubnets;
        // The RS-232 line moved to subnet 2 with firmware 2.0.
        project.PortLayout = reply.firmwareMajor >= 2 ? 2 : 1;
    }
}
