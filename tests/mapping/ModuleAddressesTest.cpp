/*
 * Tests converting command mapping addresses between buffer addresses and module addresses. Buffer
 * addresses are hex text, with input from 0 and output from 4000, and module addresses are decimal
 * text. The module table's blocks follow one another in the buffer in table order. A conversion
 * covers every command and is all-or-nothing: one address in no block leaves the project unchanged
 * and reports the slot, the command and the direction. ParseHexAddress, FirstInputCommandBeyond
 * and CancelPlcEdit are covered too; CancelPlcEdit converts back, empties the blocks and zeroes
 * the field-bus byte texts.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "mapping/ModuleAddresses.h"
#include "res/MappingText.h"
#include "support/MappingFixtures.h"
#include "support/ScriptedPrompt.h"

namespace {

using fixture::AddCommand;

// Four-character texts keep their last three characters, and shorter texts are read whole. Five or
// more characters give 0, and a non-hex character adds nothing, so g1 gives 1.
TEST(ParseHexAddress, ReadsTheLastThreeOfFourCharactersAndAllOfShorterTexts) {
    struct Case {
        const char* text;
        int value;
    };
    for (const Case& c : std::vector<Case>{{"1a", 0x1A},
                                           {"1A", 0x1A},
                                           {"43ff", 0x3FF},
                                           {"4000", 0},
                                           {"0123", 0x123},
                                           {"fff", 0xFFF},
                                           {"7", 7},
                                           {"", 0},
                                           {"12345", 0},
                                           {"g1", 1},
                                           {"4z0f", 0x00F}})
        EXPECT_EQ(ParseHexAddress(c.text), c.value) << '"' << c.text << '"';
}

// Input blocks 16 bytes at I 256 and 16 at I 512 (buffer 0x00..0x1F); output
// blocks 8 at Q 256 and 32 at Q 264 (buffer 0x4000..0x4027).
Project TwoBlocksEachWay(std::int32_t model = kModelThreeSubnets) {
    // Three subnets by default, so slot 3 counts unless a test passes the two-subnet model.
    Project p = fixture::EmptyProject(model);
    ModuleTable& t = p.m_Modules;
    t.InStart[0] = 256;
    t.InSize[0] = 16;
    t.InStart[1] = 512;
    t.InSize[1] = 16;
    t.InCount = 2;
    t.OutStart[0] = 256;
    t.OutSize[0] = 8;
    t.OutStart[1] = 264;
    t.OutSize[1] = 32;
    t.OutCount = 2;
    return p;
}

struct ConversionCase {
    const char* fc;
    const char* from;
    const char* to;  // nullptr: refused
};

// PlcAddressMode starts on the side being converted from, so a success must set it to toModule,
// while a refusal must leave the whole project equal to its copy.
void ExpectConversions(bool toModule, const std::vector<ConversionCase>& cases) {
    for (const ConversionCase& c : cases) {
        Project p = TwoBlocksEachWay();
        p.m_State.PlcAddressMode = !toModule;
        AddCommand(p.m_Config[1], "1", c.fc, "1", "0", c.from);
        const Project before = p;
        const AddressConversion r =
            toModule ? ConvertBufferToModuleAddresses(p) : ConvertModuleToBufferAddresses(p);
        const std::string& text = p.m_Config[1].m_command[0].m_strMappingAddress;
        if (c.to) {
            EXPECT_TRUE(r.Done()) << c.fc << " " << c.from;
            EXPECT_EQ(text, c.to) << c.fc << " " << c.from;
            EXPECT_EQ(p.m_State.PlcAddressMode, toModule);
        } else {
            const std::string fc = c.fc;
            // Function codes 1 to 4 are input commands, whose refusal names the input blocks; the
            // rest name the output blocks.
            const bool input = fc == "1" || fc == "2" || fc == "3" || fc == "4";
            EXPECT_EQ(r.messageId,
                      input ? MappingText::BytesInadequateInput : MappingText::BytesInadequateOutput)
                << c.fc << " " << c.from;
            EXPECT_EQ(r.refused.slot, 1);
            EXPECT_EQ(r.refused.command, 0);
            EXPECT_EQ(p, before) << c.fc << " " << c.from;
        }
    }
}

TEST(BufferToModuleAddress, EachBlockMapsItsBufferBytesOntoItsAddresses) {
    // Buffer a is 10 bytes into the first input block, giving 256+10 = 266, and 0x14 is 4 into the
    // second, giving 512+4 = 516. Output 0x4010 is 16 bytes in, past the first block's 8, giving
    // 264+8 = 272.
    ExpectConversions(true, {
                                {"3", "0", "256"},
                                {"3", "a", "266"},
                                {"4", "f", "271"},   // last byte of the first block
                                {"1", "10", "512"},  // first byte of the second
                                {"2", "14", "516"},
                                {"3", "1f", "527"},
                                {"3", "20", nullptr},  // one past the input blocks
                                {"16", "4000", "256"},
                                {"5", "4007", "263"},
                                {"6", "4008", "264"},
                                {"15", "4010", "272"},
                                {"16", "4027", "295"},
                                {"16", "4028", nullptr},
                            });
}

TEST(ModuleToBufferAddress, TheReverseGivesTheBufferAddressBack) {
    // 300 lies after the first input block's last address 271 and before 512, and 296 is one past
    // the second output block's 264..295.
    ExpectConversions(false, {
                                 {"3", "256", "0"},
                                 {"3", "271", "f"},
                                 {"1", "512", "10"},
                                 {"2", "516", "14"},
                                 {"4", "527", "1f"},
                                 {"3", "255", nullptr},
                                 {"3", "528", nullptr},
                                 {"3", "300", nullptr},  // between the two blocks
                                 {"16", "256", "4000"},
                                 {"5", "263", "4007"},
                                 {"6", "264", "4008"},
                                 {"16", "272", "4010"},
                                 {"15", "295", "4027"},
                                 {"16", "296", nullptr},
                             });
}

TEST(BufferToModuleAddress, AnEmptyBlockTakesNoBufferBytes) {
    Project p = fixture::EmptyProject();
    ModuleTable& t = p.m_Modules;
    t.InCount = 3;
    // Blocks are walked in table order, not by start. Buffer 3 is the last byte of 256..259, and
    // buffer 4 skips the empty block to become 260, the third block's first address.
    t.InStart = {256, 300, 260};
    t.InSize = {4, 0, 4};
    AddCommand(p.m_Config[1], "1", "3", "1", "", "3");
    AddCommand(p.m_Config[1], "1", "3", "1", "", "4");
    ASSERT_TRUE(ConvertBufferToModuleAddresses(p).Done());
    EXPECT_EQ(p.m_Config[1].m_command[0].m_strMappingAddress, "259");
    EXPECT_EQ(p.m_Config[1].m_command[1].m_strMappingAddress, "260");
    ASSERT_TRUE(ConvertModuleToBufferAddresses(p).Done());
    EXPECT_EQ(p.m_Config[1].m_command[0].m_strMappingAddress, "3");
    EXPECT_EQ(p.m_Config[1].m_command[1].m_strMappingAddress, "4");
}

TEST(BufferToModuleAddress, OneAddressOutsideEveryBlockChangesNothing) {
    Project p = TwoBlocksEachWay();
    // The first two addresses fit, but 0x4100 is 0x100 bytes into the output buffer, past its 40
    // bytes, so not even the earlier commands are converted.
    AddCommand(p.m_Config[1], "1", "3", "1", "", "14");
    AddCommand(p.m_Config[2], "1", "16", "1", "", "4010");
    AddCommand(p.m_Config[2], "1", "16", "1", "", "4100");
    const Project before = p;
    const AddressConversion r = ConvertBufferToModuleAddresses(p);
    EXPECT_EQ(r.messageId, MappingText::BytesInadequateOutput);
    EXPECT_FALSE(r.input);
    EXPECT_EQ(r.refused.slot, 2);
    EXPECT_EQ(r.refused.command, 1);
    EXPECT_EQ(p, before);
}

TEST(BufferToModuleAddress, RoundTripKeepsEveryTextAndMarksTheProjectChanged) {
    Project p = TwoBlocksEachWay();
    AddCommand(p.m_Config[1], "1", "3", "2", "", "a");
    AddCommand(p.m_Config[1], "1", "16", "2", "", "4010");
    AddCommand(p.m_Config[3], "1", "1", "8", "0", "1f");
    AddCommand(p.m_Config[3], "1", "5", "1", "0", "");  // no mapping: skipped
    const Project before = p;

    AddressConversion r = ConvertBufferToModuleAddresses(p);
    ASSERT_TRUE(r.Done());
    EXPECT_TRUE(r.changed);
    EXPECT_TRUE(p.m_State.ConfigModified);
    EXPECT_TRUE(p.m_State.PlcAddressMode);
    EXPECT_EQ(p.m_Config[1].m_command[0].m_strMappingAddress, "266");
    EXPECT_EQ(p.m_Config[1].m_command[1].m_strMappingAddress, "272");
    EXPECT_EQ(p.m_Config[3].m_command[0].m_strMappingAddress, "527");
    EXPECT_EQ(p.m_Config[3].m_command[1].m_strMappingAddress, "");

    r = ConvertModuleToBufferAddresses(p);
    ASSERT_TRUE(r.Done());
    EXPECT_FALSE(p.m_State.PlcAddressMode);
    // ConfigModified is cleared by hand because the round trip restores every text but leaves the
    // project flagged as changed.
    p.m_State.ConfigModified = false;
    EXPECT_EQ(p, before);
}

TEST(BufferToModuleAddress, TheHiddenThirdSubnetConvertsButNeverRefuses) {
    Project p = TwoBlocksEachWay(kModelTwoSubnets);
    // Under the two-subnet model slot 3 still converts, a to 266, but its 0x300 is left as it is
    // instead of refusing the whole conversion.
    AddCommand(p.m_Config[1], "1", "3", "1", "", "14");
    AddCommand(p.m_Config[3], "1", "3", "1", "", "a");
    AddCommand(p.m_Config[3], "1", "3", "1", "", "300");  // in no block; the user cannot see it
    ASSERT_TRUE(ConvertBufferToModuleAddresses(p).Done());
    EXPECT_EQ(p.m_Config[1].m_command[0].m_strMappingAddress, "516");
    EXPECT_EQ(p.m_Config[3].m_command[0].m_strMappingAddress, "266");
    EXPECT_EQ(p.m_Config[3].m_command[1].m_strMappingAddress, "300");
}

TEST(InputFit, InputCommandsMustEndInsideTheInputBlocks) {
    struct Case {
        const char* fc;
        const char* count;
        const char* bitOffset;
        const char* mapping;
        bool beyond;
    };
    // 32 bytes of input blocks: buffer 0x00..0x1F.
    for (const Case& c : std::vector<Case>{
             {"3", "8", "", "10", false},       // 16 registers' bytes end at 0x1F
             {"3", "9", "", "10", true},        // 18 bytes end at 0x21
             {"4", "16", "", "0", false},       // exactly 32 bytes
             {"1", "8", "0", "1f", false},      // 8 bits in the last byte
             {"1", "8", "1", "1f", true},       // shifted by one bit: two bytes
             {"2", "1", "0", "20", true},       // starts past the end
             {"2", "0", "0", "20", true},       // takes at least its first byte
             {"16", "100", "", "4000", false},  // output commands are not checked
             {"3", "1", "", "", false},         // no mapping address
         }) {
        // 32 is the total size of the input blocks, and slot 2 is the only slot given a command,
        // so any hit must name it.
        Project p = fixture::EmptyProject();
        AddCommand(p.m_Config[2], "1", c.fc, c.count, c.bitOffset, c.mapping);
        const CommandRef r = FirstInputCommandBeyond(p, 32);
        EXPECT_EQ(r.Found(), c.beyond) << c.fc << " " << c.count << " at " << c.mapping;
        if (c.beyond) {
            EXPECT_EQ(r.slot, 2);
        }
    }
}

TEST(InputFit, OnlyTheModelsSubnetsAreChecked) {
    Project p = fixture::EmptyProject(kModelTwoSubnets);
    // A hundred registers from 0 overrun 32 bytes, but slot 3 is only looked at once the model has
    // three subnets.
    AddCommand(p.m_Config[3], "1", "3", "100", "", "0");
    EXPECT_FALSE(FirstInputCommandBeyond(p, 32).Found());
    p.m_State.GatewayModel = kModelThreeSubnets;
    EXPECT_TRUE(FirstInputCommandBeyond(p, 32).Found());
}

Project WithModuleAddresses() {
    Project p = TwoBlocksEachWay();
    // Rows 1..3 are an input+output, an input and an output module. Widening the first output
    // block to 16 bytes and moving the second to 272 makes buffer 0x4010 map to 272.
    p.m_Modules.RowCount = 4;
    p.m_Modules.RowKind[1] = ModuleInputOutput;
    p.m_Modules.RowKind[2] = ModuleInput;
    p.m_Modules.RowKind[3] = ModuleOutput;
    p.m_Modules.OutSize[0] = 16;  // the input+output module's blocks
    p.m_Modules.OutStart[1] = 272;
    p.m_State.PlcAddressMode = true;
    // With PlcAddressMode on, 516 stands for buffer 0x14 and 272 for buffer 0x4010.
    AddCommand(p.m_Config[1], "1", "3", "1", "", "516");
    AddCommand(p.m_Config[2], "1", "16", "1", "", "272");
    return p;
}

TEST(CancelPlcEdit, GoesBackToBufferAddressesAndEmptiesTheBlocks) {
    Project p = WithModuleAddresses();
    ScriptedPrompt prompt;
    // Every address lies in a block, so no prompt is raised, the texts return to buffer form and
    // the block starts, sizes and counts are emptied.
    EXPECT_TRUE(CancelPlcEdit(p, prompt));
    EXPECT_TRUE(prompt.asked.empty());
    EXPECT_EQ(p.m_Config[1].m_command[0].m_strMappingAddress, "14");
    EXPECT_EQ(p.m_Config[2].m_command[0].m_strMappingAddress, "4010");
    EXPECT_FALSE(p.m_State.PlcAddressMode);
    EXPECT_TRUE(p.m_State.ConfigModified);
    const ModuleTable& t = p.m_Modules;
    EXPECT_EQ(t.InCount, 0);
    EXPECT_EQ(t.OutCount, 0);
    EXPECT_EQ(t.InStart, ModuleArray{});
    EXPECT_EQ(t.InSize, ModuleArray{});
    EXPECT_EQ(t.OutStart, ModuleArray{});
    EXPECT_EQ(t.OutSize, ModuleArray{});
    // The modules themselves stay.
    EXPECT_EQ(t.RowCount, 4);
    EXPECT_EQ(t.RowKind[1], ModuleInputOutput);
    EXPECT_EQ(t.RowKind[3], ModuleOutput);
    // The field-bus input and output byte texts drop to 0 along with the blocks.
    EXPECT_EQ(p.m_FieldBus.m_strInputBytes, "0");
    EXPECT_EQ(p.m_FieldBus.m_strOutputBytes, "0");
}

TEST(CancelPlcEdit, AnAddressInNoBlockRefusesWithItsDirection) {
    Project p = WithModuleAddresses();
    // Input address 200 lies below the first input block at 256, so the cancel is refused with the
    // input message and the project stays as it was.
    p.m_Config[1].m_command[0].m_strMappingAddress = "200";
    const Project before = p;
    ScriptedPrompt prompt;
    EXPECT_FALSE(CancelPlcEdit(p, prompt));
    EXPECT_EQ(prompt.Ids(), (std::vector<int>{MappingText::BytesInadequateInput}));
    EXPECT_EQ(p, before);
}

}  // namespace
