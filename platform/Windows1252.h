#pragma once

#include <string>
#include <string_view>

// Project texts are Windows-1252 bytes. Converts UTF-16 text to them; a
// character that Windows-1252 cannot hold becomes '?', a surrogate pair included.
std::string Cp1252FromUtf16(std::u16string_view text);

// The same text as UTF-8, for files that hold Unicode (the workbook export).
std::string Utf8FromCp1252(std::string_view bytes);
