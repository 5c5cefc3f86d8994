/*
 * Builds the DCP request frames: Header lays out the Ethernet, VLAN and DCP header into a
 * zero-filled buffer sized for the data, and each builder writes its blocks from byte 30.
 * PutBlockHeader writes option, suboption and length and returns where the block's data starts.
 */
#include "netservices/DcpFrames.h"

#include <algorithm>

namespace {

constexpr std::uint16_t kFrameIdIdentify = 0xFEFE;
constexpr std::uint16_t kFrameIdGetSet = 0xFEFD;
constexpr std::uint8_t kServiceGet = 3;
constexpr std::uint8_t kServiceSet = 4;
constexpr std::uint8_t kServiceIdentify = 5;
constexpr std::uint32_t kXid = 0x01000001;
// Devices spread their Identify responses over up to 256 x 10 ms.
constexpr std::uint16_t kIdentifyResponseDelay = 0x0100;
constexpr std::uint16_t kBlockQualifierPermanent = 0x0001;

// Ethernet and DCP header; the blocks follow from byte 30.
ByteVector Header(const MacAddress& destination, const MacAddress& source, std::uint16_t frameId,
                  std::uint8_t service, std::uint16_t responseDelay, std::size_t dataLength) {
    // The zero fill leaves the tag control bytes 14-15 and any padding byte of a Set name at zero.
    ByteVector frame(kDcpRequestHeaderSize + dataLength, 0);
    std::uint8_t* f = frame.data();
    std::copy(destination.begin(), destination.end(), f);
    std::copy(source.begin(), source.end(), f + 6);
    PutBe16(f + 12, 0x8100);  // VLAN tag: priority 0, VLAN 0
    PutBe16(f + 16, ETHERTYPE_PROFINET);
    PutBe16(f + 18, frameId);
    f[20] = service;
    f[21] = 0;  // request
    PutBe32(f + 22, kXid);
    PutBe16(f + 26, responseDelay);
    // The DCP data length counts only the bytes after the 30-byte header.
    PutBe16(f + 28, static_cast<std::uint32_t>(dataLength));
    return frame;
}

std::uint8_t* PutBlockHeader(std::uint8_t* at, std::uint8_t option, std::uint8_t suboption,
                             std::size_t length) {
    at[0] = option;
    at[1] = suboption;
    PutBe16(at + 2, static_cast<std::uint32_t>(length));
    return at + 4;
}

}  // namespace

ByteVector BuildDcpIdentifyAllRequest(const MacAddress& destination, const MacAddress& source) {
    ByteVector frame =
        Header(destination, source, kFrameIdIdentify, kServiceIdentify, kIdentifyResponseDelay, 4);
    PutBlockHeader(frame.data() + kDcpRequestHeaderSize, 0xFF, 0xFF, 0);
    return frame;
}

ByteVector BuildDcpGetRequest(const MacAddress& destination, const MacAddress& source) {
    ByteVector frame = Header(destination, source, kFrameIdGetSet, kServiceGet, 0, 4);
    std::uint8_t* blocks = frame.data() + kDcpRequestHeaderSize;
    // Option/suboption pairs: IP parameter (1/2), DHCP option 61 (3/61).
    blocks[0] = 0x01;
    blocks[1] = 0x02;
    blocks[2] = 0x03;
    blocks[3] = 0x3D;
    return frame;
}

ByteVector BuildDcpSetIpRequest(const MacAddress& destination, const MacAddress& source, const Ipv4Bytes& ip,
                                const Ipv4Bytes& mask, const Ipv4Bytes& gateway) {
    // 18 data bytes: a 4-byte block header, then the 2-byte qualifier and three 4-byte addresses;
    // 48 in all.
    ByteVector frame = Header(destination, source, kFrameIdGetSet, kServiceSet, 0, 18);
    std::uint8_t* data = PutBlockHeader(frame.data() + kDcpRequestHeaderSize, 0x01, 0x02, 14);
    PutBe16(data, kBlockQualifierPermanent);
    std::copy(ip.begin(), ip.end(), data + 2);
    std::copy(mask.begin(), mask.end(), data + 6);
    std::copy(gateway.begin(), gateway.end(), data + 10);
    return frame;
}

std::optional<ByteVector> BuildDcpSetNameRequest(const MacAddress& destination, const MacAddress& source,
                                                 std::string_view name) {
    if (name.size() > kMaxDcpStationName) return std::nullopt;
    const std::size_t n = name.size();
    const std::size_t padding = n % 2;
    // Name block (4 + 2 + n, padded) and End Transaction block (6).
    ByteVector frame = Header(destination, source, kFrameIdGetSet, kServiceSet, 0, n + padding + 12);
    // The block length, n + 2, counts the qualifier and the name but not the padding.
    std::uint8_t* data = PutBlockHeader(frame.data() + kDcpRequestHeaderSize, 0x02, 0x02, n + 2);
    PutBe16(data, kBlockQualifierPermanent);
    std::copy(name.begin(), name.end(), data + 2);
    // End Transaction starts after the padding; its 2-byte value is zero.
    std::uint8_t* end = PutBlockHeader(data + 2 + n + padding, 0x05, 0x02, 2);
    PutBe16(end, 0);
    return frame;
}
