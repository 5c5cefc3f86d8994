#pragma once

#include <cstdint>
#include <span>
#include <string>

// The text forms of exported cells. Project texts pass through in the project's
// code page; the sheet writer converts them.

// Four or more lower-case hexadecimal digits, zero-padded ("%04x").
std::string HexWord(std::uint16_t value);
// Each byte as two lower-case hexadecimal digits followed by one blank, the last included.
std::string ByteList(std::span<const std::uint8_t> bytes);
// A stored text, or the empty text when it is NotFilled ("-1").
std::string OrEmpty(const std::string& stored);
// A mapping address followed by "H"; empty, without the "H", when it is NotFilled.
std::string MappingWithH(const std::string& stored);
