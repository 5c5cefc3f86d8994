/*
 * Checks FillProfinetWorkbook, which writes a project's commands, subnets, Ethernet settings and
 * modules into five sheets of a workbook grid. The fixture holds a sample project that each test
 * edits before Fill seeds a fresh grid from a marked template and fills it. A cell reading "t" was
 * left alone, and a heading reading "h" plus a number kept its template text. Modbus commands go
 * to the Master Command sheet and User Config commands go to the General Command sheet. There,
 * PutSide writes raw request and response frame bytes that the sheet turns into hex columns, and
 * the last test checks that stored project text reaches its cell as UTF-8.
 */
#include <gtest/gtest.h>

#include "ExportFixture.h"
#include "WorkbookNames.h"
#include "export/ProfinetSheets.h"
#include "model/UserFrameRecord.h"
#include "support/SampleProjects.h"
#include "support/ScopedCodePage.h"

namespace {

// Builds the expected range for a row the export must leave untouched, such as 14 copies of t for
// a Master Command row.
std::vector<std::string> Repeat(const std::string& text, int n) {
    return std::vector<std::string>(static_cast<std::size_t>(n), text);
}

class ProfinetSheetsTest : public testing::Test {
protected:
    // Seeds a new grid on each call, so a test can change the project and call Fill again, as the
    // module test does.
    SheetGrid Fill() {
        SheetGrid book = SeedFrom(MarkedTemplate({kMaster, kGeneral, kSubnet, kEthernet, kModule}));
        FillProfinetWorkbook(project, book);
        return book;
    }
    // Clears every slot's command count so that only the commands a test adds afterwards show up
    // on the command sheets.
    void NoCommands() {
        for (CONFIG& c : project.m_Config) c.m_nCommandCount = 0;
    }

