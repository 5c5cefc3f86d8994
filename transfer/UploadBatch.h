#pragma once

#include "transfer/ByteOrder.h"
#include "transfer/UploadTables.h"

// General commands are uploaded in batches of at most 8 FN_READ_USER_COMMAND
// requests (command 5, mode 2, 10 bytes an element). The answer holds the
// frames 66 bytes apart from byte 18, in request order.
inline constexpr int kUploadBatchMax = 8;
inline constexpr std::size_t kUploadBatchReplyLimit = 560;
inline constexpr std::size_t kUploadBatchFirstFrame = 18;
inline constexpr std::size_t kUploadBatchFrameStride = 66;

// Requests for general commands firstIndex .. firstIndex + count - 1 of a subnet; count 1..8.
ByteVector BuildUploadBatch(int slot, int firstIndex, int count);

// Checks the answer to BuildUploadBatch(slot, firstIndex, count): command 5, size
// matching its length field, room for every frame, and frame k a whole 1A 3C s i
// frame with a right sum that carries the command asked, i = firstIndex + k. Only
// then are the frames stored, at places firstIndex.. of the subnet; false stores nothing.
bool ParseUploadBatchReply(ByteView reply, int slot, int firstIndex, int count, UploadTables& tables);
