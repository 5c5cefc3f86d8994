/*
 * Builds the header-only query to a gateway and decodes its fixed-size reply by byte offsets,
 * reading multi-byte fields big-endian.
 */
#include "netservices/DeviceInfoReply.h"

#include <algorithm>

#include "transfer/ConfigPacket.h"

ByteVector BuildDeviceQueryRequest() {
    ByteVector request(PacketHeader::kSize);
    PacketHeader{PKT_DEVICE_QUERY, 0}.EncodeTo(request.data());
    return request;
}

std::optional<DeviceInfoReply> DeviceInfoReply::Decode(ByteView datagram) {
    if (datagram.size() != kSize) return std::nullopt;
    const std::uint8_t* d = datagram.data();
    // Bytes 4-7 are not read: only the echo of the command counts.
    if (GetBe32(d) != PKT_DEVICE_QUERY) return std::nullopt;
    DeviceInfoReply reply;
    reply.deviceType = GetBe32(d + 8);
    reply.firmwareMajor = GetBe16(d + 24);
    reply.firmwareMinor = GetBe16(d + 26);
    std::copy_n(d + 28, 6, reply.mac.begin());
    reply.plcConnection = d[34];
    std::copy_n(d + 36, 4, reply.ip.begin());
    // Only the exact value 1 at offset 64 reads as allowed; every other value reads as false.
    reply.remoteConfigAllowed = GetBe32(d + 64) == 1;
    return reply;
}

std::string DeviceInfoReply::VersionText() const {
    return std::to_string(firmwareMajor) + "." + std::to_string(firmwareMinor);
}
