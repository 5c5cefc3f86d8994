#pragma once

#include <array>
#include <cstddef>
#include <cstdint>
#include <span>

#include "platform/Ipv4Text.h"

// The ICMP echo request the pinger sends and the checks a reply must pass.

inline constexpr std::size_t kEchoRequestSize = 45;
inline constexpr std::size_t kEchoDataSize = 32;
inline constexpr std::uint8_t kIcmpEchoRequest = 8;
inline constexpr std::uint8_t kIcmpEchoReply = 0;

using EchoRequest = std::array<std::uint8_t, kEchoRequestSize>;

// The Internet checksum (RFC 1071): 16-bit words in memory order, a last odd byte
// as the low byte, carries folded, ones' complement. Returned in memory order, so
// storing it as two bytes low first puts it back as the sum saw it.
std::uint16_t InternetChecksum(std::span<const std::uint8_t> bytes);

// Type 8, code 0, checksum, identifier and sequence low byte first, one zero byte,
// the tick count in milliseconds low byte first, then the bytes 0x20..0x3F.
EchoRequest BuildEchoRequest(std::uint16_t identifier, std::uint16_t sequence, std::uint32_t tickMs);

// What the reply to one request must carry. The identifier is kept as its two
// bytes on the wire: an unprivileged ICMP socket replaces ours by its own.
struct EchoExpectation {
    std::array<std::uint8_t, 2> identifier{};
    std::uint16_t sequence = 0;
    Ipv4Bytes source{};
};

enum class EchoReplyCheck {
    Match,
    BadIpHeader,  // a raw socket's datagram whose IP header does not fit what was received
    WrongLength,  // the ICMP message is not exactly as long as the request
    BadChecksum,
    NotAReply,  // not type 0 code 0 (our own request seen on a raw socket, an error, ...)
    OtherIdentifier,
    OtherSequence,
    OtherSource,
};

// Checks one received datagram; `withIpHeader` for a raw socket, whose datagrams
// start with the IP header. Only the received byte count is trusted, never a length
// field of the datagram.
EchoReplyCheck CheckEchoReply(std::span<const std::uint8_t> datagram, bool withIpHeader,
                              const Ipv4Bytes& from, const EchoExpectation& expected);
