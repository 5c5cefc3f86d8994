#include "mapping/ConflictColours.h"

namespace {

int Rank(CellColour colour) {
    switch (colour) {
        case CellColour::Red:
            return 3;
        case CellColour::Yellow:
            return 2;
        case CellColour::Green:
        case CellColour::Blue:
            return 1;
        default:
            return 0;
    }
}

template <typename BitColour>
CellColour Strongest(const ConflictMap& map, int address, BitColour bitColour) {
    CellColour best = CellColour::None;
    for (int bit = 0; bit < kBitsPerByte; ++bit) {
        const CellColour c = bitColour(map, address, bit);
        if (Rank(c) > Rank(best)) best = c;
    }
    return best;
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
        default:
            return {255, 255, 255};
    }
}

CellColour InputBitColour(const ConflictMap& map, int address, int bit) {
    const std::int32_t in = map.Count(MapSide::Input, address, bit);
    const std::int32_t out = map.Count(MapSide::Output, address, bit);
    if (in > 1 || out > 1 || in + out > 1) return CellColour::Red;
    if (out == 1) return CellColour::Yellow;
    if (in == 1) return CellColour::Green;
    return CellColour::None;
}

CellColour OutputBitColour(const ConflictMap& map, int address, int bit) {
    const std::int32_t out = map.Count(MapSide::Output, address, bit);
    if (out > 1) return CellColour::Red;
    if (out == 1) return CellColour::Blue;
    return CellColour::None;
}

CellColour InputCellColour(const ConflictMap& map, int address) {
    return Strongest(map, address, InputBitColour);
}

CellColour OutputCellColour(const ConflictMap& map, int address) {
    return Strongest(map, address, OutputBitColour);
}
