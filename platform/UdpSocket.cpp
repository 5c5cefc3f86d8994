/*
 * Wraps one IPv4 datagram socket descriptor, converting Ipv4Endpoint values to and from
 * sockaddr_in at each call. The socket owns its descriptor alone: moves hand it over and Close
 * forgets it before closing. Each failing call records errno in m_error and returns false, -1 or a
 * status, and Receive maps its errno to a ReceiveStatus so callers can tell a timeout from a
 * refusal.
 */
#include "platform/UdpSocket.h"

#include <arpa/inet.h>
#include <netinet/in.h>
#include <sys/socket.h>
#include <sys/time.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cstring>
#include <utility>

namespace {

sockaddr_in ToSockaddr(const Ipv4Endpoint& endpoint) {
    sockaddr_in address{};
    address.sin_family = AF_INET;
    address.sin_port = htons(endpoint.port);
    // The four address bytes are copied as they are, so the array holds them in network order;
    // only the port is byte-swapped.
    std::memcpy(&address.sin_addr.s_addr, endpoint.address.data(), 4);
    return address;
}

Ipv4Endpoint FromSockaddr(const sockaddr_in& address) {
    Ipv4Endpoint endpoint;
    std::memcpy(endpoint.address.data(), &address.sin_addr.s_addr, 4);
    endpoint.port = ntohs(address.sin_port);
    return endpoint;
}

}  // namespace

std::optional<Ipv4Endpoint> Ipv4Endpoint::FromText(std::string_view address, std::uint16_t port) {
    const auto bytes = ParseIpv4Address(address);
    if (!bytes) return std::nullopt;
    return Ipv4Endpoint{*bytes, port};
}

std::string Ipv4Endpoint::ToString() const {
    return FormatIpv4(address) + ":" + std::to_string(port);
}

// The source is left with -1, so it no longer owns the descriptor and closing it does nothing.
UdpSocket::UdpSocket(UdpSocket&& other) noexcept
    : m_fd(std::exchange(other.m_fd, -1)), m_error(other.m_error) {}

UdpSocket& UdpSocket::operator=(UdpSocket&& other) noexcept {
    if (this != &other) {
        // The descriptor held before is closed first; the self-check keeps a self-move from
        // closing the one being kept.
        Close();
        m_fd = std::exchange(other.m_fd, -1);
        m_error = other.m_error;
    }
    return *this;
}

std::optional<UdpSocket> UdpSocket::Open() {
    const int fd = ::socket(AF_INET, SOCK_DGRAM | SOCK_CLOEXEC, 0);
    if (fd < 0) return std::nullopt;
    return UdpSocket(fd);
}

void UdpSocket::Close() {
    // The descriptor is forgotten before close, so no path can close it twice.
    if (const int fd = std::exchange(m_fd, -1); fd >= 0) ::close(fd);
}

bool UdpSocket::Fail() {
    m_error = errno;
    return false;
}

bool UdpSocket::SetTimeout(int option, std::chrono::milliseconds timeout) {
    // A zero timeval would mean no timeout at all, so anything below 1 ms becomes 1 ms; 1500 ms
    // gives tv_sec 1 and tv_usec 500000.
    const auto us = std::chrono::duration_cast<std::chrono::microseconds>(
        std::max(timeout, std::chrono::milliseconds(1)));
    timeval tv{};
    tv.tv_sec = static_cast<time_t>(us.count() / 1000000);
    tv.tv_usec = static_cast<suseconds_t>(us.count() % 1000000);
    // The || Fail() form records errno and yields false when setsockopt fails.
    return ::setsockopt(m_fd, SOL_SOCKET, option, &tv, sizeof tv) == 0 || Fail();
}

bool UdpSocket::SetReceiveTimeout(std::chrono::milliseconds timeout) {
    return SetTimeout(SO_RCVTIMEO, timeout);
}

bool UdpSocket::SetSendTimeout(std::chrono::milliseconds timeout) {
    return SetTimeout(SO_SNDTIMEO, timeout);
}

bool UdpSocket::SetBroadcast(bool on) {
    const int value = on ? 1 : 0;
    return ::setsockopt(m_fd, SOL_SOCKET, SO_BROADCAST, &value, sizeof value) == 0 || Fail();
}

