/*
 * Tests ConflictDetection, which turns a project into a list of items and marks each checked
 * item's bits in a ConflictMap with separate input and output sides. Items are status-word blocks
 * and receive-only blocks first, then mapped commands. Bytes below 0x4000 are drawn in the input
 * grid and the rest in the output grid, each as a cell colour per byte and a popup colour per bit.
 * SetChecked unticks or reticks one item, removing or re-adding its marks and recolouring its
 * bytes; it may ask the ScriptedPrompt about invalid rows. The helpers fill slots with commands
 * and read colours back by converting byte addresses into 16-column grid positions.
 */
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

// One side of a general command's frame. The unit decides how count is used: in these tests unit 1
// marks whole bytes, unit 2 marks bits from bitOffset, and units 0 and 3 mark nothing.
struct CommandSide {
    int unit;
    int address;
    int count;
    int bitOffset;
};

// Function code 100+number is what ListTexts shows as "General CommandN". Request and Response are
// base offsets into m_byFrame, and each field offset is added to them. Address and count are
// written as 16-bit words through UserFrameRecord, while unit and bit offset are written as single
// bytes, so values are cut to those widths.
INSTRUCTION GeneralCommand(int number, CommandSide request, CommandSide response) {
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
    // Appends after the slot's existing commands and bumps m_nCommandCount, so list entries keep
    // the vector's order.
    for (auto& c : commands) config.m_command[config.m_nCommandCount++] = c;
}

// Colours of bytes first..first+count-1 of the input grid (output grid from 0x4000).
std::vector<C> Cells(const ConflictDetection& d, int first, int count) {
    std::vector<C> colours;
    for (int a = first; a < first + count; ++a) {
        // Byte a is drawn at row a/16, column a%16+1, with columns 1-based; for example 0x1f is
        // input row 1, column 16.
        if (a < kOutputGridBase)
            colours.push_back(d.InputCell(a / 16, a % 16 + 1));
        else
            colours.push_back(d.OutputCell((a - kOutputGridBase) / 16, a % 16 + 1));
    }
    return colours;
}

std::vector<C> Bits(const ConflictDetection& d, int address) {
    // Uses the same row and column mapping as Cells, but reads bits 0..7 of one byte as the popup
    // shows them.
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
    // Writes the status word into the master, slave, custom and user settings alike, so it takes
    // effect whichever protocol the slot uses; the comm mode is set on the user settings only.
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
        // Subnets 1 and 2 each get a two-byte status block, laid out back to back from byte 0.
        // Subnet 3's status word is off, and its receive-only mapping at hex 0xa is listed as a
        // block instead.
        SetSubnet(project, 1, "Modbus Master", "Enable");
        SetSubnet(project, 2, "Modbus Slave", "Enable");
        SetSubnet(project, 3, "User Config", "Disable", "Receiving Only Mode ");
        // MappedCommand takes function code, hex mapping address and number of data, then an
        // optional bit offset and byte swap.
        AddCommands(project, 1, {MappedCommand("3", "0", "1"), MappedCommand("1", "2", "4", "6")});
        project.m_Config[3].m_user.m_strMapAddress = "a";
        project.m_Config[3].m_user.m_strMapLength = "4";
    }
    Project project;
    ScriptedPrompt prompt;
};

TEST_F(StatusWordClash, ListsBlocksThenCommands) {
    ConflictDetection d(project);
    // Items list the blocks first, then each mapped command with its subnet, its position in the
    // slot and its checked state; Blocks().itemCount counts only the blocks.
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
    // Set again because bytes 0..3 are red on opening.
    EXPECT_TRUE(d.ConflictFound());
    EXPECT_EQ(Bits(d, 2),
              (std::vector<C>{C::Green, C::Green, C::Green, C::Green, C::Green, C::Green, C::Red, C::Red}));

    // Unticking the read removes its marks, leaving bytes 0 and 1 with subnet 1's status word
    // alone while bytes 2 and 3 keep their clash.
    EXPECT_EQ(d.SetChecked(3, false, prompt).size(), 1u);  // the register read
    EXPECT_EQ(Cells(d, 0, 4), (std::vector<C>{C::Green, C::Green, C::Red, C::Red}));
    d.SetChecked(1, false, prompt);  // subnet 2's status words: only the coils remain
    EXPECT_EQ(Cells(d, 0, 4), (std::vector<C>{C::Green, C::Green, C::Green, C::Green}));
    EXPECT_EQ(Bits(d, 2),
              (std::vector<C>{C::None, C::None, C::None, C::None, C::None, C::None, C::Green, C::Green}));
    EXPECT_TRUE(d.ConflictFound());  // unchecking does not clear it
    // Valid items toggle without any prompt.
    EXPECT_TRUE(prompt.asked.empty());

    d.SetChecked(3, true, prompt);  // ticked again: the clash is back
    EXPECT_EQ(Cells(d, 0, 2), (std::vector<C>{C::Red, C::Red}));
}

