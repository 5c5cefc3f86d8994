#pragma once

#include <string>

// Result codes of opening an address in the browser, as the shell reports them;
// above 32 is success.
inline constexpr int kOpenUrlNoAssociation = 31;

// "Unable to open hyperlink:\n\n" and the reason for the code.
std::string OpenUrlErrorText(int code);
