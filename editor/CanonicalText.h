#pragma once

#include <string>
#include <string_view>

// A text is canonical decimal when "%d" of its decimal value gives the text back
// ("300"; not "0300", " 300", "3e2" or "").
bool IsCanonicalDecimal(std::string_view text);

// A text is canonical hexadecimal when it is the lower-case "%x" form of its value,
// optionally followed by "H" ("3ff", "3ffH"; not "3FF", "03ff", "0x3ff" or "").
bool IsCanonicalHex(std::string_view text);

// A dotted IPv4 address: three parts of one to three digits and a last part of one
// or more digits, each at most 255.
bool IsValidIPAddress(std::string_view text);