    // gtest builds a new fixture for each test, so every test starts from an unchanged sample
    // example.
    Project project = sample::Example();
};

// With no commands, rows 2 to 5 of both command sheets keep the template, while the Ethernet and
// Subnet sheets are still filled.
TEST_F(ProfinetSheetsTest, ProjectWithoutCommandsKeepsTheCommandSheetsOfTheTemplate) {
    NoCommands();
    const SheetGrid book = Fill();
    for (int row = 2; row <= 5; ++row) {
        EXPECT_EQ(RowOf(book, kMaster, row, 1, 14), Repeat("t", 14)) << row;
        EXPECT_EQ(RowOf(book, kGeneral, row, 1, 24), Repeat("t", 24)) << row;
    }
    // Headings are written over columns 1 to 9; column 10 lies past them and keeps h10.
    EXPECT_EQ(RowOf(book, kEthernet, 1, 1, 10),
              Texts({"Protocols Mode", "Assign IP Mode", "IP Address", "Subnet Mask", "Default Gateway",
                     "DNS1", "DNS2", "Number of Input Bytes", "Number of Output Bytes", "h10"}));
    EXPECT_EQ(RowOf(book, kEthernet, 2, 1, 10),
              Texts({"PROFINET", "Manually Assign", "192.168.0.10", "255.255.255.0", "192.168.0.10",
                     "0.0.0.0", "0.0.0.0", "256", "256", "t"}));
    EXPECT_EQ(RowOf(book, kEthernet, 3, 1, 1), Texts({"t"}));
    EXPECT_EQ(RowOf(book, kSubnet, 1, 1, 1), Texts({"Subnet"}));
    // Subnet rows are numbered by slot from 1, so slot 0 gets no row; the example's three slots
    // fill rows 2 to 4 and row 5 keeps the template.
    for (int slot = 1; slot <= 3; ++slot)
        EXPECT_EQ(RowOf(book, kSubnet, slot + 1, 1, 2),
                  Texts({std::to_string(slot).c_str(), "Modbus Master"}));
    EXPECT_EQ(RowOf(book, kSubnet, 5, 1, 2), Texts({"t", "t"}));
}

// Slot 1 becomes User Config, so its commands move to the General Command sheet and slot 2's start
// at Master row 2 with no hole; slot 3 runs Modbus Slave, yet its commands still follow on the
// Master sheet from row 4, and row 6 after them stays untouched.
TEST_F(ProfinetSheetsTest, CommandsGoToTheSheetOfTheirSubnetsProtocolWithoutGaps) {
    MakeUserConfigSubnet(project, 1);
    project.m_Config[3].m_strProtocol = "Modbus Slave";
    project.m_Config[2].m_command[0].m_strIndexValue = "s2c0";
    project.m_Config[2].m_command[1].m_strIndexValue = "s2c1";
    project.m_Config[3].m_command[0].m_strIndexValue = "s3c0";
    project.m_Config[1].m_command[1].m_strIndexValue = "s1c1";
    const SheetGrid book = Fill();

    EXPECT_EQ(RowOf(book, kMaster, 2, 1, 1)[0], "2");
    EXPECT_EQ(RowOf(book, kMaster, 2, 14, 14)[0], "s2c0");
    EXPECT_EQ(RowOf(book, kMaster, 3, 14, 14)[0], "s2c1");
    EXPECT_EQ(RowOf(book, kMaster, 4, 1, 1)[0], "3");
    EXPECT_EQ(RowOf(book, kMaster, 4, 14, 14)[0], "s3c0");
    EXPECT_EQ(RowOf(book, kMaster, 6, 1, 14), Repeat("t", 14));

    // General rows 2 and 3 differ only in column 3, 1 and 2, the command's position within slot 1;
    // row 4 stays untouched after slot 1's two commands.
    EXPECT_EQ(RowOf(book, kGeneral, 2, 1, 3), Texts({"1", "1", "1"}));
    EXPECT_EQ(RowOf(book, kGeneral, 3, 1, 3), Texts({"1", "1", "2"}));
    EXPECT_EQ(RowOf(book, kGeneral, 3, 24, 24)[0], "s1c1");
    EXPECT_EQ(RowOf(book, kGeneral, 4, 1, 24), Repeat("t", 24));
}

// Only some columns turn "-1" into an empty cell: in the second row, columns 2, 4, 5, 6 and 8
// become empty while columns 3 and 7 keep "-1", and a "-1" address gets no H where "0010" becomes
// "0010H".
TEST_F(ProfinetSheetsTest, ModbusCommandRowsWriteNotFilledAsEmptyOnlyWhereMarked) {
    NoCommands();
    CONFIG& subnet = project.m_Config[1];
    subnet.m_nCommandCount = 2;
    subnet.m_command[0] = {"7",       "3",       "-1",    "10",        "0010", "", "20",
                           "No Swap", "No Swap", "CRC",   "Fast Scan", 1,      {}, "Disable",
                           "1",       "",        "Clear", "",          "",     ""};
    subnet.m_command[1] = {"-1",        "-1", "5", "-1",     "-1", "-1", "-1",   "High Byte", "", "LRC",
                           "Slow Scan", 1,    {},  "Enable", "2",  "",   "Hold", "",          "", ""};
    const SheetGrid book = Fill();
    // The eighth and ninth fields both read No Swap here; the second row, with High Byte and an
    // empty ninth field, shows that column 9 takes the eighth.
    EXPECT_EQ(RowOf(book, kMaster, 2, 1, 15), Texts({"1", "7", "3", "", "10", "0010H", "", "20", "No Swap",
                                                     "CRC", "Fast Scan", "Disable", "Clear", "1", "t"}));
    // Columns 10 to 14 take fields 10, 11, 14, 17 and 15 counting from one, so the sheet order
    // differs from the record order.
    EXPECT_EQ(RowOf(book, kMaster, 3, 1, 15), Texts({"1", "", "-1", "5", "", "", "-1", "", "High Byte", "LRC",
                                                     "Slow Scan", "Enable", "Hold", "2", "t"}));
}

// A frame side: header, map address, data unit, count, bit offset, constant, check, tail.
struct FrameSide {
    // Bytes copied after the header-length byte; an empty header leaves the sheet's header cell as
    // the template has it.
    std::vector<std::uint8_t> header;
    // Written high byte first and shown as four lower-case hex digits, 0x4010 giving 4010; 0
    // leaves the map cell untouched.
    std::uint16_t map = 0;
    // 1 sends the count to the byte-count column, while 2 and any other nonzero value send it to
    // the bit-count column along with the bit offset; 0 writes neither.
    std::uint8_t unit = 0;
    // Also written high byte first, and shown as four lower-case hex digits, 12 giving 000c.
    std::uint16_t count = 0;
    std::uint8_t bitOffset = 0;
    std::vector<std::uint8_t> constant;
    // 0 clears the check cell, 1 to 3 give CRC Check, LRC Check and Sum Check, and 4 or more leave
    // the cell as the template has it.
    std::uint8_t check = 0;
    std::vector<std::uint8_t> tail;
    // Left at 0xFF unless a case forces a length past the field, such as 12 for eight header
    // bytes.
    std::uint8_t headerLength = 0xFF;  // 0xFF: the header's size
    std::uint8_t tailLength = 0xFF;
};

// Writes one side of a user frame starting at offset side, using the UserFrame field offsets, so
// the request and response halves can be filled from one FrameSide; the header and tail lengths
// come from the vectors unless forced.
void PutSide(FrameBytes& frame, int side, const FrameSide& s) {
    namespace F = UserFrame;
    frame[side + F::HeaderLength] =
        s.headerLength == 0xFF ? static_cast<std::uint8_t>(s.header.size()) : s.headerLength;
    for (std::size_t i = 0; i < s.header.size(); ++i) frame[side + F::Header + i] = s.header[i];
    frame[side + F::MapAddress] = static_cast<std::uint8_t>(s.map >> 8);
    frame[side + F::MapAddress + 1] = static_cast<std::uint8_t>(s.map);
    frame[side + F::DataUnit] = s.unit;
    frame[side + F::DataCount] = static_cast<std::uint8_t>(s.count >> 8);
    frame[side + F::DataCount + 1] = static_cast<std::uint8_t>(s.count);
    frame[side + F::BitOffset] = s.bitOffset;
    frame[side + F::ConstantLength] = static_cast<std::uint8_t>(s.constant.size());
    for (std::size_t i = 0; i < s.constant.size(); ++i) frame[side + F::Constant + i] = s.constant[i];
    frame[side + F::Check] = s.check;
    frame[side + F::TailLength] =
        s.tailLength == 0xFF ? static_cast<std::uint8_t>(s.tail.size()) : s.tailLength;
    for (std::size_t i = 0; i < s.tail.size(); ++i) frame[side + F::Tail + i] = s.tail[i];
}

// Each case writes the same side into request and response, so one list of eight expected columns
// checks columns 4 to 11 and 12 to 19; bytes print as lower-case hex, each followed by a space,
// and a forced length of 12 over eight header bytes or 15 over three tail bytes prints only the
// bytes stored.
TEST_F(ProfinetSheetsTest, GeneralCommandFrameColumnsFollowLengthsUnitsAndChecks) {
    struct Case {
        const char* what;
        FrameSide side;
        std::vector<std::string> columns;  // the side's eight columns
    } cases[] = {
        {"nothing set: check 0 clears its cell", {}, Texts({"t", "t", "t", "t", "t", "t", "", "t"})},
        {"header 01 03, unit 1 (bytes), CRC",
         {{0x01, 0x03}, 0x4010, 1, 0x0102, 5, {}, 1, {}},
         Texts({"01 03 ", "4010", "0102", "t", "t", "t", "CRC Check", "t"})},
        {"unit 2 (bits), constant, LRC, tail",
         {{}, 0x0020, 2, 12, 3, {0x0A, 0xFF}, 2, {0x0D, 0x0A}},
         Texts({"t", "0020", "t", "000c", "0003", "0a ff ", "LRC Check", "0d 0a "})},
        {"another unit counts as bits; sum check",
         {{}, 0x43ff, 7, 1, 7, {}, 3, {}},
         Texts({"t", "43ff", "t", "0001", "0007", "t", "Sum Check", "t"})},
        {"check 4 and above leave the template's cell",
         {{}, 0, 0, 0, 0, {}, 4, {}},
         Texts({"t", "t", "t", "t", "t", "t", "t", "t"})},
        {"lengths past a field stop at its end",
         {{1, 2, 3, 4, 5, 6, 7, 8}, 0, 0, 0, 0, {}, 0xFF, {0xAA, 0xBB, 0xCC}, 12, 15},
         Texts({"01 02 03 04 05 06 07 08 ", "t", "t", "t", "t", "t", "t", "aa bb cc "})},
    };
    for (const Case& c : cases) {
        // The project lives across the loop, so each case first clears all commands and rebuilds
        // slot 2 with a single command.
        NoCommands();
        MakeUserConfigSubnet(project, 2);
        CONFIG& subnet = project.m_Config[2];
        subnet.m_nCommandCount = 1;
        INSTRUCTION& command = subnet.m_command[0];
        // Resets the whole record, so frame bytes of an earlier case, such as its eight-byte
        // header, cannot show through a shorter one.
        command = INSTRUCTION{};
        command.m_strSlaveAddress = "-1";
        // Written to column 3 as 5, while the slave address "-1" stays "-1" in column 2 of this
        // sheet.
        command.m_strFunctionCode = "105";
        command.m_strFastOutput = "Enable";
        command.m_strByteSwap = "Double-byte Swap";
        command.m_strRespByteSwap = "No Swap";
        command.m_strTimeoutAction = "Hold";
        command.m_strIndexValue = "1";
        PutSide(command.m_byFrame, UserFrame::Request, c.side);
        PutSide(command.m_byFrame, UserFrame::Response, c.side);
        const SheetGrid book = Fill();

        EXPECT_EQ(RowOf(book, kGeneral, 2, 1, 3), Texts({"2", "-1", "5"})) << c.what;
        EXPECT_EQ(RowOf(book, kGeneral, 2, 4, 11), c.columns) << c.what << " (request)";
        EXPECT_EQ(RowOf(book, kGeneral, 2, 12, 19), c.columns) << c.what << " (response)";
        EXPECT_EQ(RowOf(book, kGeneral, 2, 20, 24),
                  Texts({"Enable", "Double-byte Swap", "No Swap", "Hold", "1"}))
            << c.what;
    }
}

// A Modbus Master fills columns 3 to 6, 8 to 13, 17 and 21 to 23, turning each "-1" into an empty
// cell, and writes the demotion headings in row 1; a Modbus Slave fills 3 to 8 and puts its next
// two fields in 17 and 18; Custom Protocol fills 3 to 6 and puts its fifth and sixth fields in 17
// and 18.
TEST_F(ProfinetSheetsTest, SubnetRowsTakeTheColumnsOfTheirProtocol) {
    project.m_Config[1].m_master = {"9600",         "7",  "Odd", "2",  "ASCII",  "-1", "-1",
                                    "Pulse Output", "-1", "-1",  "-1", "Enable", "5",  "2000"};
    project.m_Config[2].m_strProtocol = "Modbus Slave";
    project.m_Config[2].m_slave = {"4800", "8", "Even", "1", "12", "RTU", "-1", "-1", "", "", ""};
    project.m_Config[3].m_strProtocol = "Custom Protocol";
    project.m_Config[3].m_custom = {"1200", "8", "Mark", "1", "Enable", "Four-byte Register Swap",
                                    "",     "",  ""};
    const SheetGrid book = Fill();
    const char* t = "t";
    EXPECT_EQ(RowOf(book, kSubnet, 2, 1, 24), Texts({"1",
                                                     "Modbus Master",
                                                     "9600",
                                                     "7",
                                                     "Odd",
                                                     "2",
                                                     t,
                                                     "ASCII",
                                                     "",
                                                     "",
                                                     "Pulse Output",
                                                     "",
                                                     "",
                                                     t,
                                                     t,
                                                     t,
                                                     "",
                                                     t,
                                                     t,
                                                     t,
                                                     "Enable",
                                                     "5",
                                                     "2000",
                                                     t}));
    EXPECT_EQ(RowOf(book, kSubnet, 3, 1, 24), Texts({"2",    "Modbus Slave",
                                                     "4800", "8",
                                                     "Even", "1",
                                                     "12",   "RTU",
                                                     t,      t,
                                                     t,      t,
                                                     t,      t,
                                                     t,      t,
                                                     "",     "",
                                                     t,      t,
                                                     t,      t,
                                                     t,      t}));
    EXPECT_EQ(
        RowOf(book, kSubnet, 4, 1, 24),
        Texts({"3",      "Custom Protocol",         "1200", "8", "Mark", "1", t, t, t, t, t, t, t, t, t, t,
               "Enable", "Four-byte Register Swap", t,      t,   t,      t,   t, t}));
    EXPECT_EQ(RowOf(book, kSubnet, 1, 20, 24),
              Texts({"h20", "Auto Demotion", "Auto Demotion Times", "Auto Demotion Time", "h24"}));
}

// A Poll Mode slot, not set to that mode here, fills columns 8 to 11, 14 and 17, while Receiving
// Only Mode fills 14 to 16, 19 and 20; a protocol the export does not know gets only its slot
// number and name.
TEST_F(ProfinetSheetsTest, UserConfigSubnetRowsFollowTheCommunicationMode) {
    MakeUserConfigSubnet(project, 1);
    MakeUserConfigSubnet(project, 2);
    project.m_Config[3].m_strProtocol = "Unknown Protocol";
    USERPARAM& poll = project.m_Config[1].m_user;
    poll.m_strTransMode = "-1";
    poll.m_strRespTimeout = "500";
    poll.m_strOutputMode = "Cycle";
    poll.m_strStatusWord = "Enable";
    USERPARAM& receive = project.m_Config[2].m_user;
    receive.m_strCommMode = "Receiving Only Mode ";
    receive.m_strCharInterval = "-1";
    receive.m_strCheckMode = "CRC Check";
    receive.m_strMapAddress = "100";
    receive.m_strMapLength = "64";
    const SheetGrid book = Fill();
    const char* t = "t";
    EXPECT_EQ(RowOf(book, kSubnet, 2, 1, 24),
              Texts({"1", "User Config", "19200", "8", "None",   "1", t, "", "500", "0", "Cycle", t,
                     t,   "Poll Mode",   t,       t,   "Enable", t,   t, t,  t,     t,   t,       t}));
    EXPECT_EQ(
        RowOf(book, kSubnet, 3, 1, 24),
        Texts({"2", "User Config",          "19200", "8",         "None", "1", t,     t,    t, t, t, t,
               t,   "Receiving Only Mode ", "",      "CRC Check", t,      t,   "100", "64", t, t, t, t}));
    EXPECT_EQ(
        RowOf(book, kSubnet, 4, 1, 24),
        Texts({"3", "Unknown Protocol", t, t, t, t, t, t, t, t, t, t, t, t, t, t, t, t, t, t, t, t, t, t}));
    // No Modbus Master subnet: the demotion headings stay as the template has them.
    EXPECT_EQ(RowOf(book, kSubnet, 1, 21, 23), Texts({"h21", "h22", "h23"}));
}

// The two-subnet model stops after slot 2: slot 3's Modbus Master settings and its command appear
// on neither the Subnet sheet nor the Master sheet.
TEST_F(ProfinetSheetsTest, TwoSubnetModelStopsAfterSlotTwo) {
    project = sample::Example(kModelTwoSubnets, 2);
    project.m_Config[3].m_strProtocol = "Modbus Master";
    project.m_Config[3].m_nCommandCount = 1;
    const SheetGrid book = Fill();
    EXPECT_EQ(RowOf(book, kSubnet, 3, 1, 2), Texts({"2", "Modbus Master"}));
    EXPECT_EQ(RowOf(book, kSubnet, 4, 1, 2), Texts({"t", "t"}));
    EXPECT_EQ(RowOf(book, kMaster, 5, 1, 1), Texts({"2"}));
    EXPECT_EQ(RowOf(book, kMaster, 6, 1, 14), Repeat("t", 14));
}

// Input and output addresses both start at 256, and each module takes the next free address of its
// kind: inputs run 256, 256 plus 128 is 384, and 384 plus 16 is 400, while outputs run 256, 256
// plus 16 is 272, and 272 plus 8 is 280.
TEST_F(ProfinetSheetsTest, ModuleRowsByKindWithTheirOwnBlocks) {
    project.m_Modules.Clear();
    project.m_Modules.Add(ModuleInput, 128);
    project.m_Modules.Add(ModuleInputOutput, 16);
    project.m_Modules.Add(ModuleOutput, 8);
    project.m_Modules.Add(ModuleInputOutput, 4);
    const SheetGrid book = Fill();
    EXPECT_EQ(RowOf(book, kModule, 2, 1, 5), Texts({"1", "input-128byte", "256", "t", "t"}));
    EXPECT_EQ(RowOf(book, kModule, 3, 1, 5), Texts({"2", "input+output-16byte", "384", "256", "t"}));
    EXPECT_EQ(RowOf(book, kModule, 4, 1, 5), Texts({"3", "output-8byte", "t", "272", "t"}));
    EXPECT_EQ(RowOf(book, kModule, 5, 1, 5), Texts({"4", "input+output-4byte", "400", "280", "t"}));
    EXPECT_EQ(RowOf(book, kModule, 1, 1, 4), Texts({"h1", "h2", "h3", "h4"}));
}

// With both byte totals at 0, no module row is written; with the output total " 8", leading space
// and all, the output module gets row 3 with number 2 and start 256, while row 2 keeps the
// template once RowKind[1] is ModuleNone.
TEST_F(ProfinetSheetsTest, ModuleSheetNeedsByteTotalsAndKeepsRowsOfNoKind) {
    project.m_Modules.Clear();
    project.m_Modules.Add(ModuleInput, 128);
    project.m_Modules.Add(ModuleOutput, 8);
    project.m_FieldBus.m_strInputBytes = "0";
    project.m_FieldBus.m_strOutputBytes = "0";
    EXPECT_EQ(RowOf(Fill(), kModule, 2, 1, 4), Repeat("t", 4));

    project.m_FieldBus.m_strOutputBytes = " 8";
    project.m_Modules.RowKind[1] = ModuleNone;
    const SheetGrid book = Fill();
    EXPECT_EQ(RowOf(book, kModule, 2, 1, 4), Repeat("t", 4));
    EXPECT_EQ(RowOf(book, kModule, 3, 1, 4), Texts({"2", "output-8byte", "t", "256"}));
}

// Project texts are read in the code page of project texts.
TEST_F(ProfinetSheetsTest, ProjectTextsBecomeUtf8) {
    // Only the Ethernet IP-mode cell is checked, so commands are cleared; each case stores bytes
    // in one code page and expects the cell to hold the same text as UTF-8.
    NoCommands();
    struct Case {
        int page;
        std::string stored;
        std::string cell;
    } cases[] = {
        {1252, "Manual \xE9\x80", "Manual \xC3\xA9\xE2\x82\xAC"},
        {936, kGbkNodeName, kChineseNodeName},
        {1253, "\xCA\xFC\xEC\xE2\xEF\xF2", "\xCE\x9A\xCF\x8C\xCE\xBC\xCE\xB2\xCE\xBF\xCF\x82"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.page);
        // Sets the code page that the export reads project texts in for this case.
        ScopedCodePage page(c.page);
        project.m_FieldBus.m_strIpMode = c.stored;
        EXPECT_EQ(RowOf(Fill(), kEthernet, 2, 2, 2)[0], c.cell);
    }
}

}  // namespace
