/*
 * Sends one ICMP echo request to an IPv4 host and waits for the matching reply. Ping opens an
 * unprivileged ICMP datagram socket or, failing that, a raw one, resolves the host, and sends a
 * request built from the current identifier and sequence. It then works out from the request and
 * the socket what the reply must carry. AwaitReply polls and reads datagrams until CheckEchoReply
 * reports a match or the deadline of pause plus wait passes. The socket kind is kept for
 * LastSocketKind and decides whether replies arrive with their IP header.
 */
#include "platform/Pinger.h"

#include <arpa/inet.h>
#include <netdb.h>
#include <netinet/in.h>
#include <poll.h>
#include <sys/socket.h>

#include <cerrno>
#include <cstring>
#include <memory>

#include "platform/UniqueFd.h"

namespace {

using Clock = std::chrono::steady_clock;

// Room for an IP header with options, the ICMP header and more than our data.
constexpr std::size_t kReplyBufferSize = 321;
// After the deadline, at most eight more zero-time polls are made before giving up.
constexpr int kLateReads = 8;

// Deleter for unique_ptr, so the getaddrinfo list is freed on every return path.
struct AddrInfoFree {
    void operator()(addrinfo* p) const { ::freeaddrinfo(p); }
};

// `kind` is set on every path, to None when neither socket opens.
UniqueFd OpenEchoSocket(EchoSocketKind& kind) {
    UniqueFd fd(::socket(AF_INET, SOCK_DGRAM | SOCK_CLOEXEC, IPPROTO_ICMP));
    kind = EchoSocketKind::Datagram;
    if (!fd.IsOpen()) {
        fd.Reset(::socket(AF_INET, SOCK_RAW | SOCK_CLOEXEC, IPPROTO_ICMP));
        kind = fd.IsOpen() ? EchoSocketKind::Raw : EchoSocketKind::None;
    }
    return fd;
}

// The port stays zero; the address bytes are copied in the order given, which is network order.
sockaddr_in ToSockaddr(const Ipv4Bytes& address) {
    sockaddr_in sa{};
    sa.sin_family = AF_INET;
    std::memcpy(&sa.sin_addr, address.data(), address.size());
    return sa;
}

// Only the low 32 bits are kept, so the value wraps after 2^32 ms, about 49.7 days.
std::uint32_t TickCountMs() {
    const auto ms = std::chrono::duration_cast<std::chrono::milliseconds>(Clock::now().time_since_epoch());
    return static_cast<std::uint32_t>(ms.count());
}

// Reads datagrams until one answers the request or the deadline passes.
bool AwaitReply(int fd, bool withIpHeader, const EchoExpectation& expected, Clock::time_point deadline) {
    std::uint8_t buffer[kReplyBufferSize];
    int lateReads = 0;
    for (;;) {
        // Past the deadline, a few datagrams that came already are still read (a caller that
        // was held up must not miss a reply waiting for it), but no more are waited for.
        // Rounded up, so the wait never ends before the deadline.
        const auto left = std::chrono::ceil<std::chrono::milliseconds>(deadline - Clock::now()).count();
        // A caller that arrives 5 ms late still gets up to eight polls, each of which can read one
        // datagram that is already queued.
        if (left <= 0 && ++lateReads > kLateReads) return false;
        pollfd p{fd, POLLIN, 0};
        // A zero time-out only checks for datagrams already waiting.
        const int ready = ::poll(&p, 1, left > 0 ? static_cast<int>(left) : 0);
        if (ready < 0 && errno == EINTR) continue;
        // A poll error other than EINTR, or no datagram before the time-out, ends the wait with
        // false.
        if (ready <= 0) return false;

        sockaddr_in from{};
        socklen_t fromSize = sizeof from;
        // MSG_TRUNC makes recvfrom return the datagram's full length even when the buffer cut it,
        // which the size check below relies on.
        const ssize_t n = ::recvfrom(fd, buffer, sizeof buffer, MSG_DONTWAIT | MSG_TRUNC,
                                     reinterpret_cast<sockaddr*>(&from), &fromSize);
        if (n < 0) {
            if (errno == EINTR || errno == EAGAIN || errno == EWOULDBLOCK) continue;
            return false;
        }
        // A datagram longer than the buffer is no reply of ours.
        if (static_cast<std::size_t>(n) > sizeof buffer) continue;
        Ipv4Bytes source{};
        // The sender is copied only when a full IPv4 address came back; otherwise `source` stays
        // zeroed.
        if (fromSize >= sizeof from && from.sin_family == AF_INET)
            std::memcpy(source.data(), &from.sin_addr, source.size());
        const std::span<const std::uint8_t> datagram(buffer, static_cast<std::size_t>(n));
        // Replies to other requests and other ICMP messages are skipped, and the loop reads on.
        if (CheckEchoReply(datagram, withIpHeader, source, expected) == EchoReplyCheck::Match) return true;
    }
}

}  // namespace

