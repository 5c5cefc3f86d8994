#pragma once

#include <string>

#include "platform/CodePage.h"

// Sets the code page of project texts while it lives, with the setter start-up uses, and
// puts the previous one back.
class ScopedCodePage {
public:
    explicit ScopedCodePage(int page) : m_previous(CurrentCodePage()) { SetCurrentCodePage(page); }
    ~ScopedCodePage() { SetCurrentCodePage(m_previous); }
    ScopedCodePage(const ScopedCodePage&) = delete;
    ScopedCodePage& operator=(const ScopedCodePage&) = delete;

private:
    int m_previous;
};

// "Node-1" in Chinese (节点-1): its GBK bytes (code page 936), its UTF-8 and its UTF-16.
inline const std::string kGbkNodeName = "\xBD\xDA\xB5\xE3-1";
inline const std::string kChineseNodeName = "\xE8\x8A\x82\xE7\x82\xB9-1";
inline const std::u16string kWideNodeName = u"\u8282\u70B9-1";
