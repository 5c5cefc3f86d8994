/*
 * Tests the command table behind the main window's menus, toolbar and keys against kExpected, a
 * hand-written list of ids with their menu text, toolbar caption, key names and owner. Further
 * tests check that ids are unique and that ToolkitId maps them one to one outside the toolkit's
 * own ids, with CommandIdOf mapping them back. Others check the order of toolbar buttons and menu
 * entries, the prompts and tooltips taken from the string table, and which keys the window binds
 * for itself.
 */
#include <gtest/gtest.h>

#include <set>
#include <string>

#include "res/CommandTable.h"

namespace {

// The main window's command list, as the program defines it.
struct Expected {
    int id;
    // A tab separates the menu caption from the shortcut shown beside it.
    const char* menuText;
    const char* toolbarText;
    // Alternative key combinations are separated by a comma and a space.
    const char* keys;
    CommandOwner owner;
};

using O = CommandOwner;
// An empty menu text, caption or key string means that command has no menu entry, no button or no
// keys.
const Expected kExpected[] = {
    {57600, "New(&N)\tCtrl+N", "New", "Ctrl+N", O::App},
    {57601, "Open(&O)...\tCtrl+O", "Open", "Ctrl+O", O::App},
    {57603, "Save(&S)\tCtrl+S", "Save", "Ctrl+S", O::Document},
    {57604, "Save AS(&A)...", "", "", O::Document},
    {57665, "Exit(&X)", "", "", O::App},
    {32771, "Add Node(&N)", "Add Node", "", O::View},
    {32772, "Delete Node(&D)", "Del Node", "", O::View},
    {32773, "Add Command(&I)", "Add Cmd", "", O::Frame},
    {32774, "Delete Command(&E)", "DelCmd", "", O::View},
    {32776, "Upload Config(&U)", "Upload", "", O::Frame},
    {32777, "Download Config(&D)", "Download", "", O::Frame},
    {32779, "Confilict Detection(&T)", "Confilct", "", O::Frame},
    {32780, "Export EXCEL(&O)", "Export", "", O::View},
    {32787, "Debug(&S)", "Debug", "", O::View},
    {32794, "Automap(&A)", "AutoMap", "", O::View},
    {32810, "Assign Ethernet Parameters", "Set IP", "", O::Frame},
    {32811, "View Device Information", "", "", O::Frame},
    {32786, "Content(&C)", "", "", O::Frame},
    {57664, "About(&A)...", "", "", O::App},
    {32781, "Add Node", "", "", O::View},
    {32782, "Delete Node", "", "", O::View},
    {32783, "Add Command", "", "", O::Frame},
    {32784, "Delete Command", "", "", O::View},
    {32790, "Copy Node", "", "", O::View},
    {32791, "Paste Node", "", "", O::View},
    {57607, "", "", "Ctrl+P", O::View},
    {57634, "", "", "Ctrl+C, Ctrl+Insert", O::None},
    {57635, "", "", "Ctrl+X, Shift+Delete", O::None},
    {57637, "", "", "Ctrl+V, Shift+Insert", O::None},
    {57643, "", "", "Ctrl+Z, Alt+Backspace", O::None},
    {57680, "", "", "F6", O::None},
    {57681, "", "", "Shift+F6", O::None},
    {57670, "", "", "F1", O::Frame},
    {32775, "", "", "", O::Frame},
    {32789, "", "", "", O::View},
    {32797, "", "", "", O::Frame},
    {32799, "", "", "", O::View},
    {32804, "", "", "", O::Frame},
};

// Only the ids listed in kExpected are looked up here, and each must match in all four fields.
TEST(CommandTable, HoldsEveryCommandWithItsOwnerTextsAndKeys) {
    for (const Expected& e : kExpected) {
        const CommandInfo* c = FindCommand(e.id);
        ASSERT_NE(c, nullptr) << e.id;
        EXPECT_STREQ(c->menuText, e.menuText) << e.id;
        EXPECT_STREQ(c->toolbarText, e.toolbarText) << e.id;
        EXPECT_STREQ(c->keys, e.keys) << e.id;
        EXPECT_EQ(c->owner, e.owner) << e.id;
    }
}

// Each id is checked to be unique and to map to a unique toolkit id in 0..32766 outside
// 4999..5999, and CommandIdOf must turn it back. The three fixed values agree with subtracting
// 32768 from ids at or above it: 57600 gives 24832 and 32771 gives 3, while 237 is kept.
TEST(CommandTable, IdsAreUniqueAndMapOneToOneIntoTheToolkitRange) {
    std::set<int> seen;
    std::set<int> toolkit;
    for (const CommandInfo& c : CommandTable()) {
        EXPECT_TRUE(seen.insert(c.id).second) << c.id;
        const int id = ToolkitId(c.id);
        EXPECT_TRUE(toolkit.insert(id).second) << c.id;
        EXPECT_TRUE(id >= 0 && id < 32767) << c.id;
        EXPECT_TRUE(id < 4999 || id > 5999) << c.id;  // the toolkit's own ids
        EXPECT_EQ(CommandIdOf(id), c.id);
    }
    EXPECT_EQ(ToolkitId(57600), 24832);
    EXPECT_EQ(ToolkitId(32771), 3);
    EXPECT_EQ(ToolkitId(237), 237);
}

// The toolbar order differs from the File menu (Save before Open) and from the Tool menu (AutoMap
// before Confilct). Captions come from toolbarText.
TEST(CommandTable, ToolbarButtonsInOrder) {
    const std::vector<int> expected = {57600, 57603, 57601, 32771, 32772, 32773, 32774,
                                       32776, 32777, 32794, 32779, 32780, 32787, 32810};
    EXPECT_EQ(ToolbarCommands(), expected);
    std::vector<std::string> texts;
    for (int id : ToolbarCommands()) texts.push_back(FindCommand(id)->toolbarText);
    EXPECT_EQ(texts, (std::vector<std::string>{"New", "Save", "Open", "Add Node", "Del Node", "Add Cmd",
                                               "DelCmd", "Upload", "Download", "AutoMap", "Confilct",
                                               "Export", "Debug", "Set IP"}));
}

TEST(CommandTable, MenusInOrder) {
    EXPECT_EQ(MenuCommands(MenuPlace::File), (std::vector<int>{57600, 57601, 57603, 57604, 57665}));
    EXPECT_EQ(MenuCommands(MenuPlace::Edit), (std::vector<int>{32771, 32772, 32773, 32774}));
    EXPECT_EQ(MenuCommands(MenuPlace::Tool),
              (std::vector<int>{32776, 32777, 32779, 32780, 32787, 32794, 32810, 32811}));
    EXPECT_EQ(MenuCommands(MenuPlace::Help), (std::vector<int>{32786, 57664}));
}

// Commands with no menu place and no toolbar caption are skipped. Every other command needs a
// non-empty prompt and tooltip, and the prompt must be a single line. The tooltip can differ from
// the caption, as with 32794, whose caption is AutoMap.
TEST(CommandTable, EveryMenuEntryAndButtonHasAPromptAndATooltip) {
    for (const CommandInfo& c : CommandTable()) {
        if (c.menu == MenuPlace::None && *c.toolbarText == '\0') continue;
        EXPECT_FALSE(CommandPrompt(c.id).empty()) << c.id;
        EXPECT_FALSE(CommandTooltip(c.id).empty()) << c.id;
        EXPECT_EQ(CommandPrompt(c.id).find('\n'), std::string::npos) << c.id;
    }
    // The tooltip is the part after the line break, not the button's caption.
    EXPECT_EQ(CommandTooltip(32794), "Automap");
    EXPECT_EQ(CommandTooltip(32779), "Confilct Detection");
    EXPECT_EQ(CommandTooltip(32780), "Export EXCEL");
    // A command without a string has neither.
    EXPECT_EQ(CommandPrompt(57634), "");
    EXPECT_EQ(CommandTooltip(57634), "");
}

// Copy and paste are not bound by the window, so those keys reach whichever control has focus.
TEST(CommandTable, CopyAndPasteKeysStayWithTheFocusedControl) {
    for (int id : {57634, 57637}) EXPECT_FALSE(FindCommand(id)->bindKeys) << id;
    // Cut, undo and the pane keys are taken by the window and do nothing.
    for (int id : {57600, 57601, 57603, 57607, 57670, 57635, 57643, 57680, 57681})
        EXPECT_TRUE(FindCommand(id)->bindKeys) << id;
}

}  // namespace
