#pragma once

#include "platform/UrlOpener.h"

// The desktop's default browser.
class WxUrlOpener : public UrlOpener {
public:
    bool Open(const std::string& url) override;
};
