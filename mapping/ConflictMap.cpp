/*
 * Stores per-bit usage counters for the input and output maps and applies marks to them. MarkBytes
 * and MarkBits turn their arguments into a half-open range of absolute bit numbers using
 * saturating arithmetic. MarkBitRange clips that range to the map, adds delta to each bit and
 * reports the bytes touched. Count reads one counter and returns 0 outside the map.
 */
#include "mapping/ConflictMap.h"

#include <algorithm>
#include <limits>

namespace {

constexpr std::int64_t kMax = std::numeric_limits<std::int64_t>::max();
constexpr std::int64_t kMin = std::numeric_limits<std::int64_t>::min();

// Project texts saturate at the 64-bit limits; the arithmetic on them must too.
std::int64_t SatAdd(std::int64_t a, std::int64_t b) {
    std::int64_t r;
    // On overflow the sign of b decides the limit, since adding b can only overflow in b's
    // direction.
    if (__builtin_add_overflow(a, b, &r)) return b > 0 ? kMax : kMin;
    return r;
}

std::int64_t SatMul(std::int64_t a, std::int64_t b) {
    std::int64_t r;
    // Example: a very large address times 8 saturates to kMax, which the clip to the map size then
    // cuts away.
    if (__builtin_mul_overflow(a, b, &r)) return (a < 0) != (b < 0) ? kMin : kMax;
    return r;
}

}  // namespace

ConflictMap::ConflictMap() : m_input(kInputMapBytes), m_output(kOutputMapBytes) {}

void ConflictMap::Clear() {
    std::fill(m_input.begin(), m_input.end(), ByteCounters{});
    std::fill(m_output.begin(), m_output.end(), ByteCounters{});
}

ByteExtent ConflictMap::MarkBytes(MapSide side, std::int64_t address, std::int64_t count, int delta) {
    // A non-positive count marks nothing; the range ends at (address+count)*8, exclusive.
    if (count <= 0) return {side, 0, 0};
    return MarkBitRange(side, SatMul(address, kBitsPerByte), SatMul(SatAdd(address, count), kBitsPerByte),
                        delta);
}

ByteExtent ConflictMap::MarkBits(MapSide side, std::int64_t address, std::int64_t bitOffset,
                                 std::int64_t count, int delta) {
    // Example: address 2, offset 6, count 4 covers bits 22..25, which are planes 6 and 7 of byte 2
    // and planes 0 and 1 of byte 3.
    if (count <= 0 || bitOffset < 0) return {side, 0, 0};
    const std::int64_t first = SatAdd(SatMul(address, kBitsPerByte), bitOffset);
    return MarkBitRange(side, first, SatAdd(first, count), delta);
}

ByteExtent ConflictMap::MarkBitRange(MapSide side, std::int64_t firstBit, std::int64_t endBit, int delta) {
    const std::int64_t mapBits = static_cast<std::int64_t>(Bytes(side)) * kBitsPerByte;
    // Negative bits are dropped from the start and bits past the map from the end; when from >=
    // to, nothing lies inside the map.
    const std::int64_t from = std::max<std::int64_t>(firstBit, 0);
    const std::int64_t to = std::min(endBit, mapBits);
    if (from >= to) return {side, 0, 0};
    auto& map = Map(side);
    for (std::int64_t bit = from; bit < to; ++bit) map[bit / kBitsPerByte][bit % kBitsPerByte] += delta;
    const int firstByte = static_cast<int>(from / kBitsPerByte);
    // to is exclusive, so the last byte touched is (to-1)/8; a partly marked byte at either end
    // still counts as touched.
    const int lastByte = static_cast<int>((to - 1) / kBitsPerByte);
    return {side, firstByte, lastByte - firstByte + 1};
}

std::int32_t ConflictMap::Count(MapSide side, int address, int bit) const {
    if (address < 0 || address >= Bytes(side) || bit < 0 || bit >= kBitsPerByte) return 0;
    return Map(side)[address][bit];
}
