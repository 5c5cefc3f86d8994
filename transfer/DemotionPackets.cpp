/*
 * Wraps the demotion frames into single-frame packets with command 6 and checks the gateway's
 * answers. The write request is answered by an acknowledgement and the query by a full
 * FN_READ_DEMOTION frame. A reply of the wrong exact size is rejected before any byte of it is
 * read.
 */
#include "transfer/DemotionPackets.h"

#include "transfer/ConfigPacket.h"
#include "transfer/DemotionParams.h"
#include "transfer/DeviceFrame.h"
#include "transfer/RequestFrames.h"

namespace {
// Testing the exact size first ensures the fixed-offset reads below stay inside the reply.
bool IsConfigWriteReply(ByteView reply, std::size_t size) {
    const auto header = PacketHeader::Decode(reply);
    return reply.size() == size && header && header->command == PKT_CONFIG_WRITE;
}
}  // namespace

ByteVector BuildDemotionRequest(const CONFIG& config, int slot) {
    return BuildSingleFramePacket(PKT_CONFIG_WRITE, BuildDemotionFrame(config, slot));
}

bool IsDemotionAck(ByteView reply) {
    if (!IsConfigWriteReply(reply, kDemotionAckSize)) return false;
    const ByteView frame = reply.subspan(kPacketPayloadOffset);
    // A 15-byte reply leaves exactly three frame bytes from byte 12, the acknowledgement's
    // function, 0 and function.
    return frame[0] == FN_WRITE_DEMOTION && frame[1] == 0 && frame[2] == FN_WRITE_DEMOTION;
}

ByteVector BuildDemotionQuery(int slot) {
    return BuildSingleFramePacket(PKT_CONFIG_WRITE, BuildDemotionReadRequest(slot));
}

std::optional<DemotionValues> ParseDemotionAnswer(ByteView reply, int slot) {
    if (!IsConfigWriteReply(reply, kDemotionAnswerSize)) return std::nullopt;
    const auto frame = DeviceFrame::Decode(reply.subspan(kPacketPayloadOffset));
    // Decode has already checked the sum. The answer must also carry 14 data bytes for the subnet
    // that was asked.
    if (!frame || frame->function != FN_READ_DEMOTION || frame->data.size() != DemotionBytes{}.size() ||
        frame->data[0] != slot)
        return std::nullopt;
    // Enable is data byte 2, times is byte 3, and the time is the big-endian word at bytes 6..9.
    return DemotionValues{frame->data[2], frame->data[3], GetBe32(frame->data.data() + 6)};
}
