#pragma once

#include <atomic>
#include <chrono>
#include <cstdint>
#include <mutex>
#include <thread>
#include <vector>

#include "platform/UdpSocket.h"

// A peer on 127.0.0.1 that answers every datagram it receives with the same scripted
// datagrams, in order, to the sender: several gateways answering one query at once, or
// answers no gateway would give.
class UdpResponder {
public:
    using Bytes = std::vector<std::uint8_t>;

    explicit UdpResponder(std::vector<Bytes> replies) : m_replies(std::move(replies)) {
        auto socket = UdpSocket::Open();
        if (!socket || !socket->SetReceiveTimeout(std::chrono::milliseconds(10)) ||
            !socket->Bind(Ipv4Endpoint::Loopback(0)))
            return;
        m_port = socket->LocalEndpoint().value_or(Ipv4Endpoint{}).port;
        m_socket = std::move(*socket);
        m_thread = std::thread([this] { Run(); });
    }
    ~UdpResponder() {
        m_stop = true;
        if (m_thread.joinable()) m_thread.join();
    }
    UdpResponder(const UdpResponder&) = delete;
    UdpResponder& operator=(const UdpResponder&) = delete;

    // 0 when no socket could be had.
    std::uint16_t Port() const { return m_port; }
    std::vector<Bytes> Received() const {
        std::lock_guard lock(m_mutex);
        return m_received;
    }

private:
    void Run() {
        std::uint8_t buffer[2048];
        while (!m_stop) {
            const ReceiveResult got = m_socket.Receive(buffer);
            if (!got.Ok()) continue;
            {
                std::lock_guard lock(m_mutex);
                m_received.emplace_back(buffer, buffer + got.size);
            }
            for (const Bytes& reply : m_replies) m_socket.SendTo(reply, got.from);
        }
    }

    std::vector<Bytes> m_replies;
    UdpSocket m_socket;
    std::uint16_t m_port = 0;
    std::thread m_thread;
    std::atomic<bool> m_stop{false};
    mutable std::mutex m_mutex;
    std::vector<Bytes> m_received;
};
