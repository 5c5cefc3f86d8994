#pragma once

#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <iterator>

#include "transfer/ByteOrder.h"
#include "transfer/ConfigPacket.h"
#include "transfer/DemotionPackets.h"
#include "transfer/DeviceFrame.h"
#include "transfer/ParameterBlock.h"
#include "transfer/ReplyParser.h"
#include "transfer/SerialReplyParser.h"
#include "transfer/UploadBatch.h"

// How the reply-parser target reads an input: two bytes that say what was asked, then
// the packet as received.
//   byte 0: bits 0-2 the subnet asked + 1 (0 asks for -1), bits 3-6 the number of
//           commands in an upload batch, bit 7 the long subnet form
//   byte 1: bits 0-5 the command index or page asked (also the batch's first index); bit 7
//           set: byte 12 of the packet becomes a known function code, chosen by the byte
// Before the replies are parsed, the subnet asked counts 20 x page + the batch's number
// of commands (at most 48), as if its count had been read: a page of that many can pass.
struct ReplyFuzzInput {
    ReplyQuery asked;
    int batchCount = 0;
    ByteVector packet;
};

inline constexpr std::uint8_t kSteeredFunctions[] = {0x01, 0x03, 0x04, 0x05, 0x06, 0x10, 0x14, 0x15,
                                                     0x16, 0x17, 0x18, 0x19, 0x1A, 0x81, 0x95, 0x83};

inline bool ReadReplyFuzzInput(const std::uint8_t* data, std::size_t size, ReplyFuzzInput& input) {
    if (size < 2) return false;
    input.asked.slot = (data[0] & 7) - 1;  // -1..6: outside the tables too
    input.asked.index = data[1] & 0x3F;
    input.asked.form = data[0] & 0x80 ? SubnetFrameForm::Extended : SubnetFrameForm::Normal;
    input.batchCount = (data[0] >> 3) & 0x0F;
    input.packet.assign(data + 2, data + size);
    // Steer towards known functions, so that the storing paths run.
    if (input.packet.size() > kReplyFrameOffset && (data[1] & 0x80))
        input.packet[kReplyFrameOffset] = kSteeredFunctions[data[1] % std::size(kSteeredFunctions)];
    return true;
}

// The packet with the sum its frame's length byte calls for, or unchanged when the
// frame is too short to hold one.
inline bool WithFrameSum(ByteVector& packet) {
    if (packet.size() < kReplyFrameOffset + DeviceFrame::kOverhead) return false;
    const std::size_t length = packet[kReplyFrameOffset + 1];
    const std::size_t sumAt = kReplyFrameOffset + length + 2;
    if (sumAt >= packet.size()) return false;
    packet[sumAt] = Sum8(ByteView(packet).subspan(kReplyFrameOffset, length + 2));
    return true;
}

// What each parser made of the packet.
struct ReplyOutcomes {
    std::uint8_t frame = 0;           // ParseReplyFrame as received
    std::uint8_t frameWithSum = 0;    // and with the sum set right
    std::uint8_t serialDownload = 0;  // the packet as a bare frame of the serial line
    std::uint8_t serialUpload = 0;
    bool batch = false;
    bool demotionAnswer = false;
    bool demotionAck = false;
    bool parameterBlock = false;
    bool deviceFrame = false;
};

// Runs every reply parser over the input, as the target does.
inline ReplyOutcomes ParseReplyFuzzInput(ReplyFuzzInput& input, UploadTables& tables) {
    ReplyOutcomes out;
    ByteVector& packet = input.packet;
    const int slot = input.asked.slot;
    if (slot >= 0 && slot < kSlotCount)
        tables.UploadCommandCounts[slot] = std::min(kMaxCommands, 20 * input.asked.index + input.batchCount);
    out.frame = ParseReplyFrame(packet, input.asked, tables);
    // Again with a right sum, which random bytes rarely have.
    if (WithFrameSum(packet)) out.frameWithSum = ParseReplyFrame(packet, input.asked, tables);
    DownloadReplyData download;
    out.serialDownload = ParseDownloadReply(packet, download);
    out.serialUpload = ParseUploadReply(packet, input.asked, tables);
    out.batch = ParseUploadBatchReply(packet, input.asked.slot, input.asked.index, input.batchCount, tables);
    out.demotionAnswer = ParseDemotionAnswer(packet, input.asked.slot).has_value();
    out.demotionAck = IsDemotionAck(packet);
    out.parameterBlock = ParameterBlock::Decode(packet, PKT_CONFIG_READ).has_value();
    out.deviceFrame = DeviceFrame::Decode(packet).has_value();
    return out;
}
