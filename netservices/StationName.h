#pragma once

#include <cstddef>
#include <string_view>

// A PROFINET station name as the assignment takes it: at most 20 characters of '-',
// digits and letters, a lower-case letter first and no '-' at the end.
inline constexpr std::size_t kMaxStationName = 20;

// 0 when OK may send `name`; otherwise the string id of the first broken rule. The
// characters are tested one position after the other, so an illegal first character
// reports the illegal character, not the first-letter rule.
int CheckStationName(std::string_view name);

// The rule applied when the name field loses the focus: the same tests, but only lower-case
// letters are legal anywhere.
int CheckStationNameOnLeave(std::string_view name);
