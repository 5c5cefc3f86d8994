/*
 * Validates one serial download reply by its first byte, the function code. The gateway-type reply
 * and error replies need a matching length byte and checksum, and their data is copied out.
 * Acknowledgements need the three-byte echo form, and anything else yields 0.
 */
#include "transfer/SerialReplyParser.h"

#include <algorithm>

#include "transfer/DeviceFrame.h"

namespace {

constexpr std::uint8_t kHighestCode = 0xB0;

bool IsAcknowledgement(std::uint8_t f) {
    switch (f) {
        case FN_WRITE_SUBNET:
        case FN_WRITE_COMMAND:
        case FN_ERASE_COMMANDS:
        case FN_ERASE_USER_COMMANDS:
        case FN_WRITE_USER_COMMAND:
        case 0x21:
        case 0x30:
            return true;
        default:
            return false;
    }
}

bool IsErrorReply(std::uint8_t f) {
    if ((f & FN_ERROR_FLAG) == 0) return false;
    const auto request = static_cast<std::uint8_t>(f & ~FN_ERROR_FLAG);
    // An error reply is recognised only for requests this download sends: the type read or an
    // acknowledged write.
    return request == FN_READ_GATEWAY_TYPE || IsAcknowledgement(request);
}

// Length byte `length`, the whole frame received and its sum right.
bool Whole(ByteView reply, std::size_t length) {
    // reply[1] is the length byte, and the sum byte follows the data at length + 2, so Sum8 covers
    // the code, the length byte and the data; e.g. length 8 puts the data in bytes 2..9 and the
    // sum in byte 10.
    return reply.size() >= length + DeviceFrame::kOverhead && reply[1] == length &&
           Sum8(reply.first(length + 2)) == reply[length + 2];
}

}  // namespace

std::uint8_t ParseDownloadReply(ByteView reply, DownloadReplyData& data) {
    // Zeroed before any check so a failed reply never leaves stale type data behind.
    data.typeData.fill(0);
    if (reply.empty()) return 0;
    const std::uint8_t f = reply[0];
    if (f == 0 || f > kHighestCode) return 0;
    if (f == FN_READ_GATEWAY_TYPE) {
        if (!Whole(reply, data.typeData.size())) return 0;
        std::copy_n(reply.begin() + 2, data.typeData.size(), data.typeData.begin());
        return f;
    }
    if (IsAcknowledgement(f)) return reply.size() >= 3 && reply[1] == 0 && reply[2] == f ? f : 0;
    if (IsErrorReply(f)) {
        if (!Whole(reply, data.errorBytes.size())) return 0;
        std::copy_n(reply.begin() + 2, data.errorBytes.size(), data.errorBytes.begin());
        return f;
    }
    return 0;
}
