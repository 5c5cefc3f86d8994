/*
 * Classifies gateway datagrams by fixed header bytes and extracts the data bytes of an I/O buffer
 * reply.
 */
#include "netservices/IoBufferReply.h"

#include "transfer/ConfigPacket.h"

namespace {

constexpr std::size_t kCountAt = 11;
constexpr std::size_t kDataAt = 12;

}  // namespace

std::uint8_t CheckReply(ByteView reply) {
    if (reply.size() < PacketHeader::kSize) return 0;
    if (reply[3] == kReplyGatewayType && reply[1] == 8 && reply.size() >= 10) return kReplyGatewayType;
    if (reply[3] == kReplyStatus && reply[1] == 5) return kReplyStatus;
    if (GetBe32(reply.data()) == PKT_IO_BUFFER) return kReplyIoBuffer;
    return 0;
}

std::optional<ByteView> IoReplyData(ByteView reply, std::size_t requested) {
    if (CheckReply(reply) != kReplyIoBuffer || reply.size() < kDataAt) return std::nullopt;
    const std::size_t n = reply[kCountAt];
    // Example: a read of 16 bytes with n = 16 needs a reply of at least 28 bytes; n = 20 is
    // refused even when all 20 bytes are present.
    if (n > requested || kDataAt + n > reply.size()) return std::nullopt;
    return reply.subspan(kDataAt, n);
}