TEST_F(StatusWordClash, LowByteRegistersTakeOneBytePerValue) {
    // With Low Byte each register takes one byte, so the count-1 read covers byte 0 only. Byte 0
    // is red with the status word, and byte 1 has the status word alone.
    project.m_Config[1].m_command[0].m_strByteSwap = "Low Byte";
    ConflictDetection d(project);
    EXPECT_EQ(Cells(d, 0, 2), (std::vector<C>{C::Red, C::Green}));
}

TEST(ConflictDetection, NoClashLeavesConflictFoundClear) {
    Project project;
    project.m_State.ConflictFound = true;
    // Two input-register reads at 0 and 2, two bytes each, touch without overlapping, and the
    // preset flag is cleared on opening.
    AddCommands(project, 2, {MappedCommand("4", "0", "1"), MappedCommand("4", "2", "1")});
    ConflictDetection d(project);
    EXPECT_FALSE(d.ConflictFound());
    EXPECT_EQ(Cells(d, 0, 5), (std::vector<C>{C::Green, C::Green, C::Green, C::Green, C::None}));
}

TEST(ConflictDetection, HighByteCountsOneBytePerRegisterOnlyWithDataFilter) {
    Project project;
    // Two High Byte registers cover four bytes normally, but only two once DataFilterMode is on.
    AddCommands(project, 1, {MappedCommand("3", "0", "2", "0", "High Byte")});
    EXPECT_EQ(Cells(ConflictDetection(project), 0, 4),
              (std::vector<C>{C::Green, C::Green, C::Green, C::Green}));
    project.m_State.DataFilterMode = true;
    EXPECT_EQ(Cells(ConflictDetection(project), 0, 4),
              (std::vector<C>{C::Green, C::Green, C::None, C::None}));
}

TEST(ConflictDetection, OverlappingRegisterReadsShowRedAndRecover) {
    Project project;
    // The reads at 0 and 1 take bytes 0..1 and 1..2, so only byte 1 is used twice.
    AddCommands(project, 1, {MappedCommand("3", "0", "1"), MappedCommand("3", "1", "1")});
    ScriptedPrompt prompt;
    ConflictDetection d(project);
    EXPECT_EQ(Cells(d, 0, 4), (std::vector<C>{C::Green, C::Red, C::Green, C::None}));
    EXPECT_TRUE(d.ConflictFound());
    // Unticking the first read frees byte 0 and leaves byte 1 to the second.
    d.SetChecked(0, false, prompt);
    EXPECT_EQ(Cells(d, 0, 4), (std::vector<C>{C::None, C::Green, C::Green, C::None}));
    EXPECT_TRUE(d.ConflictFound());
}

TEST(ConflictDetection, CoilRunCrossesIntoTheNextByte) {
    Project project;
    // Four coils at 0x10 from bit 6 cover bits 6 and 7 of 0x10 and bits 0 and 1 of 0x11, drawn at
    // row 1, columns 1 and 2.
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
    // Subnet 1 is receive-only with status words on, yet it gets no status block, so subnet 2's
    // block starts at byte 0.
    SetSubnet(project, 1, "User Config", "Enable", "Receiving Only Mode ");
    SetSubnet(project, 2, "Custom Protocol", "Enable");
    project.m_Config[1].m_user.m_strMapAddress = "20";
    project.m_Config[1].m_user.m_strMapLength = "3";
    ConflictDetection d(project);
    ASSERT_EQ(d.Items().size(), 2u);
    EXPECT_EQ(d.Items()[0].type, ConflictItemType::ReceiveOnlyBlock);
    EXPECT_EQ(Cells(d, 0, 3), (std::vector<C>{C::Green, C::Green, C::None}));  // subnet 2 from 0
    // The receive-only block covers 0x20..0x22: three bytes from hex address 20.
    EXPECT_EQ(Cells(d, 0x1f, 5), (std::vector<C>{C::None, C::Green, C::Green, C::Green, C::None}));
}

