#include "platform/ui/WxText.h"

#include <wx/strconv.h>

namespace {
wxCSConv& Cp1252() {
    static wxCSConv conv(wxFONTENCODING_CP1252);
    return conv;
}
}  // namespace

wxString ToWx(const std::string& bytes) {
    return wxString(bytes.data(), Cp1252(), bytes.size());
}

std::string FromWx(const wxString& text) {
    std::string out;
    out.reserve(text.length());
    for (wxUniChar ch : text) {
        wxString one(ch);
        const wxCharBuffer converted = one.mb_str(Cp1252());
        out += (converted.length() == 1) ? converted.data()[0] : '?';
    }
    return out;
}
