#pragma once

#include <cstddef>
#include <cstdint>
#include <vector>

// Bit counters of one data area for the pre-download conflict check: 0x4000
// counters (the bits of 2048 bytes, index = byte offset * 8 + bit), of which
// the first 0x2000 (the area's 1024 bytes) are tested for double use.
class OccupancyMap {
public:
    static constexpr std::int64_t kCounters = 0x4000;
    static constexpr std::int64_t kTestedCounters = 0x2000;
    static constexpr std::int64_t kBitsPerByte = 8;

    enum class Mark { Done, DoubleUse, Outside };

    OccupancyMap() : m_counters(kCounters, 0) {}

    // Adds 1 to `count` counters from `first`. A run that leaves the map marks
    // nothing and gives Outside; DoubleUse when a tested counter reached 2.
    // A count of 0 or less marks nothing.
    Mark Add(std::int64_t first, std::int64_t count);
    // `count` counters from bit `bitOffset` of byte `byte`. A negative offset (the
    // unfilled "-1") marks nothing rather than the last bit of the byte before.
    Mark AddBits(std::int64_t byte, std::int64_t bitOffset, std::int64_t count);

    bool HasDoubleUse() const;
    std::int32_t Counter(std::int64_t index) const { return m_counters.at(static_cast<std::size_t>(index)); }

private:
    std::vector<std::int32_t> m_counters;
};
