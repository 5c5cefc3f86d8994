#include <gtest/gtest.h>

#include <string>

#include "netservices/NetTexts.h"
#include "netservices/StationName.h"

namespace {

struct NameCase {
    std::string name;
    int onOk;     // CheckStationName
    int onLeave;  // CheckStationNameOnLeave
};

TEST(StationName, RulesOfOkAndOfLeavingTheField) {
    const NameCase cases[] = {
        {"gw-01", 0, 0},
        {"Gw01", IDS_NAME_FIRST_LOWERCASE, IDS_NAME_ILLEGAL_CHARACTERS},
        // Upper case after the first character passes OK, but not the field's own rule.
        {"gW01", 0, IDS_NAME_ILLEGAL_CHARACTERS},
        {"gw-", IDS_NAME_DASH_AT_END, IDS_NAME_DASH_AT_END},
        {"gw_1", IDS_NAME_ILLEGAL_CHARACTERS, IDS_NAME_ILLEGAL_CHARACTERS},
        {std::string(21, 'a'), IDS_NAME_TOO_LONG, IDS_NAME_TOO_LONG},
        {std::string(20, 'a'), 0, 0},
        {"", IDS_NAME_EMPTY, IDS_NAME_EMPTY},
        // The positions are tested in order: an illegal first character is reported as such...
        {"_gw", IDS_NAME_ILLEGAL_CHARACTERS, IDS_NAME_ILLEGAL_CHARACTERS},
        // ...and a legal first character that is no lower-case letter before the dash at the end.
        {"A-", IDS_NAME_FIRST_LOWERCASE, IDS_NAME_ILLEGAL_CHARACTERS},
        {"1gw", IDS_NAME_FIRST_LOWERCASE, IDS_NAME_FIRST_LOWERCASE},
        {"-gw", IDS_NAME_FIRST_LOWERCASE, IDS_NAME_FIRST_LOWERCASE},
        // A later illegal character is reported only after the earlier positions passed.
        {"gw-a.b", IDS_NAME_ILLEGAL_CHARACTERS, IDS_NAME_ILLEGAL_CHARACTERS},
        {"Gw.", IDS_NAME_FIRST_LOWERCASE, IDS_NAME_ILLEGAL_CHARACTERS},
        {"a", 0, 0},
        {"gw 1", IDS_NAME_ILLEGAL_CHARACTERS, IDS_NAME_ILLEGAL_CHARACTERS},
        {"gw\xE9", IDS_NAME_ILLEGAL_CHARACTERS, IDS_NAME_ILLEGAL_CHARACTERS},
    };
    for (const NameCase& c : cases) {
        EXPECT_EQ(CheckStationName(c.name), c.onOk) << c.name;
        EXPECT_EQ(CheckStationNameOnLeave(c.name), c.onLeave) << c.name;
    }
}

}  // namespace
