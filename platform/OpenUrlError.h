#pragma once

#include <string>

// Result codes of opening an address in the browser, as the shell reports them;
// above 32 is success.
inline constexpr int kOpenUrlOutOfResources = 0;
inline constexpr int kOpenUrlFileNotFound = 2;
inline constexpr int kOpenUrlPathNotFound = 3;
inline constexpr int kOpenUrlAccessDenied = 5;
inline constexpr int kOpenUrlOutOfMemory = 8;
inline constexpr int kOpenUrlBadExecutable = 11;
inline constexpr int kOpenUrlBadAssociation = 27;
inline constexpr int kOpenUrlNoAssociation = 31;
inline constexpr int kOpenUrlStarted = 33;

inline bool OpenUrlSucceeded(int code) {
    return code > 32;
}

// "Unable to open hyperlink:\n\n" and the reason for the code.
std::string OpenUrlErrorText(int code);
