#pragma once

#include <cstddef>
#include <vector>

#include "transfer/ByteOrder.h"

// Batches of the download (command 5, mode 2): byte 12 = 0, byte 13 = element
// count, elements from byte 14. An element is the frame's length (BE32), the
// frame, and one spare zero byte after a frame of odd length.
inline constexpr std::size_t kBatchLimit = 512;
inline constexpr std::size_t kBatchFirstElement = 14;

std::size_t BatchElementSize(std::size_t frameLength);

// Packs frames into as few packets of at most `limit` bytes as the order allows:
// a frame that would make a packet longer than the limit starts the next packet.
class BatchPacker {
public:
    explicit BatchPacker(std::size_t limit = kBatchLimit) : m_limit(limit) {}

    void Add(ByteView frame);
    // The packets, each with its length field and element count set.
    std::vector<ByteVector> Finish();

private:
    void Close();

    std::size_t m_limit;
    ByteVector m_current;
    unsigned m_count = 0;
    std::vector<ByteVector> m_packets;
};

// The gateway answers a batch with command 5 and a size that matches its length field.
bool IsBatchAnswer(ByteView reply);
