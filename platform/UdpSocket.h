#pragma once

#include <chrono>
#include <cstddef>
#include <cstdint>
#include <optional>
#include <span>
#include <string>
#include <string_view>

#include "platform/Ipv4Text.h"

struct Ipv4Endpoint {
    Ipv4Bytes address{};
    std::uint16_t port = 0;

    static Ipv4Endpoint Loopback(std::uint16_t port) { return {{127, 0, 0, 1}, port}; }
    static Ipv4Endpoint Any(std::uint16_t port) { return {{0, 0, 0, 0}, port}; }
    // nullopt for a text that does not parse (255.255.255.255 included).
    static std::optional<Ipv4Endpoint> FromText(std::string_view address, std::uint16_t port);
    std::string ToString() const;

    bool operator==(const Ipv4Endpoint&) const = default;
};

enum class ReceiveStatus {
    Ok,
    TimedOut,
    Truncated,  // the datagram was longer than the buffer: no reply
    Refused,    // the peer's port is closed (ICMP port unreachable)
    Failed,
};

struct ReceiveResult {
    ReceiveStatus status = ReceiveStatus::Failed;
    std::size_t size = 0;  // bytes in the buffer; for Truncated the datagram's real size
    Ipv4Endpoint from;
    int error = 0;

    bool Ok() const { return status == ReceiveStatus::Ok; }
};

// A UDP/IPv4 socket, closed exactly once by its owner. Sends pass no flags
// (routing is the kernel's business); receives see the datagram's real length,
// so one that does not fit the caller's buffer is refused instead of cut short.
class UdpSocket {
public:
    UdpSocket() = default;
    ~UdpSocket() { Close(); }
    UdpSocket(UdpSocket&& other) noexcept;
    UdpSocket& operator=(UdpSocket&& other) noexcept;
    UdpSocket(const UdpSocket&) = delete;
    UdpSocket& operator=(const UdpSocket&) = delete;

    static std::optional<UdpSocket> Open();

    bool IsOpen() const { return m_fd >= 0; }
    void Close();
    int LastError() const { return m_error; }

    // A time-out below one millisecond is raised to one: zero would mean "wait for ever".
    bool SetReceiveTimeout(std::chrono::milliseconds timeout);
    bool SetSendTimeout(std::chrono::milliseconds timeout);
    bool SetBroadcast(bool on);
    // Lets other sockets bind the same port; each of them receives every broadcast.
    bool SetReuseAddress(bool on);
    bool Bind(const Ipv4Endpoint& local);
    bool Connect(const Ipv4Endpoint& peer);
    std::optional<Ipv4Endpoint> LocalEndpoint() const;

    // Bytes sent, or -1.
    std::ptrdiff_t Send(std::span<const std::uint8_t> bytes);
    std::ptrdiff_t SendTo(std::span<const std::uint8_t> bytes, const Ipv4Endpoint& to);
    // One datagram into buffer.
    ReceiveResult Receive(std::span<std::uint8_t> buffer);
    // Reads and drops every datagram already queued, without waiting. False when a
    // datagram sent before was turned away (the peer's port is closed).
    bool DiscardPending();

private:
    explicit UdpSocket(int fd) : m_fd(fd) {}
    bool SetTimeout(int option, std::chrono::milliseconds timeout);
    bool Fail();

    int m_fd = -1;
    int m_error = 0;
};