Pinger::Pinger(PingTiming timing, Resolver resolver)
    : m_timing(timing), m_resolver(resolver ? std::move(resolver) : Resolver(&Pinger::ResolveIpv4)) {}

std::optional<Ipv4Bytes> Pinger::ResolveIpv4(const std::string& host) {
    addrinfo hints{};
    hints.ai_family = AF_INET;
    // Asking for one socket type keeps getaddrinfo from listing each address once per type.
    hints.ai_socktype = SOCK_RAW;
    addrinfo* raw = nullptr;
    if (::getaddrinfo(host.c_str(), nullptr, &hints, &raw) != 0) return std::nullopt;
    std::unique_ptr<addrinfo, AddrInfoFree> list(raw);
    for (addrinfo* a = list.get(); a; a = a->ai_next) {
        // Entries too short to hold a sockaddr_in are skipped; the first usable one is taken.
        if (a->ai_family != AF_INET || a->ai_addrlen < sizeof(sockaddr_in)) continue;
        Ipv4Bytes address{};
        std::memcpy(address.data(), &reinterpret_cast<const sockaddr_in*>(a->ai_addr)->sin_addr,
                    address.size());
        return address;
    }
    return std::nullopt;
}

// Both counters are 16 bits and wrap from 65535 to 0.
EchoRequest Pinger::NextRequest(std::uint32_t tickMs) {
    const EchoRequest request = BuildEchoRequest(m_identifier, m_sequence, tickMs);
    ++m_identifier;
    ++m_sequence;
    return request;
}

bool Pinger::Ping(int count, const std::string& host) {
    // Reset first, so that an early return reports None.
    m_lastKind = EchoSocketKind::None;
    if (host.empty()) return false;
    UniqueFd fd = OpenEchoSocket(m_lastKind);
    if (!fd.IsOpen()) return false;
    const std::optional<Ipv4Bytes> destination = m_resolver(host);
    // A count above zero sends just one request, whatever its value.
    if (!destination || count <= 0) return false;

    const EchoRequest request = NextRequest(TickCountMs());
    const sockaddr_in to = ToSockaddr(*destination);
    if (::sendto(fd.get(), request.data(), request.size(), 0, reinterpret_cast<const sockaddr*>(&to),
                 sizeof to) != static_cast<ssize_t>(request.size()))
        return false;

    EchoExpectation expected;
    // Bytes 4 and 5 are kept in the order they were sent. Bytes 6 and 7 are read low byte first:
    // bytes 0x01 0x00 give sequence 1.
    expected.identifier = {request[4], request[5]};
    expected.sequence = static_cast<std::uint16_t>(request[6] | (request[7] << 8));
    expected.source = *destination;
    if (m_lastKind == EchoSocketKind::Datagram) {
        // The kernel puts the socket's own identifier into the request (and answers by it).
        sockaddr_in local{};
        socklen_t size = sizeof local;
        if (::getsockname(fd.get(), reinterpret_cast<sockaddr*>(&local), &size) != 0) return false;
        // The socket's local port is the identifier the kernel uses, already in network byte
        // order, so it is copied as bytes like the request's.
        std::memcpy(expected.identifier.data(), &local.sin_port, expected.identifier.size());
    }
    // With the default timing, the reply is awaited for up to 2000 ms from now and taken as soon
    // as it comes.
    const auto deadline = Clock::now() + m_timing.pause + m_timing.wait;
    // Only a raw socket delivers the IP header in front of the ICMP message.
    return AwaitReply(fd.get(), m_lastKind == EchoSocketKind::Raw, expected, deadline);
}
