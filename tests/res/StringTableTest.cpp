/*
 * Tests the string table: known ids give their stored texts and HasString true, an unknown id
 * gives an empty text and HasString false, no id carries two different texts, and exactly one help
 * text holds bytes outside ASCII.
 */
#include <gtest/gtest.h>

#include "res/EditText.h"
#include "res/StringTable.h"

TEST(StringTable, KnownIdsGiveTheirTexts) {
    struct Case {
        int id;
        const char* text;
    } cases[] = {
        {57344, "Brackwell"},
        {57345, "Ready"},
        {61443, "Untitled"},
        {286, "Gateway Configuration Software Corvalis"},
    };
    for (const auto& c : cases) {
        EXPECT_TRUE(HasString(c.id)) << c.id;
        EXPECT_EQ(LoadString(c.id), c.text) << c.id;
    }
}

TEST(StringTable, UnknownIdGivesEmptyText) {
    EXPECT_FALSE(HasString(1));
    EXPECT_EQ(LoadString(1), "");
}

TEST(StringTable, NoIdHasTwoDifferentTexts) {
    EXPECT_TRUE(ConflictingStringIds().empty());
}

// Texts are UTF-8 and shown as they stand; stored ones are ASCII, the same in every code page.
TEST(StringTable, OnlyAHelpTextLeavesAscii) {
    // The list must contain only HelpProtocol. The fragment searched for holds bytes above 0x7F,
    // which must come back exactly as stored.
    EXPECT_EQ(NonAsciiStringIds(), std::vector<int>{EditText::HelpProtocol});
    EXPECT_NE(LoadString(EditText::HelpProtocol).find("the \xE2\x80\x9CUser Config\"."), std::string::npos);
}
