/*
 * Hands a UTF-8 address to the desktop's default browser and reports whether it launched.
 */
#include "platform/ui/WxUrlOpener.h"

#include <wx/utils.h>

bool WxUrlOpener::Open(const std::string& url) {
    return wxLaunchDefaultBrowser(wxString::FromUTF8(url));
}