TEST(ConflictDetection, WritesFillTheOutputGrid) {
    Project project;
    // A function-16 register at 0x4000 covers 0x4000..0x4001, and a single-register write at
    // 0x4001 covers 0x4001..0x4002. Three coils from bit 7 of 0x4001 run through bit 1 of 0x4002.
    // As a result, byte 0x4001 and bits 0 and 1 of 0x4002 are used twice.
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
    // Command 1's unit-1 request marks two output bytes from 0x4000, and its unit-2 response marks
    // three bits from bit 6 of 0x20. Command 2's request at 0x30 goes into the output map although
    // 0x30 is drawn in the input grid. Command 3 marks nothing.
    AddCommands(project, 2,
                {GeneralCommand(1, {1, 0x4000, 2, 0}, {2, 0x20, 3, 6}),
                 GeneralCommand(2, {1, 0x30, 1, 0}, {0, 0x40, 9, 0}),      // request in the input area
                 GeneralCommand(3, {1, 0x4100, 0, 0}, {3, 0x50, 4, 0})});  // count 0, unknown unit
    // A function-2 read of bit 3 of 0x31 in slot 1 is listed ahead of slot 2's general commands.
    AddCommands(project, 1, {MappedCommand("2", "31", "1", "3")});
    ConflictDetection d(project);
    EXPECT_EQ(d.ListTexts(), (std::vector<std::string>{"02 Read Input Status", "General Command1",
                                                       "General Command2", "General Command3"}));
    EXPECT_EQ(Cells(d, 0x4000, 3), (std::vector<C>{C::Blue, C::Blue, C::None}));
    EXPECT_EQ(Bits(d, 0x20),
              (std::vector<C>{C::None, C::None, C::None, C::None, C::None, C::None, C::Green, C::Green}));
    EXPECT_EQ(Bits(d, 0x21)[0], C::Green);
    const ConflictMap& map = d.Map();
    for (int bit = 0; bit < 8; ++bit) {
        EXPECT_EQ(map.Count(MapSide::Output, 0x30, bit), 1) << bit;  // the request lies in the output map
        EXPECT_EQ(map.Count(MapSide::Input, 0x30, bit), 0) << bit;
        EXPECT_EQ(map.Count(MapSide::Input, 0x40, bit), 0) << bit;  // response without a data unit
        EXPECT_EQ(map.Count(MapSide::Input, 0x50, bit), 0) << bit;
        EXPECT_EQ(map.Count(MapSide::Output, 0x4100, bit), 0) << bit;  // count 0
    }
    // No bit is used twice in either map, so nothing turns red.
    EXPECT_FALSE(d.ConflictFound());
}

TEST(ConflictDetection, CommandWithoutMappingIsNeitherMarkedNorToggled) {
    Project project;
    // One read lacks a mapping address and one lacks a number of data. Both are listed, but
    // neither marks anything.
    AddCommands(project, 1, {MappedCommand("3", "", "1"), MappedCommand("3", "4", "")});
    ScriptedPrompt prompt;
    ConflictDetection d(project);
    ASSERT_EQ(d.Items().size(), 2u);
    EXPECT_EQ(d.InputCell(0, 1), C::None);  // no phantom mark at address 0
    // Unticking either entry returns nothing and asks InvalidRowValue, yet the entry still ends up
    // unchecked.
    EXPECT_TRUE(d.SetChecked(0, false, prompt).empty());
    EXPECT_TRUE(d.SetChecked(1, false, prompt).empty());
    EXPECT_EQ(prompt.Ids(), (std::vector<int>{MappingText::InvalidRowValue, MappingText::InvalidRowValue}));
    EXPECT_FALSE(d.Items()[0].checked);
    // Ticking it again still marks nothing.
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
    // Slot 3 gets status words and a read, both ignored under the two-subnet model, so only slot
    // 2's read is listed.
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
    // The receive-only block starts at 0x3ffe and is far longer than the room left, so it reaches
    // the input map's end.
    project.m_Config[3].m_user.m_strMapAddress = "3ffe";
    project.m_Config[3].m_user.m_strMapLength = "16384";
    AddCommands(project, 1,
                {MappedCommand("3", "4000", "1"),                       // input read beyond the input map
                 MappedCommand("1", "0", "2", "0"),                     // bits 0 and 1 of byte 0
                 MappedCommand("16", "7fff", "2"),                      // last output byte only
                 MappedCommand("3", "100", "99999999999999999999999"),  // saturates, ends at the map's end
                 MappedCommand("5", "-8000000000000000", "3", "9"),     // far below the map
                 MappedCommand("15", "fffffffffffffffff", "-4")});      // negative count
    ConflictDetection d(project);
    // Coils at 0 from bit 0 mark bits 0 and 1 only.
    EXPECT_EQ(Bits(d, 0)[1], C::Green);
    EXPECT_EQ(Bits(d, 0)[2], C::None);
    // Row 1023, column 16 is byte 1023*16+15, i.e. 0x3fff of the input grid and 0x7fff of the
    // output grid, the last cell of each.
    EXPECT_EQ(d.OutputCell(1023, 16), C::Blue);
    EXPECT_EQ(d.InputCell(1023, 16), C::Red);  // the long read and the receive-only block
    // InputCell(0x10, 1) is byte 0x100, where the long read starts.
    EXPECT_EQ(d.InputCell(0x10, 1), C::Green);
    // Nothing is counted just past the input map.
    EXPECT_EQ(d.Map().Count(MapSide::Input, kInputMapBytes, 0), 0);
}

