#pragma once

#include <array>
#include <cstdint>
#include <vector>

// Bit usage of the two data areas as the conflict dialog shows it: per byte
// address and bit, how many of the ticked items use that bit. Both maps are
// indexed by the full buffer address: the input map holds 0x0000..0x3FFF, the
// output map 0x0000..0x7FFF (its grid shows 0x4000..0x7FFF; the lower half keeps
// output marks placed in the input area).
inline constexpr int kInputMapBytes = 0x4000;
inline constexpr int kOutputMapBytes = 0x8000;
inline constexpr int kOutputGridBase = 0x4000;
inline constexpr int kConflictGridRows = 1024;
inline constexpr int kConflictGridByteColumns = 16;
inline constexpr int kBitsPerByte = 8;

enum class MapSide { Input, Output };

// A range of byte addresses an item touched, for recolouring.
struct ByteExtent {
    MapSide side;
    int first;  // first address inside the map
    int count;  // bytes from first, inside the map
};

class ConflictMap {
public:
    ConflictMap();

    void Clear();

    // All eight bits of `count` bytes from `address`. Bytes outside the map are
    // not marked. Returns the part that was marked (count 0 when none).
    ByteExtent MarkBytes(MapSide side, std::int64_t address, std::int64_t count, int delta);
    // `count` bits from bit `bitOffset` of byte `address`: bit i lands in plane
    // (bitOffset + i) mod 8 of byte address + (bitOffset + i) / 8. Bits outside the
    // map are not marked. A negative offset (the unfilled "-1") marks nothing: the
    // bits are unknown, and they must not spill into the byte before.
    ByteExtent MarkBits(MapSide side, std::int64_t address, std::int64_t bitOffset, std::int64_t count,
                        int delta);

    // Counter of one bit; 0 for an address outside the map.
    std::int32_t Count(MapSide side, int address, int bit) const;
    static int Bytes(MapSide side) { return side == MapSide::Input ? kInputMapBytes : kOutputMapBytes; }

private:
    using ByteCounters = std::array<std::int32_t, kBitsPerByte>;
    std::vector<ByteCounters>& Map(MapSide side) { return side == MapSide::Input ? m_input : m_output; }
    const std::vector<ByteCounters>& Map(MapSide side) const {
        return side == MapSide::Input ? m_input : m_output;
    }
    ByteExtent MarkBitRange(MapSide side, std::int64_t firstBit, std::int64_t endBit, int delta);

    std::vector<ByteCounters> m_input;
    std::vector<ByteCounters> m_output;
};
