/*
 * Turns the bit counters of a ConflictMap into cell and bit colours for the conflict dialog. The
 * byte rules first summarise a byte's eight bits with UseOf, then choose red for reuse or
 * otherwise the colour of the side in use. The bit rules read the two counters directly, and ToRgb
 * maps each colour to its RGB triple.
 */
#include "mapping/ConflictColours.h"

namespace {

// What the eight bits of one byte show about its use in the two maps.
struct ByteUse {
    bool inTwice = false;   // some input bit used twice or more
    bool outTwice = false;  // some output bit used twice or more
    bool sumTwice = false;  // some bit used twice or more by the two maps together
    bool inUsed = false;    // some input bit used
    bool outUsed = false;   // some output bit used
};

// Both maps are read at the same address, so for an input-area byte the output counters are the
// output marks placed in the input area. Counts outside a map read as 0.
ByteUse UseOf(const ConflictMap& map, int address) {
    ByteUse use;
    for (int bit = 0; bit < kBitsPerByte; ++bit) {
        const std::int32_t in = map.Count(MapSide::Input, address, bit);
        const std::int32_t out = map.Count(MapSide::Output, address, bit);
        use.inTwice |= in > 1;
        use.outTwice |= out > 1;
        // Example: an input count of 1 and an output count of 1 on the same bit set sumTwice, but
        // neither inTwice nor outTwice.
        use.sumTwice |= in + out > 1;
        use.inUsed |= in > 0;
        use.outUsed |= out > 0;
    }
    return use;
}

}  // namespace

Rgb ToRgb(CellColour colour) {
    switch (colour) {
        case CellColour::Green:
            return {0, 255, 0};
        case CellColour::Blue:
            return {0, 0, 255};
        case CellColour::Red:
            return {255, 0, 0};
        case CellColour::Yellow:
            return {255, 255, 0};
        // None and any other value fall back to white.
        default:
            return {255, 255, 255};
    }
}

CellColour OpeningInputCellColour(const ConflictMap& map, int address) {
    const ByteUse use = UseOf(map, address);
    if (use.inTwice) return CellColour::Red;
    return use.inUsed ? CellColour::Green : CellColour::None;
}

CellColour OutputCellColour(const ConflictMap& map, int address) {
    const ByteUse use = UseOf(map, address);
    if (use.outTwice) return CellColour::Red;
    return use.outUsed ? CellColour::Blue : CellColour::None;
}

CellColour ToggledCellColour(const ConflictMap& map, int address, bool generalRequest) {
    // Output-area addresses ignore generalRequest and use only the output rule.
    if (address >= kOutputGridBase) return OutputCellColour(map, address);
    const ByteUse use = UseOf(map, address);
    // The order gives red priority over yellow and yellow over green. A byte that is not a request
    // byte never turns yellow here, even when output bits are used in it.
    if (use.inTwice || use.outTwice || (generalRequest && use.sumTwice)) return CellColour::Red;
    if (generalRequest && use.outUsed) return CellColour::Yellow;
    return use.inUsed ? CellColour::Green : CellColour::None;
}

CellColour InputBitColour(const ConflictMap& map, int address, int bit) {
    const std::int32_t in = map.Count(MapSide::Input, address, bit);
    const std::int32_t out = map.Count(MapSide::Output, address, bit);
    if (in > 1 || out > 1) return CellColour::Red;
    // Any output use of an input-area bit shows yellow, whether or not the byte is a request byte.
    if (out > 0) return CellColour::Yellow;
    return in > 0 ? CellColour::Green : CellColour::None;
}

CellColour OutputBitColour(const ConflictMap& map, int address, int bit) {
    const std::int32_t out = map.Count(MapSide::Output, address, bit);
    if (out > 1) return CellColour::Red;
    return out > 0 ? CellColour::Blue : CellColour::None;
}
