/*
 * Exercises ModuleDialogModel, which adds catalogue items to a project's module table, removes
 * rows, and keeps the field bus byte totals and address-mode flags in step. It also covers the
 * grid texts, catalogue hints and drag auto-scroll helpers used by the same dialog. Each test
 * builds a fresh fixture whose model writes straight into its project and reports refusals through
 * the scripted prompt, so results are read back from project fields and from the prompt's record
 * of asked messages. Row 0 of the table is the header, so RowCount starts at 1 and a table holding
 * 32 modules counts 33.
 */
#include <gtest/gtest.h>

#include <vector>

#include "mapping/ModuleCatalogue.h"
#include "mapping/ModuleDialogModel.h"
#include "mapping/ModuleDragTimings.h"
#include "mapping/ModuleGridTexts.h"
#include "res/MappingText.h"
#include "support/ScriptedPrompt.h"

namespace {

class ModuleDialog : public ::testing::Test {
protected:
    // Takes the clicked item's text and its parent's text, as a catalogue tree would give them.
    ModuleAddResult Add(const char* item, const char* parent) { return model.AddFromCatalogue(item, parent); }
    // Copies the first n entries of a fixed-size array so they can be compared as a vector.
    std::vector<int> Starts(const ModuleArray& a, int n) { return {a.begin(), a.begin() + n}; }