// "-1" is an unfilled bit offset: the command's bits are unknown, so it marks
// nothing (not bit 7 of the byte before its mapping address).
TEST(ConflictDetection, UnfilledBitOffsetMarksNothing) {
    Project project;
    AddCommands(project, 1,
                {MappedCommand("2", "f", "1", "7"), MappedCommand("1", "10", "2", "-1"),
                 MappedCommand("5", "4010", "3", "-1"), MappedCommand("15", "4010", "1", "-3")});
    ScriptedPrompt prompt;
    ConflictDetection d(project);
    // Byte 0xf holds only the function-2 bit 7. The coil read at 0x10 with offset -1 adds nothing,
    // either at 0x10 or at bit 7 of 0xf.
    EXPECT_EQ(Cells(d, 0xf, 2), (std::vector<C>{C::Green, C::None}));
    EXPECT_EQ(Cells(d, 0x400f, 2), (std::vector<C>{C::None, C::None}));
    EXPECT_FALSE(d.ConflictFound());
    // Toggling an entry with an unfilled bit offset returns nothing and, unlike a missing mapping,
    // asks nothing.
    EXPECT_TRUE(d.SetChecked(1, false, prompt).empty());
    EXPECT_TRUE(d.SetChecked(1, true, prompt).empty());
    // The neighbour's single count survives the toggles.
    EXPECT_EQ(d.Map().Count(MapSide::Input, 0xf, 7), 1);
    EXPECT_TRUE(prompt.asked.empty());

    ConflictMap map;
    // Called directly with offset -1, eight bits and +1, MarkBits reports zero bits marked and
    // leaves both neighbours untouched.
    EXPECT_EQ(map.MarkBits(MapSide::Output, 0x4010, -1, 8, +1).count, 0);
    EXPECT_EQ(map.Count(MapSide::Output, 0x400f, 7), 0);
    EXPECT_EQ(map.Count(MapSide::Output, 0x4010, 0), 0);
}

