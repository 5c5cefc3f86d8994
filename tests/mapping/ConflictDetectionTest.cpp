#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "mapping/ConflictDetection.h"
#include "model/UserFrameRecord.h"
#include "res/MappingText.h"
#include "support/MappingFixtures.h"
#include "support/ScriptedPrompt.h"

namespace {

using C = CellColour;

using fixture::MappedCommand;

struct FrameSide {
    int unit;
    int address;
    int count;
    int bitOffset;
};

INSTRUCTION GeneralCommand(int number, FrameSide request, FrameSide response) {
    INSTRUCTION c;
    c.m_strFunctionCode = std::to_string(100 + number);
    UserFrameRecord frame(c.m_byFrame);
    for (auto [side, s] :
         {std::pair{UserFrame::Request, request}, std::pair{UserFrame::Response, response}}) {
        frame.SetMapAddress(side, static_cast<std::uint16_t>(s.address));
        c.m_byFrame[side + UserFrame::DataUnit] = static_cast<std::uint8_t>(s.unit);
        frame.SetWord(side + UserFrame::DataCount, static_cast<std::uint16_t>(s.count));
        c.m_byFrame[side + UserFrame::BitOffset] = static_cast<std::uint8_t>(s.bitOffset);
    }
    return c;
}

void AddCommands(Project& p, int slot, std::vector<INSTRUCTION> commands) {
    CONFIG& config = p.m_Config[slot];
    for (auto& c : commands) config.m_command[config.m_nCommandCount++] = c;
}

// Colours of bytes first..first+count-1 of the input grid (output grid from 0x4000).
std::vector<C> Cells(const ConflictDetection& d, int first, int count) {
    std::vector<C> colours;
    for (int a = first; a < first + count; ++a) {
        if (a < kOutputGridBase)
            colours.push_back(d.InputCell(a / 16, a % 16 + 1));
        else
            colours.push_back(d.OutputCell((a - kOutputGridBase) / 16, a % 16 + 1));
    }
    return colours;
}

std::vector<C> Bits(const ConflictDetection& d, int address) {
    std::vector<C> colours;
    for (int bit = 0; bit < 8; ++bit) {
        if (address < kOutputGridBase)
            colours.push_back(d.InputCellBit(address / 16, address % 16 + 1, bit));
        else
            colours.push_back(d.OutputCellBit((address - kOutputGridBase) / 16, address % 16 + 1, bit));
    }
    return colours;
}

void SetSubnet(Project& p, int slot, const char* protocol, const char* statusWord,
               const char* commMode = "Poll Mode") {
    CONFIG& c = p.m_Config[slot];
    c.m_strProtocol = protocol;
    c.m_master.m_strStatusWord = statusWord;
    c.m_slave.m_strStatusWord = statusWord;
    c.m_custom.m_strStatusWord = statusWord;
    c.m_user.m_strStatusWord = statusWord;
    c.m_user.m_strCommMode = commMode;
}

// Subnet 1 Modbus Master with status words over two commands (2 bytes), subnet 2
// Modbus Slave with status words (2 bytes), subnet 3 receive-only at 0xa, 4 bytes.
class StatusWordClash : public ::testing::Test {
protected:
    StatusWordClash() {
        SetSubnet(project, 1, "Modbus Master", "Enable");
        SetSubnet(project, 2, "Modbus Slave", "Enable");
        SetSubnet(project, 3, "User Config", "Disable", "Receiving Only Mode ");
        AddCommands(project, 1, {MappedCommand("3", "0", "1"), MappedCommand("1", "2", "4", "6")});
        project.m_Config[3].m_user.m_strMapAddress = "a";
        project.m_Config[3].m_user.m_strMapLength = "4";
    }
    Project project;
    ScriptedPrompt prompt;
};

TEST_F(StatusWordClash, ListsBlocksThenCommands) {
    ConflictDetection d(project);
    EXPECT_EQ(d.Blocks().itemCount, 3);
    const std::vector<ConflictItem> expected = {
        {ConflictItemType::StatusBlock, 1, 0, 0, true},      {ConflictItemType::StatusBlock, 2, 0, 0, true},
        {ConflictItemType::ReceiveOnlyBlock, 3, 0, 0, true}, {ConflictItemType::ModbusCommand, 1, 0, 3, true},
        {ConflictItemType::ModbusCommand, 1, 1, 1, true},
    };
    EXPECT_EQ(d.Items(), expected);
    EXPECT_EQ(d.ListTexts(),
              (std::vector<std::string>{"Subnet1-Channel Status Word", "Subnet2-Channel Status Word",
                                        "Subnet3-Receiving Only Mode ", "03 Read Holding Register",
                                        "01 Read Coil Status"}));
}

TEST_F(StatusWordClash, ColoursBeforeAndAfterUnchecking) {
    project.m_State.ConflictFound = true;  // left from an earlier opening
    ConflictDetection d(project);
    // Bytes 0..1: status words of subnet 1 and the register read; 2..3: subnet 2's
    // status words and the coils (byte 2 bits 6,7, byte 3 bits 0,1); 0xa..0xd: receive-only.
    EXPECT_EQ(Cells(d, 0, 16),
              (std::vector<C>{C::Red, C::Red, C::Red, C::Red, C::None, C::None, C::None, C::None, C::None,
                              C::None, C::Green, C::Green, C::Green, C::Green, C::None, C::None}));
    EXPECT_TRUE(d.ConflictFound());
    EXPECT_EQ(Bits(d, 2),
              (std::vector<C>{C::Green, C::Green, C::Green, C::Green, C::Green, C::Green, C::Red, C::Red}));

    EXPECT_EQ(d.SetChecked(3, false, prompt).size(), 1u);  // the register read
    EXPECT_EQ(Cells(d, 0, 4), (std::vector<C>{C::Green, C::Green, C::Red, C::Red}));
    d.SetChecked(1, false, prompt);  // subnet 2's status words: only the coils remain
    EXPECT_EQ(Cells(d, 0, 4), (std::vector<C>{C::Green, C::Green, C::Green, C::Green}));
    EXPECT_EQ(Bits(d, 2),
              (std::vector<C>{C::None, C::None, C::None, C::None, C::None, C::None, C::Green, C::Green}));
    EXPECT_TRUE(d.ConflictFound());  // unchecking does not clear it
    EXPECT_TRUE(prompt.asked.empty());

    d.SetChecked(3, true, prompt);  // ticked again: the clash is back
    EXPECT_EQ(Cells(d, 0, 2), (std::vector<C>{C::Red, C::Red}));
}

TEST_F(StatusWordClash, LowByteRegistersTakeOneBytePerValue) {
    project.m_Config[1].m_command[0].m_strByteSwap = "Low Byte";
    ConflictDetection d(project);
    EXPECT_EQ(Cells(d, 0, 2), (std::vector<C>{C::Red, C::Green}));
}

TEST(ConflictDetection, NoClashLeavesConflictFoundClear) {
    Project project;
    project.m_State.ConflictFound = true;
    AddCommands(project, 2, {MappedCommand("4", "0", "1"), MappedCommand("4", "2", "1")});
    ConflictDetection d(project);
    EXPECT_FALSE(d.ConflictFound());
    EXPECT_EQ(Cells(d, 0, 5), (std::vector<C>{C::Green, C::Green, C::Green, C::Green, C::None}));
}

TEST(ConflictDetection, HighByteCountsOneBytePerRegisterOnlyWithDataFilter) {
    Project project;
    AddCommands(project, 1, {MappedCommand("3", "0", "2", "0", "High Byte")});
    EXPECT_EQ(Cells(ConflictDetection(project), 0, 4),
              (std::vector<C>{C::Green, C::Green, C::Green, C::Green}));
    project.m_State.DataFilterMode = true;
    EXPECT_EQ(Cells(ConflictDetection(project), 0, 4),
              (std::vector<C>{C::Green, C::Green, C::None, C::None}));
}

TEST(ConflictDetection, OverlappingRegisterReadsShowRedAndRecover) {
    Project project;
    AddCommands(project, 1, {MappedCommand("3", "0", "1"), MappedCommand("3", "1", "1")});
    ScriptedPrompt prompt;
    ConflictDetection d(project);
    EXPECT_EQ(Cells(d, 0, 4), (std::vector<C>{C::Green, C::Red, C::Green, C::None}));
    EXPECT_TRUE(d.ConflictFound());
    d.SetChecked(0, false, prompt);
    EXPECT_EQ(Cells(d, 0, 4), (std::vector<C>{C::None, C::Green, C::Green, C::None}));
    EXPECT_TRUE(d.ConflictFound());
}

TEST(ConflictDetection, CoilRunCrossesIntoTheNextByte) {
    Project project;
    AddCommands(project, 1, {MappedCommand("1", "10", "4", "6")});
    ConflictDetection d(project);
    EXPECT_EQ(Bits(d, 0x10),
              (std::vector<C>{C::None, C::None, C::None, C::None, C::None, C::None, C::Green, C::Green}));
    EXPECT_EQ(Bits(d, 0x11),
              (std::vector<C>{C::Green, C::Green, C::None, C::None, C::None, C::None, C::None, C::None}));
    EXPECT_EQ(d.InputCell(1, 1), C::Green);
    EXPECT_EQ(d.InputCell(1, 2), C::Green);
}

TEST(ConflictDetection, ReceiveOnlySubnetTakesNoRoomBeforeTheNextStatusWords) {
    Project project;
    SetSubnet(project, 1, "User Config", "Enable", "Receiving Only Mode ");
    SetSubnet(project, 2, "Custom Protocol", "Enable");
    project.m_Config[1].m_user.m_strMapAddress = "20";
    project.m_Config[1].m_user.m_strMapLength = "3";
    ConflictDetection d(project);
    ASSERT_EQ(d.Items().size(), 2u);
    EXPECT_EQ(d.Items()[0].type, ConflictItemType::ReceiveOnlyBlock);
    EXPECT_EQ(Cells(d, 0, 3), (std::vector<C>{C::Green, C::Green, C::None}));  // subnet 2 from 0
    EXPECT_EQ(Cells(d, 0x1f, 5), (std::vector<C>{C::None, C::Green, C::Green, C::Green, C::None}));
}

TEST(ConflictDetection, WritesFillTheOutputGrid) {
    Project project;
    AddCommands(project, 1,
                {MappedCommand("16", "4000", "1"), MappedCommand("5", "4001", "3", "7"),
                 MappedCommand("6", "4001", "1")});
    ConflictDetection d(project);
    EXPECT_EQ(d.OutputCell(0, 1), C::Blue);
    EXPECT_EQ(d.OutputCell(0, 2), C::Red);  // bit 7 of 0x4001: coil and register
    EXPECT_EQ(d.OutputCell(0, 3), C::Red);
    EXPECT_EQ(Bits(d, 0x4002),
              (std::vector<C>{C::Red, C::Red, C::Blue, C::Blue, C::Blue, C::Blue, C::Blue, C::Blue}));
    EXPECT_EQ(d.OutputCell(0, 4), C::None);
    EXPECT_EQ(d.InputCell(0, 1), C::None);
}

TEST(ConflictDetection, GeneralCommandsMarkTheirRequestAndResponse) {
    Project project;
    project.m_Config[2].m_strProtocol = "User Config";
    AddCommands(project, 2,
                {GeneralCommand(1, {1, 0x4000, 2, 0}, {2, 0x20, 3, 6}),
                 GeneralCommand(2, {1, 0x30, 1, 0}, {0, 0x40, 9, 0}),      // request in the input area
                 GeneralCommand(3, {1, 0x4100, 0, 0}, {3, 0x50, 4, 0})});  // count 0, unknown unit
    AddCommands(project, 1, {MappedCommand("2", "31", "1", "3")});
    ScriptedPrompt prompt;
    ConflictDetection d(project);
    EXPECT_EQ(d.ListTexts(), (std::vector<std::string>{"02 Read Input Status", "General Command1",
                                                       "General Command2", "General Command3"}));
    EXPECT_EQ(Cells(d, 0x4000, 3), (std::vector<C>{C::Blue, C::Blue, C::None}));
    EXPECT_EQ(Bits(d, 0x20),
              (std::vector<C>{C::None, C::None, C::None, C::None, C::None, C::None, C::Green, C::Green}));
    EXPECT_EQ(Bits(d, 0x21)[0], C::Green);
    EXPECT_EQ(d.InputCell(3, 1), C::Yellow);  // byte 0x30
    EXPECT_EQ(d.InputCell(4, 1), C::None);    // response without a data unit
    EXPECT_EQ(d.InputCell(5, 1), C::None);
    EXPECT_EQ(d.OutputCell(16, 1), C::None);  // 0x4100, count 0
    EXPECT_FALSE(d.ConflictFound());

    // The request byte 0x30 is also read as input bit 3 of 0x31 - no clash; move it onto 0x30.
    project.m_Config[1].m_command[0].m_strMappingAddress = "30";
    ConflictDetection clash(project);
    EXPECT_EQ(Bits(clash, 0x30), (std::vector<C>{C::Yellow, C::Yellow, C::Yellow, C::Red, C::Yellow,
                                                 C::Yellow, C::Yellow, C::Yellow}));
    EXPECT_EQ(clash.InputCell(3, 1), C::Red);
    EXPECT_TRUE(clash.ConflictFound());
    clash.SetChecked(2, false, prompt);  // General Command2
    EXPECT_EQ(clash.InputCell(3, 1), C::Green);
}

TEST(ConflictDetection, CommandWithoutMappingIsNeitherMarkedNorToggled) {
    Project project;
    AddCommands(project, 1, {MappedCommand("3", "", "1"), MappedCommand("3", "4", "")});
    ScriptedPrompt prompt;
    ConflictDetection d(project);
    ASSERT_EQ(d.Items().size(), 2u);
    EXPECT_EQ(d.InputCell(0, 1), C::None);  // no phantom mark at address 0
    EXPECT_TRUE(d.SetChecked(0, false, prompt).empty());
    EXPECT_TRUE(d.SetChecked(1, false, prompt).empty());
    EXPECT_EQ(prompt.Ids(), (std::vector<int>{MappingText::InvalidRowValue, MappingText::InvalidRowValue}));
    EXPECT_FALSE(d.Items()[0].checked);
    d.SetChecked(0, true, prompt);
    EXPECT_EQ(d.InputCell(0, 1), C::None);
}

TEST(ConflictDetection, UnnamedFunctionCodesAreNotListedAndKeepThePairing) {
    Project project;
    AddCommands(project, 1,
                {MappedCommand("3", "0", "1"), MappedCommand("51", "0", "1"), MappedCommand("7", "0", "1"),
                 MappedCommand("100", "0", "1"), MappedCommand("4", "10", "1")});
    ScriptedPrompt prompt;
    ConflictDetection d(project);
    ASSERT_EQ(d.Items().size(), 2u);
    EXPECT_EQ(d.Items()[1].command, 4);
    EXPECT_EQ(d.InputCell(0, 1), C::Green);  // "51" is no status block, "7" marks nothing
    d.SetChecked(1, false, prompt);
    EXPECT_EQ(d.InputCell(1, 1), C::None);  // entry 1 is the command at "10"
}

TEST(ConflictDetection, TwoSubnetModelIgnoresSlotThree) {
    Project project;
    project.m_State.GatewayModel = kModelTwoSubnets;
    SetSubnet(project, 3, "Modbus Slave", "Enable");
    AddCommands(project, 3, {MappedCommand("3", "0", "1")});
    AddCommands(project, 2, {MappedCommand("3", "8", "1")});
    ConflictDetection d(project);
    ASSERT_EQ(d.Items().size(), 1u);
    EXPECT_EQ(d.Items()[0].subnet, 2);
}

TEST(ConflictDetection, MarksOutsideTheMapsAreNotDrawn) {
    Project project;
    SetSubnet(project, 3, "User Config", "Disable", "Receiving Only Mode ");
    project.m_Config[3].m_user.m_strMapAddress = "3ffe";
    project.m_Config[3].m_user.m_strMapLength = "16384";
    AddCommands(project, 1,
                {MappedCommand("3", "4000", "1"),                       // input read beyond the input map
                 MappedCommand("1", "0", "2", "-1"),                    // bit -1 is dropped, bit 0 stays
                 MappedCommand("16", "7fff", "2"),                      // last output byte only
                 MappedCommand("3", "100", "99999999999999999999999"),  // saturates, ends at the map's end
                 MappedCommand("5", "-8000000000000000", "3", "9"),     // far below the map
                 MappedCommand("15", "fffffffffffffffff", "-4")});      // negative count
    ConflictDetection d(project);
    EXPECT_EQ(Bits(d, 0)[0], C::Green);
    EXPECT_EQ(Bits(d, 0)[1], C::None);
    EXPECT_EQ(d.OutputCell(1023, 16), C::Blue);
    EXPECT_EQ(d.InputCell(1023, 16), C::Red);  // the long read and the receive-only block
    EXPECT_EQ(d.InputCell(0x10, 1), C::Green);
    EXPECT_EQ(d.Map().Count(MapSide::Input, kInputMapBytes, 0), 0);
}

TEST(ConflictColours, PopupBitPrecedence) {
    struct Case {
        int in, out;
        C input, output;
    };
    const std::vector<Case> cases = {
        {0, 0, C::None, C::None}, {1, 0, C::Green, C::None}, {0, 1, C::Yellow, C::Blue},
        {1, 1, C::Red, C::Blue},  {2, 0, C::Red, C::None},   {0, 2, C::Red, C::Red},
        {2, 1, C::Red, C::Blue},
    };
    for (const Case& c : cases) {
        ConflictMap map;
        for (int i = 0; i < c.in; ++i) map.MarkBits(MapSide::Input, 0x10, 3, 1, +1);
        for (int i = 0; i < c.out; ++i) map.MarkBits(MapSide::Output, 0x10, 3, 1, +1);
        for (int i = 0; i < c.out; ++i) map.MarkBits(MapSide::Output, 0x4010, 3, 1, +1);
        EXPECT_EQ(InputBitColour(map, 0x10, 3), c.input) << c.in << "/" << c.out;
        EXPECT_EQ(OutputBitColour(map, 0x4010, 3), c.output) << c.in << "/" << c.out;
        EXPECT_EQ(InputBitColour(map, 0x10, 2), C::None);
    }
    EXPECT_EQ(ToRgb(C::Green), (Rgb{0, 255, 0}));
    EXPECT_EQ(ToRgb(C::Blue), (Rgb{0, 0, 255}));
    EXPECT_EQ(ToRgb(C::Red), (Rgb{255, 0, 0}));
    EXPECT_EQ(ToRgb(C::Yellow), (Rgb{255, 255, 0}));
}

TEST(ConflictColours, ByteTakesItsStrongestBit) {
    ConflictMap map;
    map.MarkBits(MapSide::Input, 5, 0, 1, +1);
    EXPECT_EQ(InputCellColour(map, 5), C::Green);
    map.MarkBits(MapSide::Output, 5, 7, 1, +1);
    EXPECT_EQ(InputCellColour(map, 5), C::Yellow);
    map.MarkBits(MapSide::Input, 5, 0, 1, +1);
    EXPECT_EQ(InputCellColour(map, 5), C::Red);
    map.MarkBits(MapSide::Input, 5, 0, 1, -1);
    map.MarkBits(MapSide::Output, 5, 7, 1, -1);
    EXPECT_EQ(InputCellColour(map, 5), C::Green);
}

TEST(ConflictDetection, RowLabels) {
    EXPECT_EQ(ConflictRowLabel(0, false), "0000");
    EXPECT_EQ(ConflictRowLabel(1023, false), "3ff0");
    EXPECT_EQ(ConflictRowLabel(0, true), "4000");
    EXPECT_EQ(ConflictRowLabel(1023, true), "7ff0");
}

}  // namespace
