#pragma once

#include <cstdint>
#include <string_view>

// A record class as the archive names it: its class name and schema number.
struct ArchiveClass {
    std::string_view name;
    std::uint16_t schema;
};

namespace ArchiveTag {
inline constexpr std::uint16_t NewClass = 0xFFFF;
inline constexpr std::uint16_t ClassFlag = 0x8000;
inline constexpr std::uint16_t BigObject = 0x7FFF;  // a 32-bit index follows; our files never hold one
// Class names this long or longer are refused.
inline constexpr std::uint16_t kMaxNameLength = 64;
}  // namespace ArchiveTag

// Length prefix of a text: one byte below 0xFF, else escapes to a word, then to a 32-bit length.
namespace ArchiveText {
inline constexpr std::uint8_t ByteEscape = 0xFF;
inline constexpr std::uint16_t WordEscape = 0xFFFF;
inline constexpr std::uint16_t Utf16Marker = 0xFFFE;
inline constexpr std::uint32_t kMaxLength = 0xFFFFFFFE;
}  // namespace ArchiveText