// The dialog's three colour rules. On opening, an input cell is coloured by the
// input map alone and an output cell by the output map. A toggle recolours the
// bytes of its item: an input-area byte by both maps (a bit used twice in either),
// where for a general command's request bytes a bit used once in each map is a
// conflict too and a request byte still in use is yellow; an output-area byte by
// the output map. The popup shows each bit: red when used twice in either map,
// yellow when the output map uses it, green when the input map does (output grid:
// red, blue). ConflictFound is set by every red cell coloured on opening or by a
// toggle, never by the popup, and a toggle never clears it.
TEST(ConflictColours, OpeningToggleAndPopupRules) {
    // Toggles run in table order after opening, each on a list entry of slot 1.
    struct Toggle {
        std::size_t entry;
        bool checked;
    };
    struct Row {
        const char* rule;
        const char* name;
        std::vector<INSTRUCTION> commands;  // slot 1: list entries in this order
        std::vector<Toggle> toggles;
        int address;  // the cell of this byte: input grid below 0x4000, else output grid
        C cell;
        const char* popup;  // the byte's bits 0..7: '.' none, G green, B blue, R red, Y yellow
        bool conflictFound;
    };
    // Read is one holding register covering two bytes from the hex address. Write is one
    // single-register write, also two bytes, which lands in the output map even below 0x4000.
    const auto Read = [](const char* at) { return MappedCommand("3", at, "1"); };
    const auto Write = [](const char* at) { return MappedCommand("6", at, "1"); };
    // The response side is all zero with unit 0, so only the request marks bits: unit 1 marks
    // bytes, unit 2 marks bits from the offset.
    const auto Request = [](int unit, int at, int bitOffset) {
        return GeneralCommand(1, {unit, at, 1, bitOffset}, {0, 0, 0, 0});
    };
    // For example, in "request bytes ticked again over a read", byte 0x30 has input count 1 from
    // the read and output count 1 from the request. These add up to 2, so the toggle paints the
    // cell red. The popup shows yellow, because neither map uses a bit twice but the output map
    // does use it.
    const std::vector<Row> rows = {
        {"opening", "a register read is green", {Read("10")}, {}, 0x10, C::Green, "GGGGGGGG", false},
        {"opening", "reads sharing a byte are red", {Read("0"), Read("1")}, {}, 1, C::Red, "RRRRRRRR", true},
        {"opening",
         "a write over a read: the input map alone decides",
         {Read("10"), Write("10")},
         {},
         0x10,
         C::Green,
         "YYYYYYYY",
         false},
        {"opening",
         "a write below 4000 alone has no colour",
         {Write("10")},
         {},
         0x10,
         C::None,
         "YYYYYYYY",
         false},
        {"opening",
         "two writes below 4000 are not red",
         {Write("10"), Write("10")},
         {},
         0x10,
         C::None,
         "RRRRRRRR",
         false},
        {"opening",
         "request bytes below 4000 have no colour",
         {Request(1, 0x30, 0)},
         {},
         0x30,
         C::None,
         "YYYYYYYY",
         false},
        {"opening",
         "coils from bit 6",
         {MappedCommand("1", "10", "4", "6")},
         {},
         0x10,
         C::Green,
         "......GG",
         false},
        {"opening",
         "a write at 4000 is blue",
         {MappedCommand("16", "4000", "1")},
         {},
         0x4000,
         C::Blue,
         "BBBBBBBB",
         false},
        {"opening",
         "writes sharing an output byte are red",
         {MappedCommand("16", "4000", "1"), Write("4001")},
         {},
         0x4001,
         C::Red,
         "RRRRRRRR",
         true},

        {"toggle",
         "unticking one of two clashing reads",
         {Read("0"), Read("1")},
         {{0, false}},
         1,
         C::Green,
         "GGGGGGGG",
         true},
        {"toggle",
         "the unticked read's own byte",
         {Read("0"), Read("1")},
         {{0, false}},
         0,
         C::None,
         "........",
         true},
        {"toggle",
         "a write ticked again over a read stays green",
         {Read("10"), Write("10")},
         {{1, false}, {1, true}},
         0x10,
         C::Green,
         "YYYYYYYY",
         false},
        {"toggle",
         "the read ticked again under a write",
         {Read("10"), Write("10")},
         {{0, false}, {0, true}},
         0x10,
         C::Green,
         "YYYYYYYY",
         false},
        {"toggle",
         "a lone write below 4000 ticked again has no colour",
         {Write("10")},
         {{0, false}, {0, true}},
         0x10,
         C::None,
         "YYYYYYYY",
         false},
        {"toggle",
         "one of two writes below 4000 unticked",
         {Write("10"), Write("10")},
         {{0, false}},
         0x10,
         C::None,
         "YYYYYYYY",
         false},
        {"toggle",
         "one of two writes below 4000 ticked again is red",
         {Write("10"), Write("10")},
         {{0, false}, {0, true}},
         0x10,
         C::Red,
         "RRRRRRRR",
         true},
        {"toggle",
         "request bytes ticked again are yellow",
         {Request(1, 0x30, 0)},
         {{0, false}, {0, true}},
         0x30,
         C::Yellow,
         "YYYYYYYY",
         false},
        {"toggle",
         "request bytes unticked",
         {Request(1, 0x30, 0)},
         {{0, false}},
         0x30,
         C::None,
         "........",
         false},
        {"toggle",
         "request bytes ticked again over a read: the maps add up to 2",
         {Read("30"), Request(1, 0x30, 0)},
         {{1, false}, {1, true}},
         0x30,
         C::Red,
         "YYYYYYYY",
         true},
        {"toggle",
         "a read ticked again under request bytes",
         {Read("30"), Request(1, 0x30, 0)},
         {{0, false}, {0, true}},
         0x30,
         C::Green,
         "YYYYYYYY",
         false},
        {"toggle",
         "request bit 7 beside input bit 0 is yellow",
         {MappedCommand("2", "30", "1", "0"), Request(2, 0x30, 7)},
         {{1, false}, {1, true}},
         0x30,
         C::Yellow,
         "G......Y",
         false},
        {"toggle",
         "response bytes under a write are input bytes",
         {GeneralCommand(1, {0, 0, 0, 0}, {1, 0x40, 1, 0}), Write("40")},
         {{0, false}, {0, true}},
         0x40,
         C::Green,
         "YYYYYYYY",
         false},
        {"toggle",
         "a request over its own response",
         {GeneralCommand(1, {1, 0x50, 1, 0}, {1, 0x50, 1, 0})},
         {{0, false}, {0, true}},
         0x50,
         C::Red,
         "YYYYYYYY",
         true},
        {"toggle",
         "an output write unticked",
         {MappedCommand("16", "4000", "1"), Write("4001")},
         {{0, false}},
         0x4000,
         C::None,
         "........",
         true},
        {"toggle",
         "the output byte it shared turns blue",
         {MappedCommand("16", "4000", "1"), Write("4001")},
         {{0, false}},
         0x4001,
         C::Blue,
         "BBBBBBBB",
         true},

        {"popup",
         "a coil beside a write bit",
         {MappedCommand("1", "10", "2", "6"), MappedCommand("5", "10", "1", "7")},
         {},
         0x10,
         C::Green,
         "......GY",
         false},
        {"popup",
         "input bits used twice",
         {MappedCommand("1", "10", "2", "6"), MappedCommand("1", "10", "2", "6"),
          MappedCommand("5", "10", "1", "0")},
         {},
         0x10,
         C::Red,
         "Y.....RR",
         true},
        {"popup",
         "output bits",
         {MappedCommand("15", "4000", "2", "3"), MappedCommand("5", "4000", "1", "4")},
         {},
         0x4000,
         C::Red,
         "...BR...",
         true},
        {"popup",
         "an unticked write leaves its bits",
         {Read("10"), Write("10")},
         {{1, false}},
         0x10,
         C::Green,
         "GGGGGGGG",
         false},
    };
    // Maps popup letters to colours; '.' and any other character mean no colour.
    const auto Colour = [](char c) {
        switch (c) {
            case 'G':
                return C::Green;
            case 'B':
                return C::Blue;
            case 'R':
                return C::Red;
            case 'Y':
                return C::Yellow;
            default:
                return C::None;
        }
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(std::string(row.rule) + ": " + row.name);
        Project project;
        project.m_State.ConflictFound = !row.conflictFound;  // the dialog must set or clear it itself
        AddCommands(project, 1, row.commands);
        ScriptedPrompt prompt;
        ConflictDetection d(project);
        for (const Toggle& toggle : row.toggles) d.SetChecked(toggle.entry, toggle.checked, prompt);
        EXPECT_EQ(Cells(d, row.address, 1), std::vector<C>{row.cell});
        std::vector<C> popup;
        for (const char* c = row.popup; *c; ++c) popup.push_back(Colour(*c));
        EXPECT_EQ(Bits(d, row.address), popup);
        EXPECT_EQ(d.ConflictFound(), row.conflictFound);
        // The dialog writes its flag back into the project state.
        EXPECT_EQ(project.m_State.ConflictFound, row.conflictFound);
        EXPECT_TRUE(prompt.asked.empty());
    }
}

TEST(ConflictColours, Rgb) {
    // Each colour is a plain RGB triple with full or empty channels.
    EXPECT_EQ(ToRgb(C::Green), (Rgb{0, 255, 0}));
    EXPECT_EQ(ToRgb(C::Blue), (Rgb{0, 0, 255}));
    EXPECT_EQ(ToRgb(C::Red), (Rgb{255, 0, 0}));
    EXPECT_EQ(ToRgb(C::Yellow), (Rgb{255, 255, 0}));
}

TEST(ConflictDetection, RowLabels) {
    // A row label is the row's first byte address, row*16, as four lowercase hex digits, with
    // output rows adding 0x4000; so row 1023 gives 3ff0 and 7ff0.
    EXPECT_EQ(ConflictRowLabel(0, false), "0000");
    EXPECT_EQ(ConflictRowLabel(1023, false), "3ff0");
    EXPECT_EQ(ConflictRowLabel(0, true), "4000");
    EXPECT_EQ(ConflictRowLabel(1023, true), "7ff0");
}

}  // namespace
