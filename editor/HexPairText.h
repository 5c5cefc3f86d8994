#pragma once

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

// Byte lists edited as hexadecimal pairs separated by one blank ("01 03 ").

// The low 16 bits of a value as four lower-case hex digits ("03f0").
std::string FourHexDigits(std::int64_t value);

// Two lower-case digits and one blank per byte, the last byte included.
std::string FormatHexPairs(const std::uint8_t* bytes, int count);

// True when the text (letters in either case) has minLength..maxLength characters and is a
// row of complete pairs of hex digits, each but the last followed by one blank; a blank
// after the last pair is allowed. A pair with a blank in it never passes, so "01 3 " fails.
bool PassesHexPairRule(std::string_view text, int minLength, int maxLength);

// The bytes of the complete pairs at positions 0, 3, 6, ..., at most maxBytes of them.
std::vector<std::uint8_t> ParseHexPairs(std::string_view text, int maxBytes);

// High nibble from the first character, low from the second; anything but a hex digit counts 0.
std::uint8_t HexPairToByte(char high, char low);
