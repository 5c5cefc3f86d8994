#pragma once

#include <cstdint>
#include <string>
#include <string_view>

// Number texts of the project. A value is read from leading blanks, an optional
// sign and the leading digits; a text without digits gives 0. Values saturate at
// the 64-bit limits instead of overflowing.
std::int64_t ParseDecimal(std::string_view text);
std::int64_t ParseHex(std::string_view text);

// True when the text has leading digits after its blanks and sign, i.e. its
// value was read from digits rather than defaulting to 0.
bool HasDecimalDigits(std::string_view text);
bool HasHexDigits(std::string_view text);

// "%d" and "%x" (lower case, no prefix, no leading zeros).
std::string FormatDecimal(std::int64_t value);
std::string FormatHex(std::int64_t value);
