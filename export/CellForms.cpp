/*
 * Formats cell values for export: hexadecimal text written through snprintf into fixed buffers
 * sized for it, and the NotFilled marker turned into an empty cell.
 */
#include "export/CellForms.h"

#include <cstdio>

#include "model/Config.h"

std::string HexWord(std::uint16_t value) {
    char text[8];
    // Eight bytes hold the four digits a 16-bit value can need plus the terminator; for example,
    // 0x1a gives "001a".
    std::snprintf(text, sizeof text, "%04x", static_cast<unsigned>(value));
    return text;
}

std::string ByteList(std::span<const std::uint8_t> bytes) {
    std::string out;
    // Three characters per byte: {0x0a, 0xff} gives "0a ff ".
    out.reserve(bytes.size() * 3);
    for (const std::uint8_t b : bytes) {
        char text[4];
        std::snprintf(text, sizeof text, "%02x ", static_cast<unsigned>(b));
        out += text;
    }
    return out;
}

std::string OrEmpty(const std::string& stored) {
    return stored == NotFilled ? std::string() : stored;
}

std::string MappingWithH(const std::string& stored) {
    return stored == NotFilled ? std::string() : stored + "H";
}