    Project project;
    ScriptedPrompt prompt;
    // Declared after project and prompt so that both are constructed before the model is bound to
    // them, since members are initialised in declaration order.
    ModuleDialogModel model{project, prompt};
};

// Each direction starts at 256, and the next block begins where that direction's last block ends:
// input 256, then 256+16=272, then 272+8=280. The input+output module also takes output 256, so
// the totals are 16+8+4=28 in and 4 out.
TEST_F(ModuleDialog, StartsFollowTheLastBlockOfEachDirection) {
    EXPECT_EQ(Add("16byte", "input"), ModuleAddResult::Added);
    EXPECT_EQ(Add("8byte", "input"), ModuleAddResult::Added);
    EXPECT_EQ(Add("4byte", "input+output"), ModuleAddResult::Added);
    const ModuleTable& t = project.m_Modules;
    EXPECT_EQ(Starts(t.InStart, t.InCount), (std::vector<int>{256, 272, 280}));
    EXPECT_EQ(Starts(t.OutStart, t.OutCount), (std::vector<int>{256}));
    EXPECT_EQ(project.m_FieldBus.m_strInputBytes, "28");
    EXPECT_EQ(project.m_FieldBus.m_strOutputBytes, "4");
    EXPECT_TRUE(project.m_State.PlcAddressMode);
    EXPECT_TRUE(project.m_State.ConfigModified);
    EXPECT_TRUE(prompt.asked.empty());

    // The grid always has the header plus 32 rows, and rows past the last module stay blank.
    const auto rows = ModuleGridTexts(t);
    ASSERT_EQ(rows.size(), 33u);
    EXPECT_EQ(rows[0], (ModuleGridRow{"No.", "Module", "I Address", "Q Address"}));
    EXPECT_EQ(rows[1], (ModuleGridRow{"1", "input-16byte", "256", ""}));
    EXPECT_EQ(rows[2], (ModuleGridRow{"2", "input-8byte", "272", ""}));
    EXPECT_EQ(rows[3], (ModuleGridRow{"3", "input+output-4byte", "280", "256"}));
    EXPECT_EQ(rows[4], ModuleGridRow{});
    EXPECT_EQ(rows[32], ModuleGridRow{});
}

// Deleting grid row 2 (the 8-byte input) removes its block but leaves the 280 start of the next
// one, so an 8-byte gap remains and the input total drops to 16+4=20.
TEST_F(ModuleDialog, RemovingARowKeepsTheOtherStarts) {
    Add("16byte", "input");
    Add("8byte", "input");
    Add("4byte", "input+output");
    EXPECT_TRUE(model.DeleteModuleRow(2));
    const ModuleTable& t = project.m_Modules;
    EXPECT_EQ(Starts(t.InStart, t.InCount), (std::vector<int>{256, 280}));
    EXPECT_EQ(Starts(t.InSize, t.InCount), (std::vector<int>{16, 4}));
    EXPECT_EQ(t.RowKind[1], ModuleInput);
    EXPECT_EQ(t.RowKind[2], ModuleInputOutput);
    EXPECT_EQ(t.RowCount, 3);
    EXPECT_EQ(project.m_FieldBus.m_strInputBytes, "20");
    EXPECT_EQ(project.m_FieldBus.m_strOutputBytes, "4");

    // A new input goes after the last input block, at 280+4=284, not into the gap.
    Add("32byte", "input");
    EXPECT_EQ(t.InStart[2], 284);
    const auto rows = ModuleGridTexts(t);
    EXPECT_EQ(rows[2], (ModuleGridRow{"2", "input+output-4byte", "280", "256"}));
    EXPECT_EQ(rows[3], (ModuleGridRow{"3", "input-32byte", "284", ""}));
}

// Eight 128-byte inputs reach 1024 bytes, so any further input byte is refused, whatever the
// module's kind.
TEST_F(ModuleDialog, ByteLimitsRefuseWithTheirDirectionsMessage) {
    for (int i = 0; i < 8; ++i) ASSERT_EQ(Add("128byte", "input"), ModuleAddResult::Added);
    const ModuleTable full = project.m_Modules;
    // A refused add still switches to module addresses: the mode is set before the size test.
    project.m_State.PlcAddressMode = false;

    EXPECT_EQ(Add("1byte", "input"), ModuleAddResult::InputFull);
    EXPECT_TRUE(project.m_State.PlcAddressMode);
    EXPECT_EQ(Add("1byte", "input+output"), ModuleAddResult::InputFull);
    EXPECT_EQ(prompt.Ids(),
              (std::vector<int>{MappingText::InputBytesExceeded, MappingText::InputBytesExceeded}));
    // A refusal leaves the table and the totals as they were, while output still has room.
    EXPECT_EQ(project.m_Modules, full);
    EXPECT_EQ(project.m_FieldBus.m_strInputBytes, "1024");
    EXPECT_EQ(project.m_FieldBus.m_strOutputBytes, "0");

    EXPECT_EQ(Add("128byte", "output"), ModuleAddResult::Added);
    EXPECT_EQ(project.m_FieldBus.m_strOutputBytes, "128");
}

// The output side is full at 8×128=1024, so an input+output module is refused as a whole even
// though its input byte would fit.
TEST_F(ModuleDialog, InputOutputModuleThatFitsOnlyOnTheInputSideChangesNothing) {
    for (int i = 0; i < 8; ++i) Add("128byte", "output");
    Add("64byte", "input");
    const ModuleTable before = project.m_Modules;
    EXPECT_EQ(Add("1byte", "input+output"), ModuleAddResult::OutputFull);
    EXPECT_EQ(prompt.Ids(), (std::vector<int>{MappingText::OutputBytesExceeded}));
    EXPECT_EQ(project.m_Modules, before);
    EXPECT_EQ(project.m_FieldBus.m_strInputBytes, "64");
    EXPECT_EQ(project.m_FieldBus.m_strOutputBytes, "1024");
}

// 32 one-byte inputs fill rows 1..32 at 256..287, and the 33rd add is refused before its kind or
// size is looked at.
TEST_F(ModuleDialog, TheThirtyThirdModuleIsRefused) {
    for (int i = 0; i < 32; ++i) ASSERT_EQ(Add("1byte", "input"), ModuleAddResult::Added);
    EXPECT_EQ(Add("1byte", "output"), ModuleAddResult::TooManyModules);
    // The count limit comes before the kind: a root item gets the same message.
    EXPECT_EQ(Add("input", ""), ModuleAddResult::TooManyModules);
    EXPECT_EQ(prompt.Ids(), (std::vector<int>{MappingText::ModuleLimit, MappingText::ModuleLimit}));
    EXPECT_EQ(project.m_Modules.RowCount, 33);
    EXPECT_EQ(project.m_Modules.OutCount, 0);
    EXPECT_EQ(ModuleGridTexts(project.m_Modules)[32], (ModuleGridRow{"32", "input-1byte", "287", ""}));
}

// Items that are not a known direction with a known size add nothing: a root, an item under an
// unknown parent, and a size the catalogue lacks. No flag changes and no message is shown.
TEST_F(ModuleDialog, RootItemsAddNothing) {
    EXPECT_EQ(Add("input", ""), ModuleAddResult::NotAModule);
    EXPECT_EQ(Add("16byte", "input+output-16byte"), ModuleAddResult::NotAModule);
    EXPECT_EQ(Add("3byte", "input"), ModuleAddResult::NotAModule);
    EXPECT_EQ(project.m_Modules.RowCount, 1);
    EXPECT_FALSE(project.m_State.PlcAddressMode);
    EXPECT_FALSE(project.m_State.ConfigModified);
    EXPECT_TRUE(prompt.asked.empty());
}

// Totals come from summing the table, not from adjusting the stored texts, so stale or negative
// texts are overwritten.
TEST_F(ModuleDialog, TotalsAreRecomputedFromTheTable) {
    project.m_FieldBus.m_strInputBytes = "1020";  // out of step with the (empty) table
    project.m_FieldBus.m_strOutputBytes = "-7";
    EXPECT_EQ(Add("16byte", "input+output"), ModuleAddResult::Added);
    EXPECT_EQ(project.m_FieldBus.m_strInputBytes, "16");
    EXPECT_EQ(project.m_FieldBus.m_strOutputBytes, "16");
}

// Deleting the only module clears the module address mode and sets its total back to 0.
TEST_F(ModuleDialog, RemovingTheLastModuleLeavesModuleAddressMode) {
    Add("2byte", "output");
    model.ClickRow(1);
    EXPECT_TRUE(model.DeleteKey());
    EXPECT_EQ(project.m_Modules.RowCount, 1);
    EXPECT_FALSE(project.m_State.PlcAddressMode);
    EXPECT_EQ(project.m_FieldBus.m_strOutputBytes, "0");
    // Without module addresses the Delete key is dead, even after a click.
    model.ClickRow(1);
    EXPECT_FALSE(model.DeleteKey());
    EXPECT_TRUE(model.RowClicked());
}

// DeleteKey acts only once per click. A click on a row past the modules still makes it return true
// without removing anything, and the header row never counts.
TEST_F(ModuleDialog, DeleteKeyNeedsAFreshRowClick) {
    Add("1byte", "input");
    Add("2byte", "input");
    EXPECT_FALSE(model.DeleteKey());  // no click yet
    EXPECT_EQ(project.m_Modules.RowCount, 3);

    model.ClickRow(1);
    EXPECT_TRUE(model.DeleteKey());
    EXPECT_FALSE(model.DeleteKey());  // one click, one deletion
    EXPECT_EQ(project.m_Modules.RowCount, 2);
    EXPECT_EQ(project.m_Modules.InSize[0], 2);

    // A click on an empty row removes nothing but still refreshes.
    model.ClickRow(5);
    EXPECT_TRUE(model.DeleteKey());
    EXPECT_EQ(project.m_Modules.RowCount, 2);
    model.ClickRow(0);  // the header row
    EXPECT_FALSE(model.DeleteKey());
}

// The clicked row lives in the model, not in the project, so a model built on the same project
// starts with no click.
TEST_F(ModuleDialog, ANewOpeningForgetsTheClickedRow) {
    Add("1byte", "input");
    model.ClickRow(1);
    ModuleDialogModel reopened(project, prompt);
    EXPECT_FALSE(reopened.DeleteKey());
    EXPECT_EQ(project.m_Modules.RowCount, 2);
}

// The hint follows the item if it is a direction, and otherwise its parent; a size without a
// direction parent gets 0.
TEST(ModuleCatalogue, HintFollowsTheItemOrItsParent) {
    struct Case {
        const char* item;
        const char* parent;
        int id;
    };
    for (const Case& c : std::vector<Case>{{"input", "", MappingText::InputBlock},
                                           {"8byte", "input", MappingText::InputBlock},
                                           {"output", "", MappingText::OutputBlock},
                                           {"128byte", "output", MappingText::OutputBlock},
                                           {"input+output", "", MappingText::InputOutputBlock},
                                           {"1byte", "input+output", MappingText::InputOutputBlock},
                                           {"1byte", "", 0}})
        EXPECT_EQ(CatalogueHintId(c.item, c.parent), c.id) << c.item << " / " << c.parent;
}

// A row is shown with a block only if its direction's count reaches that block, so the second
// input row has none and is shown blank.
TEST(ModuleGridTexts, DamagedCountsShowNoBlockTheyDoNotHave) {
    ModuleTable t;
    t.RowCount = 3;
    t.RowKind[1] = ModuleInput;
    t.RowKind[2] = ModuleInput;
    t.InCount = 1;  // one block for two input rows
    t.InStart[0] = 256;
    t.InSize[0] = 8;
    const auto rows = ModuleGridTexts(t);
    EXPECT_EQ(rows[1], (ModuleGridRow{"1", "input-8byte", "256", ""}));
    EXPECT_EQ(rows[2], ModuleGridRow{});
}

}  // namespace

