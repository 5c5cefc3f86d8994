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
    return {function, 0, function};
}

Bytes Refuse(std::uint8_t function, Refusal why) {
    return Frame(static_cast<std::uint8_t>(0x80 | function), {0, why});
}

bool WholeFrame(const std::uint8_t* bytes, std::size_t available) {
    if (available < 3) return false;
    const std::size_t length = bytes[1];
    return available >= length + 3 && Sum8(ByteView(bytes, length + 2)) == bytes[length + 2];
}

Bytes Packet(std::uint32_t command, std::uint32_t mode, const Bytes& payload) {
    Bytes p(kFrameAt, 0);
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
            if (at + reply[at + 1] + 3 <= reply.size()) ++reply[at + reply[at + 1] + 2];
            break;
        case Fault::BadLength:
            reply[at + 1] = 0xFF;
            break;
        case Fault::ErrorReply: {
            const Bytes error = Frame(static_cast<std::uint8_t>(0x80 | reply[at]), {0x00, 0x01});
            reply.resize(at);
            reply.insert(reply.end(), error.begin(), error.end());
            break;
        }
        case Fault::WrongSubnet:
            if (reply[at + 1] > 0) {
                ++reply[at + 2];
                FixSum(reply, at);
            }
            break;
        case Fault::IndexOutOfRange:
            if (reply[at] == 0x16 && reply[at + 1] >= 13) {
                reply[at + 3] = kMaxCommandIndex;
                FixSum(reply, at);
            }
            break;
        case Fault::CountOutOfRange:
            if ((reply[at] == 0x15 || reply[at] == 0x19) && reply[at + 1] == 3) {
                PutBe16(reply.data() + at + 3, reply[at] == 0x15 ? kMaxCommandIndex + 1 : kMaxUserFrames + 1);
                FixSum(reply, at);
            }
            break;
        default:
            break;
    }
}

}  // namespace sim
