#pragma once

#include <string>

// Opens an address in the user's web browser; false when that failed.
class UrlOpener {
public:
    virtual ~UrlOpener() = default;
    virtual bool Open(const std::string& url) = 0;
};
