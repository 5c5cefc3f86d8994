/*
 * Parses the address with the timing's device port, then opens the socket, sets both time-outs and
 * connects. The first step that fails gives nullopt.
 */
#include "transfer/TransferSocket.h"

std::optional<UdpSocket> OpenTransferSocket(std::string_view deviceIp, const TransferTiming& timing) {
    const auto peer = Ipv4Endpoint::FromText(deviceIp, timing.devicePort);
    if (!peer) return std::nullopt;
    auto socket = UdpSocket::Open();
    if (!socket || !socket->SetReceiveTimeout(timing.socketTimeout) ||
        !socket->SetSendTimeout(timing.socketTimeout) || !socket->Connect(*peer))
        return std::nullopt;
    return socket;
}
