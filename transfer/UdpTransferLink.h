#pragma once

#include "platform/UdpSocket.h"
#include "transfer/EthernetServices.h"
#include "transfer/TransferTiming.h"

// The configuration exchange over a UDP socket connected to the gateway's device
// port, with the send and receive time-outs of the timing. The socket is closed once,
// when the link goes.
class UdpTransferLink : public TransferLink {
public:
    UdpTransferLink(UdpSocket socket, std::chrono::milliseconds timeout)
        : m_socket(std::move(socket)), m_timeout(timeout) {}

    std::ptrdiff_t Send(ByteView packet) override;
    std::optional<ByteVector> Receive(std::size_t limit, const DatagramFilter& wanted) override;
    bool Drain() override;

private:
    UdpSocket m_socket;
    std::chrono::milliseconds m_timeout;
};

// Opens UdpTransferLinks with the ports and time-outs of `timing`.
class UdpTransferTransport : public TransferTransport {
public:
    explicit UdpTransferTransport(const TransferTiming& timing) : m_timing(timing) {}
    std::unique_ptr<TransferLink> Open(const std::string& deviceIp) override;

private:
    TransferTiming m_timing;
};
