#pragma once

#include <array>
#include <cstdint>

#include "transfer/ByteOrder.h"
#include "transfer/ReplyParser.h"

// What the serial download keeps from a reply.
struct DownloadReplyData {
    std::array<std::uint8_t, 8> typeData{};  // the gateway type reply's data
    std::array<std::uint8_t, 2> errorBytes{};
};

// Checks the reply at the start of the received bytes (exactly those) for the
// serial download. Returns its function code, or 0 when it fails a check: the
// type reply must be 01 08, eight bytes and a right sum; an acknowledgement must be
// f 00 f; an error reply f 02 e1 e2 sum keeps its error bytes and returns f, which
// no request expects. Any other code fails. The type data is zeroed first.
std::uint8_t ParseDownloadReply(ByteView reply, DownloadReplyData& data);

// The serial upload's check of one reply: the checks of the UDP replies, on the
// bare frame at the start of the received bytes.
inline std::uint8_t ParseUploadReply(ByteView reply, const ReplyQuery& asked, UploadTables& tables) {
    return ParseDeviceFrame(reply, asked, tables);
}
