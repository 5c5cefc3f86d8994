/*
 * Packs device frames into batch packets for the download. Add appends each frame as an element
 * and opens a new packet when the open one is full. Close writes the length field and the element
 * count into the open packet and moves it to the finished list. Finish closes the last packet and
 * hands over all of them.
 */
#include "transfer/BatchPacker.h"

#include "transfer/ConfigPacket.h"

namespace {
constexpr std::size_t kCountOffset = 13;
constexpr std::size_t kLengthFieldSize = 4;
}  // namespace

std::size_t BatchElementSize(std::size_t frameLength) {
    // A 17-byte frame takes 4 + 17 + 1 = 22 bytes; a frame of even length gets no pad byte.
    return kLengthFieldSize + frameLength + (frameLength % 2);
}

void BatchPacker::Add(ByteView frame) {
    const std::size_t size = BatchElementSize(frame.size());
    // The count is one byte.
    if (!m_current.empty() && (m_current.size() + size > m_limit || m_count == 0xFF)) Close();
    if (m_current.empty()) {
        m_current.assign(kBatchFirstElement, 0);
        PutBe32(m_current.data(), PKT_CONFIG_READ);
        PutBe32(m_current.data() + kPacketModeOffset, MODE_BATCH);
    }
    const std::size_t at = m_current.size();
    m_current.resize(at + size, 0);
    PutBe32(m_current.data() + at, static_cast<std::uint32_t>(frame.size()));
    std::copy(frame.begin(), frame.end(),
              m_current.begin() + static_cast<std::ptrdiff_t>(at + kLengthFieldSize));
    ++m_count;
}

void BatchPacker::Close() {
    if (m_current.empty()) return;
    // The length counts every byte behind the 8-byte header, including the mode word.
    PutBe32(m_current.data() + 4, static_cast<std::uint32_t>(m_current.size() - PacketHeader::kSize));
    m_current[kCountOffset] = static_cast<std::uint8_t>(m_count);
    m_packets.push_back(std::move(m_current));
    m_current.clear();
    m_count = 0;
}

std::vector<ByteVector> BatchPacker::Finish() {
    Close();
    // Moving out and clearing leaves the packer empty, ready for a new round of Add calls.
    std::vector<ByteVector> packets = std::move(m_packets);
    m_packets.clear();
    return packets;
}

bool IsBatchAnswer(ByteView reply) {
    const auto header = PacketHeader::Decode(reply);
    return header && header->command == PKT_CONFIG_READ && PacketHeader::SizeMatches(reply);
}
