/*
 * Checks edited texts against the forms that formatting gives back. A decimal or hex text is
 * accepted only if parsing and reformatting reproduce it exactly. An IPv4 address is split at its
 * dots, and each part is checked as digits no greater than 255.
 */
#include "editor/CanonicalText.h"

#include "model/NumberText.h"

bool IsCanonicalDecimal(std::string_view text) {
    return FormatDecimal(ParseDecimal(text)) == text;
}

bool IsCanonicalHex(std::string_view text) {
    if (!text.empty() && text.back() == 'H') text.remove_suffix(1);
    const std::int64_t value = ParseHex(text);
    return value >= 0 && FormatHex(value) == text;
}

namespace {

bool IsDigits(std::string_view part) {
    if (part.empty()) return false;
    for (char c : part)
        if (c < '0' || c > '9') return false;
    return true;
}

}  // namespace

bool IsValidIPAddress(std::string_view text) {
    for (int i = 0; i < 4; ++i) {
        const size_t dot = text.find('.');
        const bool last = i == 3;
        // The first three parts each need a dot after them and the fourth needs none, so "1.2.3"
        // fails on the fourth pass and "1.2.3.4.5" fails because a dot is left.
        if (last != (dot == std::string_view::npos)) return false;
        const std::string_view part = last ? text : text.substr(0, dot);
        if (!IsDigits(part) || (!last && part.size() > 3) || ParseDecimal(part) > 255) return false;
        if (!last) text.remove_prefix(dot + 1);
    }
    return true;
}
