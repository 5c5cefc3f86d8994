/*
 * Appends integers little-endian, texts with a length prefix sized to the text, and object class
 * tags to a growing byte buffer. ObjectTag keeps the names of classes already written together
 * with their numbers. One running counter numbers classes and objects alike, so objects must be
 * tagged in the order a reader will meet them.
 */
#include "model/ArchiveWriter.h"

#include <algorithm>

// Low byte first: 0x1234 is written as 0x34, 0x12.
void ArchiveWriter::Word(std::uint16_t value) {
    m_bytes.push_back(static_cast<std::uint8_t>(value & 0xFF));
    m_bytes.push_back(static_cast<std::uint8_t>(value >> 8));
}

// Four bytes, low byte first, of the two's-complement value: -1 becomes FF FF FF FF.
void ArchiveWriter::Int(std::int32_t value) {
    const auto u = static_cast<std::uint32_t>(value);
    for (int shift = 0; shift < 32; shift += 8) m_bytes.push_back(static_cast<std::uint8_t>(u >> shift));
}

void ArchiveWriter::Text(std::string_view text) {
    // Longer texts cannot be described; no project text comes near this.
    const std::size_t length = std::min<std::size_t>(text.size(), ArchiveText::kMaxLength);
    // Short lengths take one byte. Middle lengths take the escape byte and a word. Longer ones
    // take the escape byte, WordEscape and a 32-bit length.
    if (length < ArchiveText::ByteEscape) {
        Byte(static_cast<std::uint8_t>(length));
    } else if (length < ArchiveText::Utf16Marker) {
        Byte(ArchiveText::ByteEscape);
        Word(static_cast<std::uint16_t>(length));
    } else {
        Byte(ArchiveText::ByteEscape);
        Word(ArchiveText::WordEscape);
        Int(static_cast<std::int32_t>(static_cast<std::uint32_t>(length)));
    }
    // Only the first `length` bytes are written, so the prefix always matches the bytes that
    // follow it.
    m_bytes.insert(m_bytes.end(), text.begin(), text.begin() + static_cast<std::ptrdiff_t>(length));
}

// The name is kept as a view into cls.name, so that text must stay alive while this writer tags
// objects.
void ArchiveWriter::ObjectTag(const ArchiveClass& cls) {
    const auto known = std::find_if(m_classes.begin(), m_classes.end(),
                                    [&](const auto& entry) { return entry.first == cls.name; });
    if (known != m_classes.end()) {
        Word(static_cast<std::uint16_t>(ArchiveTag::ClassFlag | known->second));
    } else {
        Word(ArchiveTag::NewClass);
        Word(cls.schema);
        Word(static_cast<std::uint16_t>(cls.name.size()));
        m_bytes.insert(m_bytes.end(), cls.name.begin(), cls.name.end());
        // A new class takes the current number, and its object takes the next. For example, a
        // first object of A numbers A 1 and the object 2, and a first object of B numbers B 3 and
        // the object 4. A later A object writes ClassFlag|1 and takes 5.
        m_classes.emplace_back(cls.name, static_cast<std::uint16_t>(m_nextIndex++));
    }
    ++m_nextIndex;  // the object's own number
}
