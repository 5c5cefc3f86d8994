#pragma once

#include <cstddef>
#include <cstdint>
#include <span>
#include <string>
#include <vector>

#include "model/ArchiveClass.h"

// Reads the primitives of an object archive from a byte buffer. The first
// failure sticks: later reads return zero or empty and change nothing, so a
// caller checks ok() where a value decides what is read next.
class ArchiveReader {
public:
    explicit ArchiveReader(std::span<const std::uint8_t> bytes) : m_bytes(bytes) {}

    bool ok() const { return m_error.empty(); }
    const std::string& error() const { return m_error; }
    // Records the first reason only.
    void Fail(const std::string& reason);

    std::size_t Remaining() const { return m_bytes.size() - m_pos; }

    std::uint8_t Byte();
    std::uint16_t Word();
    std::int32_t Int();
    // An 8-bit text, or a UTF-16 text converted to the current code page (CodePage.h).
    std::string Text();
    // A UTF-16 text held a character the code page cannot hold; it reads as '?'.
    bool LostCharacters() const { return m_lostCharacters; }
    // Fills `out` completely or fails.
    void Bytes(std::span<std::uint8_t> out);

    // Reads an object's class tag. A new-class tag must name one of `known`
    // with its schema; a known-class tag must name a class met earlier in this
    // archive. Returns the class, or nullptr after failing.
    const ArchiveClass* ObjectTag(std::span<const ArchiveClass> known);
    // The tag word that ObjectTag read last.
    std::uint16_t LastTag() const { return m_lastTag; }

private:
    bool Take(std::size_t count, const std::uint8_t*& at);
    std::uint32_t TextLength(std::uint8_t first);

    std::span<const std::uint8_t> m_bytes;
    std::size_t m_pos = 0;
    std::string m_error;
    std::uint16_t m_lastTag = 0;
    bool m_lostCharacters = false;
    // Classes and objects in order of appearance; index 0 is unused, as in the
    // archive's numbering. nullptr marks an object.
    std::vector<const ArchiveClass*> m_loaded{nullptr};
};