namespace {

// The band without scrolling ends 10 pixels inside each edge of a tree spanning 100 to 300, at 110
// and 290. Past that line, d counts whole 20-pixel steps, and in these cases the scroll acts every
// 6−d ticks but at least every tick. For example, y=29 gives d=(110−29)/20=4, so it acts every
// second tick.
TEST(ModuleDrag, AutoScrollSpeedsUpWithDistanceFromTheEdge) {
    struct Case {
        int y;
        AutoScroll direction;
        std::vector<int> actingTicks;  // of ticks 1..12
    };
    // Tree from y 100 to 300 on the screen.
    const std::vector<Case> cases = {
        {200, AutoScroll::None, {}},
        {110, AutoScroll::None, {}},
        {109, AutoScroll::Up, {6, 12}},                                  // d = 0: every sixth tick
        {90, AutoScroll::Up, {5, 10}},                                   // d = 1
        {29, AutoScroll::Up, {2, 4, 6, 8, 10, 12}},                      // d = 4
        {-30, AutoScroll::Up, {1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11, 12}},  // d = 7
        {290, AutoScroll::None, {}},
        {291, AutoScroll::Down, {6, 12}},
        {310, AutoScroll::Down, {5, 10}},
        {400, AutoScroll::Down, {1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11, 12}},  // d = 5
    };
    for (const Case& c : cases) {
        EXPECT_EQ(AutoScrollDirection(c.y, 100, 300), c.direction) << c.y;
        std::vector<int> acting;
        for (int tick = 1; tick <= 12; ++tick)
            if (AutoScrollActsOnTick(tick, c.y, 100, 300)) acting.push_back(tick);
        EXPECT_EQ(acting, c.actingTicks) << c.y;
    }
}

}  // namespace
