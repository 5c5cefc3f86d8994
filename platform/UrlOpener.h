#pragma once

#include <string>

// Opens an address in the user's web browser.
class UrlOpener {
public:
    virtual ~UrlOpener() = default;
    // The result code of the attempt (platform/OpenUrlError.h): above 32 when the browser
    // was started, else the reason it was not.
    virtual int Open(const std::string& url) = 0;
};
