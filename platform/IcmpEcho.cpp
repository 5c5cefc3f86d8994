/*
 * Builds ICMP echo requests and checks candidate replies. BuildEchoRequest lays out the 45-byte
 * message with its checksum field at zero, sums it with InternetChecksum and stores the result low
 * byte first. CheckEchoReply strips an IPv4 header when asked, then runs its checks in a fixed
 * order and reports the first that fails. A reply carrying another identifier is therefore
 * reported as such before its sequence is looked at.
 */
#include "platform/IcmpEcho.h"

namespace {

constexpr std::size_t kMinIpHeader = 20;

}  // namespace

std::uint16_t InternetChecksum(std::span<const std::uint8_t> bytes) {
    std::uint32_t sum = 0;
    std::size_t i = 0;
    // The words are read low byte first, as a little-endian machine sees them in memory.
    for (; i + 1 < bytes.size(); i += 2) sum += static_cast<std::uint32_t>(bytes[i] | (bytes[i + 1] << 8));
    if (i < bytes.size()) sum += bytes[i];
    while (sum >> 16) sum = (sum & 0xFFFF) + (sum >> 16);
    return static_cast<std::uint16_t>(~sum & 0xFFFF);
}

EchoRequest BuildEchoRequest(std::uint16_t identifier, std::uint16_t sequence, std::uint32_t tickMs) {
    // Zero-initialised so that the checksum field counts as 0 when the sum is taken.
    EchoRequest packet{};
    packet[0] = kIcmpEchoRequest;
    packet[1] = 0;
    packet[4] = static_cast<std::uint8_t>(identifier);
    packet[5] = static_cast<std::uint8_t>(identifier >> 8);
    packet[6] = static_cast<std::uint8_t>(sequence);
    packet[7] = static_cast<std::uint8_t>(sequence >> 8);
    packet[8] = 0;
    // Bytes 9 to 12 hold the tick count and 13 to 44 the 32 data bytes, which fills the 45 bytes
    // exactly.
    for (int i = 0; i < 4; ++i) packet[9 + i] = static_cast<std::uint8_t>(tickMs >> (8 * i));
    for (std::size_t i = 0; i < kEchoDataSize; ++i) packet[13 + i] = static_cast<std::uint8_t>(0x20 + i);
    const std::uint16_t checksum = InternetChecksum(packet);
    packet[2] = static_cast<std::uint8_t>(checksum);
    packet[3] = static_cast<std::uint8_t>(checksum >> 8);
    return packet;
}

EchoReplyCheck CheckEchoReply(std::span<const std::uint8_t> datagram, bool withIpHeader,
                              const Ipv4Bytes& from, const EchoExpectation& expected) {
    std::span<const std::uint8_t> icmp = datagram;
    if (withIpHeader) {
        if (datagram.size() < kMinIpHeader || (datagram[0] >> 4) != 4) return EchoReplyCheck::BadIpHeader;
        // The low nibble counts 32-bit words: a first byte of 0x45 gives 20 bytes, and options
        // make the header longer.
        const std::size_t headerSize = static_cast<std::size_t>(datagram[0] & 0x0F) * 4;
        if (headerSize < kMinIpHeader || headerSize > datagram.size()) return EchoReplyCheck::BadIpHeader;
        icmp = datagram.subspan(headerSize);
    }
    if (icmp.size() != kEchoRequestSize) return EchoReplyCheck::WrongLength;
    // A message that carries a correct checksum sums to 0, so the checksum field need not be
    // cleared first.
    if (InternetChecksum(icmp) != 0) return EchoReplyCheck::BadChecksum;
    if (icmp[0] != kIcmpEchoReply || icmp[1] != 0) return EchoReplyCheck::NotAReply;
    // The identifier is compared as the two raw bytes, the same form the expectation stores.
    if (icmp[4] != expected.identifier[0] || icmp[5] != expected.identifier[1])
        return EchoReplyCheck::OtherIdentifier;
    const auto sequence = static_cast<std::uint16_t>(icmp[6] | (icmp[7] << 8));
    if (sequence != expected.sequence) return EchoReplyCheck::OtherSequence;
    if (from != expected.source) return EchoReplyCheck::OtherSource;
    return EchoReplyCheck::Match;
}
