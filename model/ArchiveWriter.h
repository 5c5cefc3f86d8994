#pragma once

#include <cstdint>
#include <span>
#include <string_view>
#include <vector>

#include "model/ArchiveClass.h"

// Writes the primitives of an object archive into a byte buffer.
class ArchiveWriter {
public:
    void Byte(std::uint8_t value) { m_bytes.push_back(value); }
    void Word(std::uint16_t value);
    void Int(std::int32_t value);
    // An 8-bit text with the shortest length prefix that fits.
    void Text(std::string_view text);
    void Bytes(std::span<const std::uint8_t> bytes) {
        m_bytes.insert(m_bytes.end(), bytes.begin(), bytes.end());
    }

    // The first object of a class introduces the class by name and schema;
    // later objects refer to the class by its number.
    void ObjectTag(const ArchiveClass& cls);

    const std::vector<std::uint8_t>& bytes() const { return m_bytes; }
    std::vector<std::uint8_t> Take() { return std::move(m_bytes); }
    void Reserve(std::size_t size) { m_bytes.reserve(size); }

private:
    std::vector<std::uint8_t> m_bytes;
    // Classes written so far with their numbers; one counter numbers classes and objects.
    std::vector<std::pair<std::string_view, std::uint16_t>> m_classes;
    std::uint32_t m_nextIndex = 1;
};
