/*
 * Converts between wxString and the three kinds of bytes, going through UTF-8 each time; project
 * texts pass through ShownText and ProjectText.
 */
#include "platform/ui/WxText.h"

#include "platform/CodePage.h"

namespace {

std::string Utf8Of(const wxString& text) {
    // length() keeps an embedded NUL in the result.
    const wxScopedCharBuffer utf8 = text.utf8_str();
    return std::string(utf8.data(), utf8.length());
}

}  // namespace

wxString ToWx(const std::string& bytes) {
    const std::string shown = ShownText(bytes);
    return wxString::FromUTF8(shown.data(), shown.size());
}

std::string FromWx(const wxString& text) {
    return ProjectText(Utf8Of(text)).bytes;
}

std::string FromWx(const wxString& text, const std::string& shownBytes) {
    // Unchanged text skips the lossy round trip through the code page that would turn unmappable
    // characters into '?'.
    return text == ToWx(shownBytes) ? shownBytes : FromWx(text);
}

wxString ShownToWx(const std::string& utf8) {
    const std::string valid = ValidShownText(utf8);
    return wxString::FromUTF8(valid.data(), valid.size());
}

std::string ShownFromWx(const wxString& text) {
    return Utf8Of(text);
}

wxString PathToWx(const std::string& path) {
    return ShownToWx(path);
}

std::string PathFromWx(const wxString& path) {
    return std::string(path.fn_str());
}
