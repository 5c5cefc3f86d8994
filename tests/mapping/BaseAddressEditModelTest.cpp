/*
 * Tests SetEditBlocksForRow, which points the module table's edit indices at a row's blocks, and
 * BaseAddressEditModel, which edits a copy of the table's input and output blocks (count, base
 * address, byte size). The model writes the copy to the project only when Ok accepts the whole
 * copy. Each edit call returns an EditOutcome naming the field, side and block to go back to on
 * refusal, and ScriptedPrompt records the message ids shown. ThreeModules gives every test the
 * same three modules, with commands that fill the input bytes exactly.
 */
#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "mapping/BaseAddressEditModel.h"
#include "mapping/ModuleDialogModel.h"
#include "res/MappingText.h"
#include "support/MappingFixtures.h"
#include "support/ScriptedPrompt.h"

namespace {

using fixture::AddCommand;
constexpr BlockSide In = BlockSide::Input;
constexpr BlockSide Out = BlockSide::Output;

// Rows 1 input 16 bytes (I 256), 2 output 8 (Q 256), 3 input+output 4 (I 272,
// Q 264); an input command fills the 20 input bytes exactly.
Project ThreeModules() {
    Project p = fixture::EmptyProject();
    // The module dialog's own messages go to a throwaway prompt, so tests see only the editor's.
    ScriptedPrompt quiet;
    ModuleDialogModel modules(p, quiet);
    modules.Add(ModuleInput, 16);
    modules.Add(ModuleOutput, 8);
    modules.Add(ModuleInputOutput, 4);
    // Function 3 with 10 registers is 20 bytes at input buffer 0, the input-only 16 plus the
    // input+output 4. Function 16 with 2 registers is 4 bytes at 4000.
    AddCommand(p.m_Config[1], "1", "3", "10", "", "0");
    AddCommand(p.m_Config[2], "1", "16", "2", "", "4000");
    // Cleared so that tests can tell whether Ok marks the project.
    p.m_State.ConfigModified = false;
    return p;
}

// Rows count from 1, and each side's index is the number of that side's blocks in earlier rows. A
// row that is not one of the modules is refused and leaves both indices alone.
TEST(EditBlocksForRow, CountsTheBlocksOfTheRowsAbove) {
    Project p = ThreeModules();
    ModuleTable& t = p.m_Modules;
    // Rows 1 (input) and 2 (output) lie above the input+output module of row 3.
    EXPECT_TRUE(SetEditBlocksForRow(t, 3));
    EXPECT_EQ(t.EditInIndex, 1);
    EXPECT_EQ(t.EditOutIndex, 1);

    t.EditInIndex = 7;
    t.EditOutIndex = 7;
    EXPECT_TRUE(SetEditBlocksForRow(t, 1));  // an input module sets only the input block
    EXPECT_EQ(t.EditInIndex, 0);
    EXPECT_EQ(t.EditOutIndex, 7);
    EXPECT_TRUE(SetEditBlocksForRow(t, 2));
    EXPECT_EQ(t.EditInIndex, 0);
    EXPECT_EQ(t.EditOutIndex, 0);

    t.EditInIndex = t.EditOutIndex = 5;
    for (int row : {0, 4, 32, -1, 600}) EXPECT_FALSE(SetEditBlocksForRow(t, row)) << row;
    EXPECT_EQ(t.EditInIndex, 5);
    ModuleTable empty;
    EXPECT_FALSE(SetEditBlocksForRow(empty, 1));
}

class BaseAddressEdit : public ::testing::Test {
protected:
    // Members are built in declaration order: before copies the untouched project, and model is
    // bound to project afterwards.
    Project project = ThreeModules();
    Project before = project;
    ScriptedPrompt prompt;
    BaseAddressEditModel model{project, prompt};
};

// EditInIndex picks the first input block shown. EditOutIndex 9 is past the two output blocks, so
// block 1, the last, is shown. With no modules the count text is empty and no block is chosen
// (-1).
TEST_F(BaseAddressEdit, OpensOnTheChosenBlocks) {
    project.m_Modules.EditInIndex = 1;
    project.m_Modules.EditOutIndex = 9;  // beyond the blocks: the last one
    BaseAddressEditModel opened(project, prompt);
    EXPECT_EQ(opened.CountText(In), "2");
    EXPECT_EQ(opened.FirstBlock(In), 1);
    EXPECT_EQ(opened.Start(In, 1), 272);
    EXPECT_EQ(opened.Size(In, 1), 4);
    EXPECT_EQ(opened.FirstBlock(Out), 1);
    EXPECT_EQ(opened.Start(Out, 1), 264);

    Project none = fixture::EmptyProject();
    BaseAddressEditModel empty(none, prompt);
    EXPECT_EQ(empty.CountText(In), "");
    EXPECT_EQ(empty.FirstBlock(Out), -1);
}

// CountTextChanged returns the count the block list follows. Text outside 0..512 returns 0 and
// keeps the previous count, and LeaveCount then refuses with a message for that side.
TEST_F(BaseAddressEdit, CountsOutsideZeroTo512AreNeverTaken) {
    EXPECT_EQ(model.CountTextChanged(In, "3"), 3);
    EXPECT_EQ(model.Count(In), 3);
    EXPECT_TRUE(model.LeaveCount(In).Taken());
    EXPECT_EQ(model.CountTextChanged(In, "600"), 0);
    EXPECT_EQ(model.Count(In), 3);  // kept
    const EditOutcome refused = model.LeaveCount(In);
    EXPECT_EQ(refused.focus, EditField::Count);
    EXPECT_EQ(refused.side, In);
    EXPECT_EQ(model.CountTextChanged(Out, "-1"), 0);
    EXPECT_EQ(model.LeaveCount(Out).focus, EditField::Count);
    EXPECT_EQ(model.CountTextChanged(Out, "512"), 512);
    EXPECT_TRUE(model.LeaveCount(Out).Taken());
    EXPECT_EQ(prompt.Ids(), (std::vector<int>{MappingText::IllegalBlockNumberInput,
                                              MappingText::IllegalBlockNumberOutput}));
    EXPECT_EQ(project, before);  // all on the copy
}

// Typing "600" takes "6" and "60" on the way, as the block list follows the text; leaving
// it refused brings back the count taken when the edit was last left. A count that is
// taken is shown as it is stored.
TEST_F(BaseAddressEdit, ARefusedCountBringsBackTheCountLastTaken) {
    // "6" and "60" are in range and taken as typed but "600" is not, so the count stays 60.
    // Leaving brings back 2, the count the model opened with.
    for (const char* typed : {"6", "60", "600"}) model.CountTextChanged(In, typed);
    EXPECT_EQ(model.Count(In), 60);
    EXPECT_EQ(model.LeaveCount(In).focus, EditField::Count);
    EXPECT_EQ(model.Count(In), 2);
    EXPECT_EQ(model.CountText(In), "2");

    // A leading blank and trailing letters still read as 3, and the stored 3 is what is shown.
    model.CountTextChanged(In, " 3x");
    EXPECT_TRUE(model.LeaveCount(In).Taken());
    EXPECT_EQ(model.CountText(In), "3");
    model.CountTextChanged(In, "-1");
    EXPECT_FALSE(model.LeaveCount(In).Taken());
    EXPECT_EQ(model.Count(In), 3);
    EXPECT_EQ(model.CountText(In), "3");

    // A side without blocks opens with an empty count, and comes back to it.
    Project none = fixture::EmptyProject();
    BaseAddressEditModel empty(none, prompt);
    empty.CountTextChanged(Out, "700");
    EXPECT_FALSE(empty.LeaveCount(Out).Taken());
    EXPECT_EQ(empty.CountText(Out), "");
    EXPECT_EQ(empty.Count(Out), 0);
    EXPECT_EQ(project, before);  // all on the copy
}

TEST_F(BaseAddressEdit, FieldsTakeTheirRangeAndRefuseTheRest) {
    struct Case {
        EditField field;
        const char* text;
        int messageId;  // 0: taken
    };
    for (const Case& c : std::vector<Case>{{EditField::Bytes, "513", MappingText::IllegalByteNumber},
                                           {EditField::Bytes, "-1", MappingText::IllegalByteNumber},
                                           {EditField::Bytes, "512", 0},
                                           {EditField::Bytes, "0", 0},
                                           {EditField::Base, "65536", MappingText::IllegalBaseAddress},
                                           {EditField::Base, "-5", MappingText::IllegalBaseAddress},
                                           {EditField::Base, "65535", 0},
                                           {EditField::Base, "0", 0}}) {
        // A fresh model and prompt per case keep values and messages from carrying over. Sizes are
        // taken in 0..512 and bases in 0..65535; a refused value leaves output block 1 at 4 bytes
        // from 264.
        ScriptedPrompt asked;
        BaseAddressEditModel m(project, asked);
        const bool bytes = c.field == EditField::Bytes;
        const EditOutcome o = bytes ? m.LeaveBytes(Out, 1, c.text) : m.LeaveBase(Out, 1, c.text);
        const std::int32_t value = bytes ? m.Size(Out, 1) : m.Start(Out, 1);
        if (c.messageId == 0) {
            EXPECT_TRUE(o.Taken()) << c.text;
            EXPECT_EQ(value, std::stoi(c.text));
            EXPECT_TRUE(asked.asked.empty());
        } else {
            EXPECT_EQ(o.focus, c.field) << c.text;
            EXPECT_EQ(o.side, Out);
            EXPECT_EQ(value, bytes ? 4 : 264) << c.text;
            EXPECT_EQ(asked.Ids(), std::vector<int>{c.messageId}) << c.text;
        }
    }
}

// An empty count is taken as 0 blocks. Editing block 0 of a side without blocks silently sends
// focus back to the count. A block index of -1, or one past the count, is accepted but stores
// nothing. So when input gets its 2 blocks back, starts and sizes are still those of the opened
// project.
TEST_F(BaseAddressEdit, NoCountOrNoChosenBlockStoresNothing) {
    model.CountTextChanged(In, "");
    EXPECT_EQ(model.Count(In), 0);
    EXPECT_TRUE(model.LeaveCount(In).Taken());  // an empty count is 0 blocks
    EXPECT_EQ(model.LeaveBase(In, 0, "300").focus, EditField::Count);
    EXPECT_EQ(model.LeaveBytes(In, 0, "999").focus, EditField::Count);  // no message either
    EXPECT_TRUE(model.LeaveBase(Out, -1, "300").Taken());
    EXPECT_TRUE(model.LeaveBytes(Out, 2, "1").Taken());  // past the count
    EXPECT_TRUE(prompt.asked.empty());
    model.CountTextChanged(In, "2");
    EXPECT_EQ(model.Edited().InStart, before.m_Modules.InStart);
    EXPECT_EQ(model.Edited().OutStart, before.m_Modules.OutStart);
    EXPECT_EQ(model.Edited().OutSize, before.m_Modules.OutSize);
}

// Each edit breaks one rule; OK refuses it with its message and changes nothing.
TEST_F(BaseAddressEdit, OkWithAnInvalidEditChangesNothing) {
    struct Case {
        const char* what;
        std::function<void(BaseAddressEditModel&)> edit;
        int messageId;
        EditOutcome outcome;
    };
    // Both sides have two modules, rows 1 and 3 for input and rows 2 and 3 for output. Row 3's
    // halves are 4 bytes each, so 8 on one side differs. 65530 + 16 runs past 65535. Input block 1
    // at 271 overlaps block 0's 256..271. Output block 0 of 8 bytes at 260 reaches 267 past block
    // 1's start at 264, and block 1 is the one named. 15 + 4 = 19 input bytes cannot hold the
    // 20-byte command.
    const std::vector<Case> cases{
        {"more input blocks than modules",
         [](auto& m) { m.CountTextChanged(In, "3"); },
         MappingText::IllegalBlockNumberInput,
         {EditField::Count, In}},
        {"fewer output blocks",
         [](auto& m) { m.CountTextChanged(Out, "1"); },
         MappingText::IllegalBlockNumberOutput,
         {EditField::Count, Out}},
        {"count left out of range",
         [](auto& m) { m.CountTextChanged(Out, "513"); },
         MappingText::IllegalBlockNumberOutput,
         {EditField::Count, Out}},
        {"input+output halves differ",
         [](auto& m) { m.LeaveBytes(In, 1, "8"); },
         MappingText::ModuleSizesDiffer,
         {EditField::Bytes, In, 1}},
        {"block runs past 65535",
         [](auto& m) { m.LeaveBase(In, 0, "65530"); },
         MappingText::IllegalBaseAddress,
         {EditField::Base, In, 0}},
        {"input blocks overlap",
         [](auto& m) { m.LeaveBase(In, 1, "271"); },
         MappingText::BlocksOverlapInput,
         {EditField::Base, In, 1}},
        {"output blocks overlap",
         [](auto& m) { m.LeaveBase(Out, 0, "260"); },
         MappingText::BlocksOverlapOutput,
         {EditField::Base, Out, 1}},
        {"input command no longer fits",
         [](auto& m) { m.LeaveBytes(In, 0, "15"); },
         MappingText::BytesInadequateInput,
         {EditField::Bytes, In}},
    };
    for (const Case& c : cases) {
        Project p = ThreeModules();
        const Project unchanged = p;
        ScriptedPrompt asked;
        BaseAddressEditModel m(p, asked);
        c.edit(m);
        // Each edit passes its own field check, so only Ok's check of the whole copy finds the
        // fault.
        ASSERT_TRUE(asked.asked.empty()) << c.what;  // the edit itself was taken
        const EditOutcome o = m.Ok();
        EXPECT_EQ(asked.Ids(), std::vector<int>{c.messageId}) << c.what;
        EXPECT_EQ(o.focus, c.outcome.focus) << c.what;
        EXPECT_EQ(o.side, c.outcome.side) << c.what;
        EXPECT_EQ(o.block, c.outcome.block) << c.what;
        EXPECT_EQ(p, unchanged) << c.what;
    }
}

// Three 128-byte output modules resized to 512, 512 and 128 and spread so they do not overlap
// total 1152 bytes, more than 1024. Shrinking the last to 0 leaves 1024, which Ok takes and writes
// as the output total.
TEST_F(BaseAddressEdit, OkRefusesMoreThan1024BytesADirection) {
    Project p = fixture::EmptyProject();
    ScriptedPrompt quiet;
    ModuleDialogModel modules(p, quiet);
    for (int i = 0; i < 3; ++i) modules.Add(ModuleOutput, 128);
    const Project unchanged = p;
    BaseAddressEditModel m(p, prompt);
    m.LeaveBytes(Out, 0, "512");
    m.LeaveBytes(Out, 1, "512");
    m.LeaveBase(Out, 1, "768");
    m.LeaveBase(Out, 2, "1280");
    const EditOutcome o = m.Ok();
    EXPECT_EQ(prompt.Ids(), std::vector<int>{MappingText::OutputBytesExceeded});
    EXPECT_EQ(o.focus, EditField::Bytes);
    EXPECT_EQ(p, unchanged);
    m.LeaveBytes(Out, 2, "0");  // 1024 exactly
    EXPECT_TRUE(m.Ok().Taken());
    EXPECT_EQ(p.m_FieldBus.m_strOutputBytes, "1024");
}

// Input block 0 at 240 with 32 bytes ends at 271. The totals become 32 + 4 = 36 input bytes and 8
// + 4 = 12 output bytes.
TEST_F(BaseAddressEdit, OkAppliesTheCopyWithItsTotals) {
    // Adjacent blocks do not overlap; the input-only module grows.
    model.LeaveBase(In, 0, "240");
    model.LeaveBytes(In, 0, "32");
    model.LeaveBase(In, 1, "272");
    EXPECT_TRUE(model.Ok().Taken());
    EXPECT_TRUE(prompt.asked.empty());
    const ModuleTable& t = project.m_Modules;
    EXPECT_EQ(t.InStart[0], 240);
    EXPECT_EQ(t.InSize[0], 32);
    EXPECT_EQ(project.m_FieldBus.m_strInputBytes, "36");
    EXPECT_EQ(project.m_FieldBus.m_strOutputBytes, "12");
    EXPECT_TRUE(project.m_State.ConfigModified);
    // In module address mode OK converts nothing.
    EXPECT_EQ(project.m_Config[1].m_command[0].m_strMappingAddress, "0");
    EXPECT_EQ(project.m_Config[2].m_command[0].m_strMappingAddress, "4000");
    EXPECT_EQ(t.RowCount, 4);
}

// Nothing edited: Ok is taken, and the modified flag stays cleared.
TEST_F(BaseAddressEdit, OkWithoutChangesLeavesTheProjectUnmodified) {
    EXPECT_TRUE(model.Ok().Taken());
    EXPECT_EQ(project, before);
}

// With buffer addresses, Ok rewrites each command's mapping address into block addresses and
// switches to PLC address mode. The input command at buffer 0 lands on the new input base 512, and
// the output command at 4000 lands on output block 0's start, 256.
TEST_F(BaseAddressEdit, OkInBufferAddressModeConvertsTheMappingAddresses) {
    project.m_State.PlcAddressMode = false;
    BaseAddressEditModel m(project, prompt);
    m.LeaveBase(In, 0, "512");
    EXPECT_TRUE(m.Ok().Taken());
    EXPECT_TRUE(project.m_State.PlcAddressMode);
    EXPECT_EQ(project.m_Config[1].m_command[0].m_strMappingAddress, "512");
    EXPECT_EQ(project.m_Config[2].m_command[0].m_strMappingAddress, "256");
    EXPECT_EQ(project.m_Modules.InStart[0], 512);
}

TEST_F(BaseAddressEdit, OkInBufferAddressModeRefusesAnOutputAddressInNoBlock) {
    project.m_State.PlcAddressMode = false;
    // "400c" is 12 bytes past 4000, one past the last output byte (0..11), so Ok refuses with the
    // output bytes message, sends focus to the output byte field, and the project keeps its buffer
    // addresses.
    project.m_Config[2].m_command[0].m_strMappingAddress = "400c";  // the output blocks hold 12 bytes
    const Project unchanged = project;
    BaseAddressEditModel m(project, prompt);
    m.LeaveBase(In, 0, "512");
    const EditOutcome o = m.Ok();
    EXPECT_EQ(prompt.Ids(), std::vector<int>{MappingText::BytesInadequateOutput});
    EXPECT_EQ(o.focus, EditField::Bytes);
    EXPECT_EQ(o.side, Out);
    EXPECT_EQ(project, unchanged);
}

}  // namespace
