/*
 * Implements the frame accessors: words are stored high byte first, a side's data size depends on
 * its unit byte, and the checksum is the low eight bits of the sum of bytes 0 to 61.
 */
#include "model/UserFrameRecord.h"

#include "model/CommandSpan.h"

std::uint16_t UserFrameRecord::Word(int offset) const {
    return static_cast<std::uint16_t>((m_bytes[offset] << 8) | m_bytes[offset + 1]);
}

void UserFrameRecord::SetWord(int offset, std::uint16_t value) {
    m_bytes[offset] = static_cast<std::uint8_t>(value >> 8);
    m_bytes[offset + 1] = static_cast<std::uint8_t>(value & 0xFF);
}

int UserFrameRecord::DataBytes(int side) const {
    switch (DataUnit(side)) {
        case UserFrame::Bytes:
            return DataCount(side);
        case UserFrame::Bits:
            return static_cast<int>(BitRunBytes(DataCount(side), BitOffset(side)));
        default:
            return 0;
    }
}

std::uint8_t UserFrameRecord::ComputeSum(const FrameBytes& bytes) {
    unsigned sum = 0;
    // Example: bytes that add up to 0x1A3 give a stored sum of 0xA3.
    for (int i = 0; i < UserFrame::Sum; ++i) sum += bytes[i];
    return static_cast<std::uint8_t>(sum & 0xFF);
}
