/*
 * Checks the workbook fill for the families other than bus type 2: the KQ workbook used for bus
 * types 0, 1 and 4, the bus-type-3 workbook, and the plan that picks a template and its sheets.
 * Each test edits a project built by OtherFamily, then fills a fresh grid seeded from a marked
 * template with FillKq or FillBus3. It compares cell ranges read with RowOf against expected
 * texts. A cell reading kT was left as the template had it, while an empty text means the export
 * wrote an empty cell, often from a "-1" value.
 */
#include <gtest/gtest.h>

#include "ExportFixture.h"
#include "WorkbookNames.h"
#include "export/OtherBusSheets.h"
#include "export/WorkbookPlan.h"
#include "support/SampleProjects.h"

namespace {

// What the fixture's template holds in a cell the export leaves alone.
const char* const kT = "t";

// A project of another family: the example's subnets, slot 0 a Modbus Master with commands.
Project OtherFamily(int busType) {
    // Starts from the sample example, so slots 1 to 3 keep the example's subnets and commands;
    // only slot 0 and the field bus are changed below.
    Project p = sample::Example();
    p.m_State.BusType = busType;
    // This "-1" becomes an empty cell in the DeviceNet row and the rotary-switch text in the
    // bus-type-3 Field Bus row.
    p.m_FieldBus.m_strDeviceNetAddress = "-1";
    p.m_FieldBus.m_strInputBytes = "32";
    p.m_FieldBus.m_strOutputBytes = "16";
    CONFIG& first = p.m_Config[0];
    // Node 9 shows up in column 2 of each of slot 0's command rows.
    sample::AddNode(first, "9");
    // The fourth argument comes out with an H appended, "0010" giving "0010H", while the "-1" of
    // the next command gives an empty cell; index value a lands in column 14.
    sample::AddCommand(first, 1, "1", "0010").m_strIndexValue = "a";
    sample::AddCommand(first, 1, "5", "-1").m_strIndexValue = "b";
    // Only a User Config slot 0 has this written, into column 6 of the bus-type-3 Field Bus row;
    // the Modbus protocols leave that cell as the template has it.
    first.m_user.m_strValidDataLength = "Enable";
    return p;
}

// Each call builds a new grid, so a test may fill again after changing the project and see only
// the new result.
SheetGrid FillKq(const Project& project) {
    SheetGrid book = SeedFrom(MarkedTemplate({kCommands, kFieldBus, kSubnet, kEthernet, kModule}));
    FillKqWorkbook(project, book);
    return book;
}

// Seeds only Field Bus, Subnet and Command List, the three sheets this fill is checked on.
SheetGrid FillBus3(const Project& project) {
    SheetGrid book = SeedFrom(MarkedTemplate({kFieldBus, kSubnet, kCommands}));
    FillBusType3Workbook(project, book);
    return book;
}

// Slot 0's two commands fill rows 2 and 3, and the example's remaining commands continue the count
// up to 8 in rows 4 to 9; for bus type 0 the column-10 heading stays as the template has it.
TEST(KqWorkbook, CommandListNumbersEveryCommandOfEverySlot) {
    Project project = OtherFamily(0);
    const SheetGrid book = FillKq(project);
    EXPECT_EQ(RowOf(book, kCommands, 2, 1, 15), Texts({"1", "9", "1", "0", "8", "0010H", "", "16", "No Swap",
                                                       "CRC", "Fast Scan", "Disable", "Clear", "a", kT}));
    // The second command's "-1" in column 6 becomes an empty cell, with no H added.
    EXPECT_EQ(RowOf(book, kCommands, 3, 1, 6), Texts({"2", "9", "5", "0", "8", ""}));
    for (int n = 3; n <= 8; ++n)
        EXPECT_EQ(RowOf(book, kCommands, n + 1, 1, 1), Texts({std::to_string(n).c_str()}));
    EXPECT_EQ(RowOf(book, kCommands, 1, 10, 10), Texts({"h10"}));
}

// Slots 0 and 3 are emptied and slots 1 and 2 each get a third command, so numbering runs 1 to 6
// across both slots with no gap; row 8, after the last command, reads empty rather than keeping
// the template.
TEST(KqWorkbook, TwoSlotsOfThreeCommandsAreNumberedOneToSix) {
    Project project = OtherFamily(1);
    project.m_Config[0].m_nCommandCount = 0;
    for (int slot : {1, 2}) sample::AddCommand(project.m_Config[slot], 1, "4", "20");
    project.m_Config[3].m_nCommandCount = 0;
    project.m_Config[1].m_strProtocol = "User Config";  // its commands are listed too
    const SheetGrid book = FillKq(project);
    for (int n = 1; n <= 6; ++n)
        EXPECT_EQ(RowOf(book, kCommands, n + 1, 1, 1), Texts({std::to_string(n).c_str()}));
    EXPECT_EQ(RowOf(book, kCommands, 8, 1, 1), Texts({""}));
}

// Bus type 0 writes DeviceNet with an empty address, 1 writes Profibus and leaves the address
// cell, and 4 leaves the whole row but renames the column-10 heading of the command list to
// Subnet; none of them touches the Ethernet sheet.
TEST(KqWorkbook, FieldBusRowByBusType) {
    struct Case {
        int busType;
        std::vector<std::string> row;
    } cases[] = {
        {0, Texts({"DeviceNet", "", kT, "32", "16", kT})},
        {1, Texts({"Profibus", kT, kT, "32", "16", kT})},
        {4, Texts({kT, kT, kT, kT, kT, kT})},
    };
    for (const Case& c : cases) {
        const SheetGrid book = FillKq(OtherFamily(c.busType));
        EXPECT_EQ(RowOf(book, kFieldBus, 2, 1, 6), c.row) << c.busType;
        EXPECT_EQ(RowOf(book, kCommands, 1, 10, 10), Texts({c.busType == 4 ? "Subnet" : "h10"})) << c.busType;
        EXPECT_EQ(RowOf(book, kEthernet, 2, 1, 9), std::vector<std::string>(9, kT)) << c.busType;
    }
}

// Only slot 0 gets a Subnet row, laid out by protocol: a Modbus Master fills columns 3 to 13
// except 7, turning each "-1" into an empty cell, a Modbus Slave fills columns 3 to 8, and User
// Config fills columns 3 to 6 with the m_custom values set here.
TEST(KqWorkbook, SubnetRowIsSlotZeroByProtocol) {
    Project project = OtherFamily(4);
    CONFIG& first = project.m_Config[0];
    first.m_master = {"9600",  "8",  "Even", "1",      "RTU",    "-1", "20",
                      "Cycle", "-1", "5",    "Enable", "Enable", "3",  "100"};
    first.m_slave = {"4800", "7", "Odd", "2", "3", "ASCII", "Enable", "No Swap", "", "", ""};
    first.m_custom = {"2400", "8", "None", "1", "Enable", "No Swap", "", "", ""};
    EXPECT_EQ(
        RowOf(FillKq(project), kSubnet, 2, 1, 14),
        Texts({"1", "Modbus Master", "9600", "8", "Even", "1", kT, "RTU", "", "20", "Cycle", "", "5", kT}));
    first.m_strProtocol = "Modbus Slave";
    EXPECT_EQ(RowOf(FillKq(project), kSubnet, 2, 1, 14),
              Texts({"1", "Modbus Slave", "4800", "7", "Odd", "2", "3", "ASCII", kT, kT, kT, kT, kT, kT}));
    first.m_strProtocol = "User Config";
    EXPECT_EQ(RowOf(FillKq(project), kSubnet, 2, 1, 14),
              Texts({"1", "User Config", "2400", "8", "None", "1", kT, kT, kT, kT, kT, kT, kT, kT}));
    // Row 3 stays as the template has it, since no slot after slot 0 is listed.
    EXPECT_EQ(RowOf(FillKq(project), kSubnet, 3, 1, 2), Texts({kT, kT}));
}

// One 128-byte input module gives row 1 with start address 256, the same row the Profinet module
// sheet gets.
TEST(KqWorkbook, ModuleSheetAsForProfinet) {
    Project project = OtherFamily(0);
    project.m_Modules.Clear();
    project.m_Modules.Add(ModuleInput, 128);
    EXPECT_EQ(RowOf(FillKq(project), kModule, 2, 1, 4), Texts({"1", "input-128byte", "256", kT}));
}

// The Field Bus row gets the rotary-switch text for the "-1" address and Adaptive in column 3, the
// Subnet row starts with the protocol instead of a slot number, and command rows put "16" before
// the H-suffixed address; unlike the KQ list, row 4 after the last command keeps the template.
TEST(BusType3Workbook, ModbusMasterFillsFieldBusSubnetAndCommandList) {
    Project project = OtherFamily(3);
    project.m_Config[0].m_master = {"9600",  "8",  "Even", "1",      "RTU",    "-1", "-1",
                                    "Cycle", "-1", "-1",   "Enable", "Enable", "3",  "100"};
    const SheetGrid book = FillBus3(project);
    EXPECT_EQ(RowOf(book, kFieldBus, 2, 1, 7),
              Texts({"Profibus", "Setting through the rotary code switch ", "Adaptive", "32", "16", kT, kT}));
    EXPECT_EQ(RowOf(book, kSubnet, 2, 1, 13), Texts({"Modbus Master", "9600", "8", "Even", "1", "RTU", "", "",
                                                     "Cycle", "", "Enable", kT, kT}));
    EXPECT_EQ(RowOf(book, kCommands, 2, 1, 11),
              Texts({"1", "9", "1", "0", "8", "16", "0010H", "", "No Swap", "Fast Scan", kT}));
    EXPECT_EQ(RowOf(book, kCommands, 3, 1, 7), Texts({"2", "9", "5", "0", "8", "16", ""}));
    EXPECT_EQ(RowOf(book, kCommands, 4, 1, 1), Texts({kT}));
}

// A Modbus Slave fills Subnet columns 1 to 8 and leaves both the valid-data-length cell and the
// whole command sheet untouched.
TEST(BusType3Workbook, ModbusSlaveWritesNoCommandRows) {
    Project project = OtherFamily(3);
    project.m_Config[0].m_strProtocol = "Modbus Slave";
    project.m_Config[0].m_slave = {"4800", "7", "Odd", "2", "3", "ASCII", "Enable", "No Swap", "", "", ""};
    const SheetGrid book = FillBus3(project);
    EXPECT_EQ(RowOf(book, kFieldBus, 2, 6, 6), Texts({kT}));
    EXPECT_EQ(RowOf(book, kSubnet, 2, 1, 9),
              Texts({"Modbus Slave", "4800", "7", "Odd", "2", "3", "ASCII", "Enable", kT}));
    EXPECT_EQ(RowOf(book, kCommands, 2, 1, 10), std::vector<std::string>(10, kT));
}

// The 19200, 10, 111 and 1000 in the Subnet row come from the project, not from the fields set in
// this test.
TEST(BusType3Workbook, UserConfigAddsItsValidDataLength) {
    Project project = OtherFamily(3);
    CONFIG& first = project.m_Config[0];
    first.m_strProtocol = "User Config";
    first.m_user.m_strControlMode = "Number of bytes";
    first.m_user.m_strAutoSend = "Enable";
    first.m_user.m_strValidDataLength = "Disable";
    const SheetGrid book = FillBus3(project);
    EXPECT_EQ(RowOf(book, kFieldBus, 2, 6, 7), Texts({"Disable", kT}));
    EXPECT_EQ(RowOf(book, kSubnet, 2, 1, 13),
              Texts({"User Config", "19200", "8", "None", "1", "Number of bytes", "10", "111", "Enable",
                     "1000", "Disable", "Disable", kT}));
}

// Bus type 2 picks its template by gateway model, types 0, 1 and 4 use KQ with five sheets
// whatever slot 0 runs, and type 3 picks by slot 0's protocol, which must match exactly:
// lower-case modbus master and Custom Protocol give no plan, as do bus types 5 and -1.
TEST(WorkbookPlan, TemplateAndSheetsByFamily) {
    struct Case {
        int busType;
        int model;
        const char* slot0;
        const char* templateName;  // nullptr: no workbook
        std::size_t sheets;
    } cases[] = {
        {2, 0, "", "QR850-XT-3SP", 5},
        {2, 1, "", "QR850-XT-SP", 5},
        {0, 0, "", "KQ", 5},
        {1, 1, "User Config", "KQ", 5},
        {4, 0, "Custom Protocol", "KQ", 5},
        {3, 0, "Modbus Master", "RV-330_Modbus_Master format", 3},
        {3, 0, "Modbus Slave", "RV-330_Modbus_Slave format", 2},
        {3, 0, "User Config", "RV-330_User Config format", 2},
        {3, 0, "Custom Protocol", nullptr, 0},
        {3, 0, "modbus master", nullptr, 0},
        {5, 0, "Modbus Master", nullptr, 0},
        {-1, 0, "Modbus Master", nullptr, 0},
    };
    for (const Case& c : cases) {
        Project project;
        project.m_State.BusType = c.busType;
        project.m_State.GatewayModel = c.model;
        project.m_Config[0].m_strProtocol = c.slot0;
        const auto plan = PlanWorkbook(project);
        // A mismatch ends the test here, before the lookups below could run on an empty plan.
        ASSERT_EQ(plan.has_value(), c.templateName != nullptr) << c.busType << " " << c.slot0;
        if (!plan) continue;
        EXPECT_EQ(plan->templateName, c.templateName);
        EXPECT_EQ(plan->sheetIds.size(), c.sheets) << c.templateName;
    }
}

}  // namespace
