/*
 * Builds and checks the UDP packets that carry gateway configuration. Every packet starts with the
 * 8-byte command and length header, then a mode word at byte 8 and the payload from byte 12.
 * BuildConfigPacket is the common builder for the single-frame and parameter-upload requests.
 * Decode and SizeMatches judge the replies that come back.
 */
#include "transfer/ConfigPacket.h"

#include <algorithm>

#include "transfer/DeviceFrame.h"

void PacketHeader::EncodeTo(std::uint8_t* out) const {
    PutBe32(out, command);
    PutBe32(out + 4, length);
}

std::optional<PacketHeader> PacketHeader::Decode(ByteView packet) {
    if (packet.size() < kSize) return std::nullopt;
    return PacketHeader{GetBe32(packet.data()), GetBe32(packet.data() + 4)};
}

bool PacketHeader::SizeMatches(ByteView packet) {
    const auto header = Decode(packet);
    // Decode has already ensured at least 8 bytes, so the subtraction cannot wrap.
    return header && header->length == packet.size() - kSize;
}

ByteVector BuildConfigPacket(std::uint32_t command, PacketMode mode, ByteView payload) {
    ByteVector packet(kPacketPayloadOffset + payload.size(), 0);
    // The length covers the 4-byte mode word plus the payload: a 17-byte frame gives length 21 in
    // a 29-byte packet.
    PacketHeader{command, static_cast<std::uint32_t>(4 + payload.size())}.EncodeTo(packet.data());
    PutBe32(packet.data() + kPacketModeOffset, mode);
    std::copy(payload.begin(), payload.end(), packet.begin() + kPacketPayloadOffset);
    return packet;
}

ByteVector BuildSingleFramePacket(std::uint32_t command, ByteView frame) {
    return BuildConfigPacket(command, MODE_SINGLE_FRAME, frame);
}

// Each limit is 12 header-and-mode bytes plus the reply frame: for example 29 = 12 + a 17-byte
// subnet frame, and 15 = 12 + a 3-byte acknowledgement.
std::size_t SingleFrameReplyLimit(std::uint8_t function) {
    switch (function) {
        case FN_READ_GATEWAY_TYPE:
            return 23;
        case FN_READ_SUBNET:
        case FN_READ_DEMOTION:
            return 29;
        case FN_READ_COMMAND_COUNT:
        case FN_READ_USER_COMMAND_COUNT:
            return 18;
        case FN_READ_COMMAND_PAGE:
        case FN_READ_USER_COMMAND:
            return 256;
        default:  // acknowledgements
            return 15;
    }
}

ByteVector BuildParameterUploadRequest() {
    // Four zero bytes of payload make the packet 16 bytes long.
    const std::uint8_t zeros[4] = {};
    return BuildConfigPacket(PKT_CONFIG_READ, MODE_PARAMETERS, zeros);
}

bool IsParameterAck(ByteView reply) {
    const auto header = PacketHeader::Decode(reply);
    // Only the command is checked; the length and the payload are not.
    return header && header->command == PKT_CONFIG_WRITE;
}
