/*
 * Builds, checks and alters the simulated gateway's frames: function byte, length byte, data, then
 * a Sum8 byte over everything before it. UDP packets carry a 12-byte header of three big-endian
 * words (command, a length counting everything after byte 8, mode) ahead of their frames.
 * SpoilFrame damages a finished reply and uses FixSum where the damage must keep a correct sum.
 * AskForPrevious rewrites a request before it is answered, so the reply is correct for an earlier
 * item.
 */
#include "sim/SimFrames.h"

#include "transfer/ByteOrder.h"

namespace sim {

Bytes Frame(std::uint8_t function, const Bytes& data) {
    Bytes f{function, static_cast<std::uint8_t>(data.size())};
    f.insert(f.end(), data.begin(), data.end());
    f.push_back(Sum8(f));
    return f;
}

Bytes Ack(std::uint8_t function) {
    // Function, zero length, and the function byte again in the sum position.
    return {function, 0, function};
}

Bytes Refuse(std::uint8_t function, Refusal why) {
    // For function 0x16 refused with UnknownSubnet the frame is 96 02 00 01 followed by its sum.
    return Frame(static_cast<std::uint8_t>(0x80 | function), {0, why});
}

bool WholeFrame(const std::uint8_t* bytes, std::size_t available) {
    if (available < 3) return false;
    const std::size_t length = bytes[1];
    // Length 2 needs 5 bytes; the sum covers the first length + 2 bytes and is compared with the
    // byte right after them.
    return available >= length + 3 && Sum8(ByteView(bytes, length + 2)) == bytes[length + 2];
}

Bytes Packet(std::uint32_t command, std::uint32_t mode, const Bytes& payload) {
    Bytes p(kFrameAt, 0);
    // The length word counts the mode word plus the payload, that is everything after the first 8
    // bytes, as FixLength does for a finished reply.
    PutBe32(p.data(), command);
    PutBe32(p.data() + 4, static_cast<std::uint32_t>(4 + payload.size()));
    PutBe32(p.data() + 8, mode);
    p.insert(p.end(), payload.begin(), payload.end());
    return p;
}

bool Allowed(Context context, std::uint8_t function) {
    switch (context) {
        case Context::WriteSingle:
            return function == 0x01 || function == 0x03 || function == 0x05 || function == 0x06 ||
                   function == 0x10 || function == 0x14 || function == 0x17 || function == 0x18;
        case Context::ReadSingle:
            return function == 0x01 || function == 0x04 || function == 0x15 || function == 0x16 ||
                   function == 0x19 || function == 0x1A;
        case Context::DownloadBatch:
            return function == 0x01 || function == 0x03 || function == 0x10 || function == 0x14 ||
                   function == 0x17 || function == 0x18;
        case Context::UploadBatch:
            return function == 0x1A;
    }
    return false;
}

void FixSum(Bytes& reply, std::size_t at) {
    // Leaves the reply untouched if the frame at `at` runs past its end, as after BadLength has
    // set the length to 255.
    if (at + 3 > reply.size()) return;
    const std::size_t length = reply[at + 1];
    if (at + length + 3 > reply.size()) return;
    reply[at + length + 2] = Sum8(ByteView(reply.data() + at, length + 2));
}

void FixLength(Bytes& reply) {
    PutBe32(reply.data() + 4, static_cast<std::uint32_t>(reply.size() - kHeader));
}

void SpoilFrame(Bytes& reply, std::size_t at, Fault fault) {
    if (at + 3 > reply.size()) return;
    switch (fault) {
        case Fault::BadSum:
            // The sum byte is raised by one, wrapping from 0xFF to 0x00.
            if (at + reply[at + 1] + 3 <= reply.size()) ++reply[at + reply[at + 1] + 2];
            break;
        case Fault::BadLength:
            // The sum is left as it was, so the frame's length and sum no longer agree.
            reply[at + 1] = 0xFF;
            break;
        case Fault::ErrorReply: {
            const Bytes error = Frame(static_cast<std::uint8_t>(0x80 | reply[at]), {0x00, 0x01});
            // Everything from `at` onward is replaced by the 4-byte error frame.
            reply.resize(at);
            reply.insert(reply.end(), error.begin(), error.end());
            break;
        }
        case Fault::WrongSubnet:
            // Byte at + 2, the first data byte, is taken as the subnet; a frame with no data is
            // left alone.
            if (reply[at + 1] > 0) {
                ++reply[at + 2];
                FixSum(reply, at);
            }
            break;
        case Fault::IndexOutOfRange:
            // Only command pages (0x16) with at least 13 data bytes qualify; byte at + 3 becomes
            // 48.
            if (reply[at] == 0x16 && reply[at + 1] >= 13) {
                reply[at + 3] = kMaxCommandIndex;
                FixSum(reply, at);
            }
            break;
        case Fault::EmptyPage:
            if (reply[at] == 0x16 && reply[at + 1] >= 1) {
                // The page shrinks to 16 01 s sum, dropping every entry.
                reply.resize(at + 3);
                reply[at + 1] = 1;
                reply.push_back(0);
                FixSum(reply, at);
            }
            break;
        case Fault::CountOutOfRange:
            // Only 3-byte count replies qualify, with the count as BE16 at at + 3: 0x15 gets 49
            // and 0x19 gets 31.
            if ((reply[at] == 0x15 || reply[at] == 0x19) && reply[at + 1] == 3) {
                PutBe16(reply.data() + at + 3, reply[at] == 0x15 ? kMaxCommandIndex + 1 : kMaxUserFrames + 1);
                FixSum(reply, at);
            }
            break;
        default:
            break;
    }
}

namespace {

// A read request frame at `at` (1A 02 s i or 16 02 s p) asks for `step` before.
void AskEarlier(Bytes& request, std::size_t at, int step) {
    // An index or page smaller than step is left as is, so no request is moved below 0; 1A 02 01
    // 05 becomes 1A 02 01 04.
    if (at + 5 > request.size() || (request[at] != 0x1A && request[at] != 0x16) || request[at + 1] != 2 ||
        request[at + 3] < step)
        return;
    request[at + 3] = static_cast<std::uint8_t>(request[at + 3] - step);
    FixSum(request, at);
}

}  // namespace

void AskForPrevious(Bytes& request, bool bare) {
    // A serial request is a bare frame at offset 0.
    if (bare) return AskEarlier(request, 0, 1);
    if (request.size() < kFrameAt) return;
    const std::uint32_t mode = GetBe32(request.data() + 8);
    // Mode 1 carries one frame right after the header.
    if (mode == 1) return AskEarlier(request, kFrameAt, 1);
    if (mode != 2 || request.size() < 14) return;
    // Elements: BE32 frame length, the frame, a zero after an odd-length frame.
    std::size_t pos = 14;
    for (int k = 0; k < request[13] && pos + 4 <= request.size(); ++k) {
        const std::size_t length = GetBe32(request.data() + pos);
        // Each element asks for commands 8 lower; an element whose first index is below 8 keeps
        // its index.
        AskEarlier(request, pos + 4, kUploadBatchCommands);
        pos += 4 + length + length % 2;
    }
}

}  // namespace sim
