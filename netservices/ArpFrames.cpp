/*
 * Builds the ARP who-has probe for an IPv4 address and reads captured ARP frames back. ArpHolder
 * returns the hardware address that such a frame shows holding the probed address.
 */
#include "netservices/ArpFrames.h"

#include <algorithm>

namespace {

constexpr MacAddress kBroadcast{0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF};
constexpr std::uint16_t kHardwareEthernet = 1;
constexpr std::uint16_t kProtocolIpv4 = 0x0800;
constexpr std::uint16_t kRequest = 1;
constexpr std::uint16_t kReply = 2;

// Offsets in the frame: the ARP packet follows the 14-byte Ethernet header.
constexpr std::size_t kOperation = 20;
// The ARP packet starts at byte 14: hardware type 14, protocol 16, address lengths 18 and 19,
// operation 20, then sender MAC, sender IP, target MAC and target IP, 14 + 28 = 42 bytes.
constexpr std::size_t kSenderMac = 22;
constexpr std::size_t kSenderIp = 28;
constexpr std::size_t kTargetMac = 32;
constexpr std::size_t kTargetIp = 38;

}  // namespace

ByteVector BuildArpProbe(const MacAddress& source, const Ipv4Bytes& address) {
    ByteVector frame(kArpFrameSize, 0);
    std::uint8_t* f = frame.data();
    std::copy(kBroadcast.begin(), kBroadcast.end(), f);
    std::copy(source.begin(), source.end(), f + 6);
    PutBe16(f + 12, ETHERTYPE_ARP);
    PutBe16(f + 14, kHardwareEthernet);
    PutBe16(f + 16, kProtocolIpv4);
    f[18] = 6;
    f[19] = 4;
    PutBe16(f + kOperation, kRequest);
    std::copy(source.begin(), source.end(), f + kSenderMac);
    // Sender address and target hardware address stay zero.
    std::copy(address.begin(), address.end(), f + kTargetIp);
    // The target MAC lies just before the target IP, so its six zero-filled bytes at 32 are left
    // as they are.
    static_assert(kTargetMac + 6 == kTargetIp);
    return frame;
}

std::optional<MacAddress> ArpHolder(ByteView f, const Ipv4Bytes& address) {
    if (f.size() < kArpFrameSize) return std::nullopt;
    if (GetBe16(&f[12]) != ETHERTYPE_ARP || GetBe16(&f[14]) != kHardwareEthernet ||
        GetBe16(&f[16]) != kProtocolIpv4 || f[18] != 6 || f[19] != 4)
        return std::nullopt;
    const std::uint16_t operation = GetBe16(&f[kOperation]);
    if (operation != kRequest && operation != kReply) return std::nullopt;
    // Only a frame whose sender IP is `address` names a holder, whether it is a reply or the
    // holder's own request; its sender MAC is returned.
    if (!std::equal(address.begin(), address.end(), f.begin() + kSenderIp)) return std::nullopt;
    MacAddress holder;
    std::copy_n(f.begin() + kSenderMac, 6, holder.begin());
    return holder;
}
