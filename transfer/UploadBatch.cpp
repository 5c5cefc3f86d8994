/*
 * Builds the request of one batch of general-command reads, and checks and stores its answer. The
 * answer has to be checked with the same slot, firstIndex and count that built the request.
 */
#include "transfer/UploadBatch.h"

#include <algorithm>

#include "transfer/BatchPacker.h"
#include "transfer/DeviceFrame.h"
#include "transfer/RequestFrames.h"

ByteVector BuildUploadBatch(int slot, int firstIndex, int count) {
    // count is clamped to 0..kUploadBatchMax. The requests are packed under the reply limit and
    // only the first packet is returned, or an empty vector when the packer gave none.
    BatchPacker packer(kUploadBatchReplyLimit);
    for (int k = 0; k < std::clamp(count, 0, kUploadBatchMax); ++k)
        packer.Add(BuildUserCommandReadRequest(slot, firstIndex + k));
    auto packets = packer.Finish();
    return packets.empty() ? ByteVector{} : std::move(packets.front());
}

bool ParseUploadBatchReply(ByteView reply, int slot, int firstIndex, int count, UploadTables& tables) {
    if (count < 1 || count > kUploadBatchMax || slot < 0 || slot >= kSlotCount) return false;
    if (firstIndex < 0 || firstIndex + count > kMaxGeneralCommands) return false;
    if (!IsBatchAnswer(reply)) return false;
    // For count 3, frames start at 18, 84 and 150, so the reply needs 150 + kFrameSize bytes.
    const std::size_t needed = kUploadBatchFirstFrame + kUploadBatchFrameStride * (count - 1) + kFrameSize;
    if (reply.size() < needed) return false;
    // Every frame is checked before any is copied, so a false result leaves tables as they were.
    for (int k = 0; k < count; ++k) {
        const ByteView frame =
            reply.subspan(kUploadBatchFirstFrame + kUploadBatchFrameStride * k, kFrameSize);
        // Byte 1 must hold the frame length less its overhead, and the last byte must be the 8-bit
        // sum of all the bytes before it.
        if (frame[0] != FN_READ_USER_COMMAND || frame[1] != kFrameSize - DeviceFrame::kOverhead ||
            frame[2] != slot || frame[3] != firstIndex + k ||
            Sum8(frame.first(kFrameSize - 1)) != frame[kFrameSize - 1])
            return false;
    }
    for (int k = 0; k < count; ++k) {
        const std::uint8_t* frame = reply.data() + kUploadBatchFirstFrame + kUploadBatchFrameStride * k;
        FrameBytes& place = tables.UploadGeneralFrames[slot][firstIndex + k];
        std::copy_n(frame, place.size(), place.begin());
    }
    return true;
}
