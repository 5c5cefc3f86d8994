/*
 * Counts how often each bit of a data area is claimed. Runs that leave the map are refused whole,
 * and overlaps in the tested first half are reported.
 */
#include "mapping/OccupancyMap.h"

#include <algorithm>

OccupancyMap::Mark OccupancyMap::Add(std::int64_t first, std::int64_t count) {
    if (count <= 0) return Mark::Done;
    // Written as first > kCounters - count so first + count cannot overflow. For example, first
    // 0x3FF8 with count 16 gives Outside and marks nothing.
    if (first < 0 || count > kCounters || first > kCounters - count) return Mark::Outside;
    Mark result = Mark::Done;
    for (std::int64_t i = first; i < first + count; ++i) {
        auto& counter = m_counters[static_cast<std::size_t>(i)];
        ++counter;
        // The loop goes on after a DoubleUse, so every counter in the run is still raised.
        if (counter >= 2 && i < kTestedCounters) result = Mark::DoubleUse;
    }
    return result;
}

OccupancyMap::Mark OccupancyMap::AddBits(std::int64_t byte, std::int64_t bitOffset, std::int64_t count) {
    if (bitOffset < 0 || count <= 0) return Mark::Done;
    // Bounding byte and bitOffset first keeps byte * 8 + bitOffset from overflowing. Add then
    // checks the run itself.
    if (byte < 0 || byte > kCounters || bitOffset > kCounters) return Mark::Outside;
    return Add(byte * kBitsPerByte + bitOffset, count);
}

bool OccupancyMap::HasDoubleUse() const {
    return std::any_of(m_counters.begin(), m_counters.begin() + kTestedCounters,
                       [](std::int32_t c) { return c >= 2; });
}
