#pragma once

#include <optional>
#include <string_view>

#include "platform/UdpSocket.h"
#include "transfer/TransferTiming.h"

// The socket of one configuration exchange: UDP, send and receive time-outs,
// connected to the gateway's device port so that the kernel drops datagrams of
// other senders. nullopt when any step fails, an unparsable address included;
// the caller shows its connection message.
std::optional<UdpSocket> OpenTransferSocket(std::string_view deviceIp, const TransferTiming& timing);
