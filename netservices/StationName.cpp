/*
 * Checks station names against the length and character rules. The two entry points differ only in
 * whether upper-case letters are legal.
 */
#include "netservices/StationName.h"

#include "res/NetText.h"

namespace {

bool IsLower(char c) {
    return c >= 'a' && c <= 'z';
}

bool IsLegal(char c, bool upperCase) {
    return c == '-' || (c >= '0' && c <= '9') || IsLower(c) || (upperCase && c >= 'A' && c <= 'Z');
}

// Length comes first. Each character is then tested for legality before the first-letter and
// trailing-dash rules. For "Ab" under the leave rule, 'A' reports illegal characters.
int Check(std::string_view name, bool upperCase) {
    if (name.empty()) return NetText::NameEmpty;
    if (name.size() > kMaxStationName) return NetText::NameTooLong;
    for (const char c : name) {
        if (!IsLegal(c, upperCase)) return NetText::NameIllegalCharacters;
        if (!IsLower(name.front())) return NetText::NameFirstLowercase;
        if (name.back() == '-') return NetText::NameDashAtEnd;
    }
    return 0;
}

}  // namespace

int CheckStationName(std::string_view name) {
    return Check(name, true);
}

int CheckStationNameOnLeave(std::string_view name) {
    return Check(name, false);
}
