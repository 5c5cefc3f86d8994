/*
 * Reads a little-endian archive from m_bytes and keeps only its first error. Every read goes
 * through Take, which refuses once an error is set or the data runs short, so later reads give
 * zero or empty results. Text decodes the escaped length prefixes and converts UTF-16 text to the
 * project code page, noting lost characters. ObjectTag resolves class tags against a list of known
 * classes and numbers the classes and objects it reads in m_loaded; later tags index that list.
 */
#include "model/ArchiveReader.h"

#include <algorithm>
#include <utility>

#include "platform/CodePage.h"

void ArchiveReader::Fail(const std::string& reason) {
    // Only the first failure is kept; an empty reason becomes a generic message.
    if (m_error.empty()) m_error = reason.empty() ? "invalid archive" : reason;
}

bool ArchiveReader::Take(std::size_t count, const std::uint8_t*& at) {
    if (!ok()) return false;
    // Comparing with what remains, rather than adding to m_pos, keeps a huge count from wrapping.
    if (count > Remaining()) {
        Fail("file ends early");
        return false;
    }
    at = m_bytes.data() + m_pos;
    m_pos += count;
    return true;
}

std::uint8_t ArchiveReader::Byte() {
    const std::uint8_t* at = nullptr;
    return Take(1, at) ? at[0] : 0;
}

std::uint16_t ArchiveReader::Word() {
    const std::uint8_t* at = nullptr;
    if (!Take(2, at)) return 0;
    // Low byte first: bytes 0x34 0x12 give 0x1234.
    return static_cast<std::uint16_t>(at[0] | (at[1] << 8));
}

std::int32_t ArchiveReader::Int() {
    const std::uint8_t* at = nullptr;
    if (!Take(4, at)) return 0;
    const std::uint32_t u = static_cast<std::uint32_t>(at[0]) | (static_cast<std::uint32_t>(at[1]) << 8) |
                            (static_cast<std::uint32_t>(at[2]) << 16) |
                            (static_cast<std::uint32_t>(at[3]) << 24);
    // The cast gives the signed value: FF FF FF FF reads as -1.
    return static_cast<std::int32_t>(u);
}

void ArchiveReader::Bytes(std::span<std::uint8_t> out) {
    const std::uint8_t* at = nullptr;
    if (Take(out.size(), at)) std::copy_n(at, out.size(), out.begin());
}

// The rest of a length prefix whose first byte has been read.
std::uint32_t ArchiveReader::TextLength(std::uint8_t first) {
    if (first != ArchiveText::ByteEscape) return first;
    const std::uint16_t word = Word();
    if (word != ArchiveText::WordEscape) return word;
    // A word 0xFFFF is the escape to a 32-bit length.
    return static_cast<std::uint32_t>(Int());
}

std::string ArchiveReader::Text() {
    const std::uint8_t first = Byte();
    if (!ok()) return {};
    bool wide = false;
    std::uint32_t length = 0;
    if (first != ArchiveText::ByteEscape) {
        length = first;
    } else {
        const std::uint16_t word = Word();
        // After FF FE a second prefix follows, counting 16-bit units: FF FE 03 reads 3 units, that
        // is 6 bytes.
        if (word == ArchiveText::Utf16Marker) {
            wide = true;
            length = TextLength(Byte());
        } else if (word != ArchiveText::WordEscape) {
            length = word;
        } else {
            length = static_cast<std::uint32_t>(Int());
        }
    }
    if (!ok()) return {};
    // Only 0xFFFFFFFF exceeds the limit, which a 32-bit length of -1 yields.
    if (length > ArchiveText::kMaxLength) {
        Fail("text length out of range");
        return {};
    }
    // Check against what is left before allocating anything.
    const std::uint64_t size = static_cast<std::uint64_t>(length) * (wide ? 2 : 1);
    if (size > Remaining()) {
        Fail("text length past the end of the file");
        return {};
    }
    const std::uint8_t* at = nullptr;
    // This cannot fail, since size was just checked against what remains.
    Take(static_cast<std::size_t>(size), at);
    if (!wide) return std::string(reinterpret_cast<const char*>(at), length);
    std::u16string units(length, u'\0');
    for (std::uint32_t i = 0; i < length; ++i) {
        // Each unit is low byte first: 0x41 0x00 gives u'A'.
        units[i] = static_cast<char16_t>(at[2 * i] | (at[2 * i + 1] << 8));
    }
    CodePageBytes text = ProjectTextFromUtf16(units, CurrentCodePage());
    m_lostCharacters |= text.lost;
    // The lost flag stays set across texts once any character had no code page equivalent.
    return std::move(text.bytes);
}

const ArchiveClass* ArchiveReader::ObjectTag(std::span<const ArchiveClass> known) {
    const std::uint16_t tag = Word();
    if (!ok()) return nullptr;
    // Recorded before any check, so a failing tag is kept as well.
    m_lastTag = tag;
    const ArchiveClass* found = nullptr;
    if (tag == ArchiveTag::NewClass) {
        const std::uint16_t schema = Word();
        const std::uint16_t nameLength = Word();
        if (!ok()) return nullptr;
        // The length is checked before Take, so a name of 64 bytes or more is refused without
        // reading it.
        if (nameLength >= ArchiveTag::kMaxNameLength) {
            Fail("class name too long");
            return nullptr;
        }
        const std::uint8_t* at = nullptr;
        if (!Take(nameLength, at)) return nullptr;
        const std::string_view name(reinterpret_cast<const char*>(at), nameLength);
        for (const ArchiveClass& c : known) {
            // With duplicate names, the last matching entry wins.
            if (c.name == name) found = &c;
        }
        if (found == nullptr) {
            Fail("unknown class name");
            return nullptr;
        }
        if (schema != found->schema) {
            Fail("wrong schema");
            return nullptr;
        }
        m_loaded.push_back(found);
    } else if (tag & ArchiveTag::ClassFlag) {
        // The low 15 bits index m_loaded: 0x8003 names entry 3, which must be a class and not an
        // object's null entry.
        const std::size_t index = tag & ~ArchiveTag::ClassFlag;
        if (index == 0 || index >= m_loaded.size()) {
            Fail("class tag names no class read so far");
            return nullptr;
        }
        found = m_loaded[index];
        if (found == nullptr) {
            Fail("class tag points at an object");
            return nullptr;
        }
    } else if (tag == 0) {
        Fail("null object where a record is expected");
        return nullptr;
    } else if (tag == ArchiveTag::BigObject) {
        Fail("unsupported long object tag");
        return nullptr;
    } else {
        Fail("object reference where a record is expected");
        return nullptr;
    }
    // A new class therefore takes two numbers, one for itself and one for its object; a repeated
    // class tag takes one.
    m_loaded.push_back(nullptr);  // the object itself takes the next number
    return found;
}
