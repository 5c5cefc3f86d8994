#pragma once

#include <algorithm>
#include <cstdint>
#include <vector>

#include "platform/Ipv4Text.h"
#include "platform/MacAddress.h"

// What a host holding `address` answers to the ARP request `request` (at least 42
// bytes): a reply to the asker's hardware and IP address, from the holder.
inline std::vector<std::uint8_t> ArpReplyFrame(const MacAddress& holder, const Ipv4Bytes& address,
                                               const std::uint8_t* request) {
    std::vector<std::uint8_t> reply(request + 6, request + 12);  // to the asker
    reply.insert(reply.end(), holder.begin(), holder.end());
    reply.insert(reply.end(), {0x08, 0x06, 0x00, 0x01, 0x08, 0x00, 6, 4, 0x00, 0x02});
    reply.insert(reply.end(), holder.begin(), holder.end());
    reply.insert(reply.end(), address.begin(), address.end());
    reply.insert(reply.end(), request + 22, request + 32);  // the asker's hardware and IP address
    return reply;
}

// Whether `frame` is an ARP request, and for which address.
inline bool IsArpRequestFor(const std::vector<std::uint8_t>& frame, const Ipv4Bytes& address) {
    return frame.size() >= 42 && frame[12] == 0x08 && frame[13] == 0x06 && frame[20] == 0 && frame[21] == 1 &&
           std::equal(address.begin(), address.end(), frame.begin() + 38);
}
