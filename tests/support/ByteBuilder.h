/*
 * Accumulates a byte vector through chained calls, each returning the builder, so a test can spell
 * an expected frame as hex pairs, raw ASCII, length-prefixed texts, little-endian 32-bit ints,
 * fills and appended vectors; FirstDifference then reports where two vectors part.
 */
#pragma once

#include <cstdint>
#include <cstdlib>
#include <initializer_list>
#include <sstream>
#include <string>
#include <string_view>
#include <vector>

// Builds expected byte vectors from hex text, ASCII and little-endian ints.
class ByteBuilder {
public:
    // "FF FF 01 00": pairs of hex digits separated by blanks.
    ByteBuilder& Hex(std::string_view hex) {
        std::istringstream in{std::string(hex)};
        std::string pair;
        // Each blank-separated token is read in base 16 and cut to its low byte, so "1FF" gives
        // 0xFF and a token with no hex digits gives 0.
        while (in >> pair)
            m_bytes.push_back(static_cast<std::uint8_t>(std::strtoul(pair.c_str(), nullptr, 16)));
        return *this;
    }
    ByteBuilder& Ascii(std::string_view text) {
        m_bytes.insert(m_bytes.end(), text.begin(), text.end());
        return *this;
    }
    // A text below 255 bytes: one length byte, then the bytes.
    ByteBuilder& ShortText(std::string_view text) {
        m_bytes.push_back(static_cast<std::uint8_t>(text.size()));
        return Ascii(text);
    }
    ByteBuilder& ShortTexts(std::initializer_list<std::string_view> texts) {
        for (std::string_view text : texts) ShortText(text);
        return *this;
    }
    ByteBuilder& Int(std::int32_t value) {
        const auto u = static_cast<std::uint32_t>(value);
        // Low byte first: Int(0x01020304) appends 04 03 02 01, and the unsigned cast makes Int(-1)
        // append FF FF FF FF.
        for (int shift = 0; shift < 32; shift += 8) m_bytes.push_back(static_cast<std::uint8_t>(u >> shift));
        return *this;
    }
    ByteBuilder& Fill(std::size_t count, std::uint8_t value = 0) {
        m_bytes.insert(m_bytes.end(), count, value);
        return *this;
    }
    ByteBuilder& Append(const std::vector<std::uint8_t>& bytes) {
        m_bytes.insert(m_bytes.end(), bytes.begin(), bytes.end());
        return *this;
    }

    std::size_t size() const { return m_bytes.size(); }
    const std::vector<std::uint8_t>& bytes() const { return m_bytes; }
    operator const std::vector<std::uint8_t>&() const { return m_bytes; }

private:
    std::vector<std::uint8_t> m_bytes;
};

// Where two byte vectors first differ, for readable failures.
inline std::string FirstDifference(const std::vector<std::uint8_t>& a, const std::vector<std::uint8_t>& b) {
    std::size_t i = 0;
    while (i < a.size() && i < b.size() && a[i] == b[i]) ++i;
    // When one vector is a prefix of the other, the offset is the shorter size and no byte values
    // follow; {1,2} against {1,3,4} gives "sizes 2 and 3, first difference at offset 1: 0x2 vs
    // 0x3".
    if (i == a.size() && i == b.size()) return "equal";
    std::ostringstream out;
    out << "sizes " << a.size() << " and " << b.size() << ", first difference at offset " << i;
    if (i < a.size() && i < b.size()) out << std::hex << ": 0x" << int(a[i]) << " vs 0x" << int(b[i]);
    return out.str();
}
