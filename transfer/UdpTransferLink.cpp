/*
 * Adapts a connected UdpSocket to TransferLink. Send passes packets straight through. Receive
 * waits up to the link's time-out for a datagram that the caller's filter accepts. Drain discards
 * whatever is queued.
 */
#include "transfer/UdpTransferLink.h"

#include "transfer/TransferSocket.h"

std::ptrdiff_t UdpTransferLink::Send(ByteView packet) {
    return m_socket.Send(packet);
}

std::optional<ByteVector> UdpTransferLink::Receive(std::size_t limit, const DatagramFilter& wanted) {
    using namespace std::chrono;
    const auto deadline = steady_clock::now() + m_timeout;
    for (;;) {
        // The wait goes on after a datagram that is not taken, up to the same deadline.
        const auto left = ceil<milliseconds>(deadline - steady_clock::now());
        if (left <= milliseconds::zero() || !m_socket.SetReceiveTimeout(left)) return std::nullopt;
        ByteVector buffer(limit);
        const ReceiveResult got = m_socket.Receive(buffer);
        // A datagram larger than limit is skipped and the wait goes on.
        if (got.status == ReceiveStatus::Truncated) continue;
        if (!got.Ok()) return std::nullopt;
        // The filter sees only the datagram's own bytes, not the rest of the limit-sized buffer.
        buffer.resize(got.size);
        if (wanted(buffer)) return buffer;
    }
}

bool UdpTransferLink::Drain() {
    return m_socket.DiscardPending();
}

std::unique_ptr<TransferLink> UdpTransferTransport::Open(const std::string& deviceIp) {
    auto socket = OpenTransferSocket(deviceIp, m_timing);
    if (!socket) return nullptr;
    return std::make_unique<UdpTransferLink>(std::move(*socket), m_timing.socketTimeout);
}
