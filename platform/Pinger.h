#pragma once

#include <chrono>
#include <cstdint>
#include <functional>
#include <optional>
#include <string>

#include "platform/IcmpEcho.h"
#include "platform/Ipv4Text.h"

struct PingTiming {
    std::chrono::milliseconds pause{1000};  // after the request, before looking for the reply
    std::chrono::milliseconds wait{1000};   // then at most this long for it
};

enum class EchoSocketKind { None, Datagram, Raw };

// Sends one ICMP echo request and tells whether the host answered it. It uses the
// unprivileged ICMP datagram socket (allowed by net.ipv4.ping_group_range) and a raw
// socket only where that is refused, which works only with CAP_NET_RAW.
class Pinger {
public:
    // Gives the first IPv4 address of a host name or dotted address.
    using Resolver = std::function<std::optional<Ipv4Bytes>(const std::string& host)>;

    explicit Pinger(PingTiming timing = {}, Resolver resolver = {});

    // True when an echo reply to our request came from the host in time: right type,
    // identifier, sequence and source. The reply is awaited for pause + wait at most and
    // taken as soon as it comes. A count of 0, an empty host or one that does not resolve
    // sends nothing and gives false.
    bool Ping(int count, const std::string& host);

    // The next request: the current identifier and sequence, both counted on afterwards.
    EchoRequest NextRequest(std::uint32_t tickMs);

    // The socket the last Ping opened (None when it could open neither).
    EchoSocketKind LastSocketKind() const { return m_lastKind; }

    static std::optional<Ipv4Bytes> ResolveIpv4(const std::string& host);

private:
    PingTiming m_timing;
    Resolver m_resolver;
    std::uint16_t m_identifier = 1;
    std::uint16_t m_sequence = 1;
    EchoSocketKind m_lastKind = EchoSocketKind::None;
};
