#include <gtest/gtest.h>

#include <string>

#include "netservices/StationName.h"
#include "res/NetText.h"

namespace {

struct NameCase {
    std::string name;
    int onOk;     // CheckStationName
    int onLeave;  // CheckStationNameOnLeave
};

TEST(StationName, RulesOfOkAndOfLeavingTheField) {
    const NameCase cases[] = {
        {"gw-01", 0, 0},
        {"Gw01", NetText::NameFirstLowercase, NetText::NameIllegalCharacters},
        // Upper case after the first character passes OK, but not the field's own rule.
        {"gW01", 0, NetText::NameIllegalCharacters},
        {"gw-", NetText::NameDashAtEnd, NetText::NameDashAtEnd},
        {"gw_1", NetText::NameIllegalCharacters, NetText::NameIllegalCharacters},
        {std::string(21, 'a'), NetText::NameTooLong, NetText::NameTooLong},
        {std::string(20, 'a'), 0, 0},
        {"", NetText::NameEmpty, NetText::NameEmpty},
        // The positions are tested in order: an illegal first character is reported as such...
        {"_gw", NetText::NameIllegalCharacters, NetText::NameIllegalCharacters},
        // ...and a legal first character that is no lower-case letter before the dash at the end.
        {"A-", NetText::NameFirstLowercase, NetText::NameIllegalCharacters},
        {"1gw", NetText::NameFirstLowercase, NetText::NameFirstLowercase},
        {"-gw", NetText::NameFirstLowercase, NetText::NameFirstLowercase},
        // A later illegal character is reported only after the earlier positions passed.
        {"gw-a.b", NetText::NameIllegalCharacters, NetText::NameIllegalCharacters},
        {"Gw.", NetText::NameFirstLowercase, NetText::NameIllegalCharacters},
        {"a", 0, 0},
        {"gw 1", NetText::NameIllegalCharacters, NetText::NameIllegalCharacters},
        {"gw\xE9", NetText::NameIllegalCharacters, NetText::NameIllegalCharacters},
    };
    for (const NameCase& c : cases) {
        EXPECT_EQ(CheckStationName(c.name), c.onOk) << c.name;
        EXPECT_EQ(CheckStationNameOnLeave(c.name), c.onLeave) << c.name;
    }
}

}  // namespace
