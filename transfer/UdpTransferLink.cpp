#include "transfer/UdpTransferLink.h"

#include "transfer/TransferSocket.h"

std::ptrdiff_t UdpTransferLink::Send(ByteView packet) {
    return m_socket.Send(packet);
}

std::optional<ByteVector> UdpTransferLink::Receive(std::size_t limit) {
    ByteVector buffer(limit);
    const ReceiveResult got = m_socket.Receive(buffer);
    if (!got.Ok()) return std::nullopt;
    buffer.resize(got.size);
    return buffer;
}

bool UdpTransferLink::Drain() {
    return m_socket.DiscardPending();
}

std::unique_ptr<TransferLink> UdpTransferTransport::Open(const std::string& deviceIp) {
    auto socket = OpenTransferSocket(deviceIp, m_timing);
    if (!socket) return nullptr;
    return std::make_unique<UdpTransferLink>(std::move(*socket));
}
