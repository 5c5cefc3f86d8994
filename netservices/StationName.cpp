#include "netservices/StationName.h"

#include "netservices/NetTexts.h"

namespace {

bool IsLower(char c) {
    return c >= 'a' && c <= 'z';
}

bool IsLegal(char c, bool upperCase) {
    return c == '-' || (c >= '0' && c <= '9') || IsLower(c) || (upperCase && c >= 'A' && c <= 'Z');
}

int Check(std::string_view name, bool upperCase) {
    if (name.empty()) return IDS_NAME_EMPTY;
    if (name.size() > kMaxStationName) return IDS_NAME_TOO_LONG;
    for (const char c : name) {
        if (!IsLegal(c, upperCase)) return IDS_NAME_ILLEGAL_CHARACTERS;
        if (!IsLower(name.front())) return IDS_NAME_FIRST_LOWERCASE;
        if (name.back() == '-') return IDS_NAME_DASH_AT_END;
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