bool UdpSocket::SetReuseAddress(bool on) {
    const int value = on ? 1 : 0;
    return ::setsockopt(m_fd, SOL_SOCKET, SO_REUSEADDR, &value, sizeof value) == 0 || Fail();
}

bool UdpSocket::Bind(const Ipv4Endpoint& local) {
    const sockaddr_in address = ToSockaddr(local);
    return ::bind(m_fd, reinterpret_cast<const sockaddr*>(&address), sizeof address) == 0 || Fail();
}

bool UdpSocket::Connect(const Ipv4Endpoint& peer) {
    const sockaddr_in address = ToSockaddr(peer);
    return ::connect(m_fd, reinterpret_cast<const sockaddr*>(&address), sizeof address) == 0 || Fail();
}

std::optional<Ipv4Endpoint> UdpSocket::LocalEndpoint() const {
    sockaddr_in address{};
    socklen_t length = sizeof address;
    if (::getsockname(m_fd, reinterpret_cast<sockaddr*>(&address), &length) != 0) return std::nullopt;
    return FromSockaddr(address);
}

std::ptrdiff_t UdpSocket::Send(std::span<const std::uint8_t> bytes) {
    ssize_t sent;
    // Calls interrupted by a signal are retried; any other failure returns -1 after errno is
    // recorded.
    do sent = ::send(m_fd, bytes.data(), bytes.size(), 0);
    while (sent < 0 && errno == EINTR);
    if (sent < 0) Fail();
    return sent;
}

std::ptrdiff_t UdpSocket::SendTo(std::span<const std::uint8_t> bytes, const Ipv4Endpoint& to) {
    const sockaddr_in address = ToSockaddr(to);
    ssize_t sent;
    do
        sent = ::sendto(m_fd, bytes.data(), bytes.size(), 0, reinterpret_cast<const sockaddr*>(&address),
                        sizeof address);
    while (sent < 0 && errno == EINTR);
    if (sent < 0) Fail();
    return sent;
}

ReceiveResult UdpSocket::Receive(std::span<std::uint8_t> buffer) {
    ReceiveResult result;
    sockaddr_in address{};
    socklen_t length = sizeof address;
    ssize_t got;
    // MSG_TRUNC makes recvfrom return the datagram's full length even when the buffer was smaller,
    // so result.size can exceed the bytes stored.
    do
        got = ::recvfrom(m_fd, buffer.data(), buffer.size(), MSG_TRUNC, reinterpret_cast<sockaddr*>(&address),
                         &length);
    while (got < 0 && errno == EINTR);
    if (got < 0) {
        Fail();
        result.error = m_error;
        // EAGAIN is what a timeout set by SetReceiveTimeout produces; ECONNREFUSED reports that an
        // earlier datagram was refused by its destination.
        if (m_error == EAGAIN || m_error == EWOULDBLOCK)
            result.status = ReceiveStatus::TimedOut;
        else if (m_error == ECONNREFUSED)
            result.status = ReceiveStatus::Refused;
        else
            result.status = ReceiveStatus::Failed;
        return result;
    }
    result.from = FromSockaddr(address);
    result.size = static_cast<std::size_t>(got);
    // A 100-byte datagram read into a 64-byte buffer reports size 100 and Truncated.
    result.status = result.size > buffer.size() ? ReceiveStatus::Truncated : ReceiveStatus::Ok;
    return result;
}

// Empties the receive queue without waiting; the normal end is EAGAIN, which is also left in
// m_error. Returns false when a refusal was reported along the way.
bool UdpSocket::DiscardPending() {
    bool refused = false;
    std::uint8_t scratch[64];
    for (;;) {
        const ssize_t got = ::recv(m_fd, scratch, sizeof scratch, MSG_DONTWAIT | MSG_TRUNC);
        if (got >= 0) continue;
        if (errno == EINTR) continue;
        // A refusal is reported once; the datagrams behind it are still to be dropped.
        if (errno == ECONNREFUSED) {
            refused = true;
            continue;
        }
        Fail();
        return !refused;
    }
}
