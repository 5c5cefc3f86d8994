/*
 * Tests the property grid pages that the editor shows for a project item. BuildPage turns a root,
 * subnet, node or command item into a GridPage of numbered rows, each with a label, a value and a
 * grey (read-only) flag. SelectItem returns the same kind of page but also updates an EditorState:
 * current subnet, node and command, the add/delete enabling flags, pulse output and the field-bus
 * flag. Each test starts from sample::Example(), edits a few model fields and compares rows
 * through the helpers below. The later tests switch BusType to cover the other gateway families
 * and finish by checking the row tables returned by PageRows.
 */
#include <gtest/gtest.h>

#include <map>
#include <set>
#include <string>
#include <vector>

#include "editor/EditEnabling.h"
#include "editor/GridPages.h"
#include "res/StringTable.h"
#include "support/ItemRefs.h"
#include "support/SampleProjects.h"

namespace {

// A page as lines "row label=value", with " grey" for a read-only value cell.
std::vector<std::string> PageLines(const GridPage& page) {
    // Keeps the page's own row order, so comparing whole vectors checks the order and count of
    // rows as well as their contents.
    std::vector<std::string> lines;
    for (const auto& r : page.rows)
        lines.push_back(std::to_string(r.row) + " " + r.label + "=" + r.value + (r.grey ? " grey" : ""));
    return lines;
}

// A set, so tests compare exactly which rows are grey regardless of their order in page.rows.
std::set<int> GreyRows(const GridPage& page) {
    std::set<int> rows;
    for (const auto& r : page.rows)
        if (r.grey) rows.insert(r.row);
    return rows;
}

// Looks a row up by its row number, not by its position, so it still works on pages that leave
// gaps in their numbering.
const PageRow& Row(const GridPage& page, int row) {
    for (const auto& r : page.rows)
        if (r.row == row) return r;
    // Static so the returned reference outlives the call. A missing row records a non-fatal
    // failure, and the test continues against this default row's empty fields.
    static const PageRow empty;
    ADD_FAILURE() << "page has no row " << row;
    return empty;
}

}  // namespace

// The root item of the default example gives the Ethernet page with its config button. It also
// clears all four add/delete flags, sets fieldBusItem and selects subnet 0.
TEST(GridPages, EthernetPage) {
    Project p = sample::Example();
    EditorState state;
    // These flags are set beforehand so the test shows that SelectItem clears them, not merely
    // that they start out false.
    state.enableAddNode = state.enableDeleteCommand = true;
    const GridPage page = SelectItem(p, state, RootItem());
    EXPECT_EQ(page.id, PageId::Ethernet);
    EXPECT_EQ(PageLines(page), (std::vector<std::string>{
                                   "0 Protocols Mode=PROFINET",
                                   "1 Assign IP Mode=Manually Assign grey",
                                   "2 IP Address=192.168.0.10 grey",
                                   "3 Subnet Mask=255.255.255.0 grey",
                                   "4 Default Gateway=192.168.0.10 grey",
                                   "5 DNS1=0.0.0.0 grey",
                                   "6 DNS2=0.0.0.0 grey",
                                   "7 Number of Input Bytes=256",
                                   "8 Number of Output Bytes=256",
                                   "9 PROFINET Config=",
                               }));
    EXPECT_TRUE(page.configButton);
    EXPECT_FALSE(state.enableAddNode || state.enableAddCommand || state.enableDeleteNode ||
                 state.enableDeleteCommand);
    EXPECT_TRUE(state.fieldBusItem);
    EXPECT_EQ(state.currentSubnet, 0);
}

TEST(GridPages, EthernetPageShowsDefaultsForEmptyTextsOnly) {
    Project p = sample::Example();
    FIELDBUS& fb = p.m_FieldBus;
    fb.m_strIpAddress = fb.m_strSubnetMask = fb.m_strGateway = fb.m_strDns1 = fb.m_strDns2 = "";
    fb.m_strInputBytes = fb.m_strOutputBytes = "";
    // This copy lets the last check prove that BuildPage only reads the field-bus settings and
    // never stores the defaults it shows.
    const FIELDBUS before = fb;
    const GridPage page = BuildPage(p, RootItem());
    EXPECT_EQ(Row(page, 2).value, "192.168.0.10");
    EXPECT_TRUE(Row(page, 2).grey);
    EXPECT_EQ(Row(page, 3).value, "255.255.255.0");
    EXPECT_EQ(Row(page, 4).value, "192.168.0.1");
    EXPECT_EQ(Row(page, 5).value, "0.0.0.0");
    EXPECT_EQ(Row(page, 6).value, "0.0.0.0");
    EXPECT_EQ(Row(page, 7).value, "512");
    EXPECT_EQ(Row(page, 8).value, "512");
    EXPECT_EQ(p.m_FieldBus, before);
}

// Slot 2 of the example is a Modbus Master subnet, and its page has 19 rows.
TEST(GridPages, ModbusMasterSubnetPage) {
    Project p = sample::Example();
    EditorState state;
    // These preset values show what SelectItem changes. It keeps curNode and curCommand, but
    // resets pulseOutput because the output mode here is Change of Value.
    state.curNode = 7;
    state.curCommand = 8;
    state.pulseOutput = true;
    const GridPage page = SelectItem(p, state, SubnetItem(2));
    EXPECT_EQ(page.id, PageId::MasterSubnet);
    EXPECT_EQ(PageLines(page), (std::vector<std::string>{
                                   "0 Protocols Mode=Modbus Master",
                                   "1 Baud Rate=19200",
                                   "2 Data Bits=8",
                                   "3 Parity Check=None",
                                   "4 Stop Bits=1",
                                   "5 Slave Address= grey",
                                   "6 Transmission Mode=RTU",
                                   "7 Response Timeout=300",
                                   "8 Delay between Polls=0",
                                   "9 Output Mode=Change of Value",
                                   "10 Output Pulse= grey",
                                   "11 Scan Rate=10",
                                   "12 Communication Mode= grey",
                                   "13 Time Interval Between Characters= grey",
                                   "14 Check Mode= grey",
                                   "15 IO Channel Status Word=Disable",
                                   "16 Auto Demotion=Disable",
                                   "17 Auto Demotion Times=3 grey",
                                   "18 Auto Demotion Time=10000 grey",
                               }));
    EXPECT_EQ(state.currentSubnet, 2);
    EXPECT_FALSE(state.fieldBusItem);
    EXPECT_FALSE(state.pulseOutput);
    // On this master subnet only Add Node is enabled, whatever the flags were before.
    EXPECT_TRUE(state.enableAddNode);
    EXPECT_FALSE(state.enableAddCommand || state.enableDeleteNode || state.enableDeleteCommand);
    // a subnet page leaves the node and command of the last selection alone
    EXPECT_EQ(state.curNode, 7);
    EXPECT_EQ(state.curCommand, 8);
    EXPECT_FALSE(page.configButton);
}

// Only "Pulse Output" makes row 10 editable and sets state.pulseOutput. The stored pulse "50" is
// shown even while the row is grey.
TEST(GridPages, MasterOutputModeDecidesTheOutputPulseRow) {
    struct Case {
        const char* mode;
        bool grey;
    } cases[] = {{"Cycle", true}, {"Change of Value", true}, {"Forbidden", true}, {"Pulse Output", false}};
    for (const auto& c : cases) {
        Project p = sample::Example();
        p.m_Config[1].m_master.m_strOutputMode = c.mode;
        p.m_Config[1].m_master.m_strOutputPulse = "50";
        EditorState state;
        const GridPage page = SelectItem(p, state, SubnetItem(1));
        EXPECT_EQ(Row(page, 10).grey, c.grey) << c.mode;
        EXPECT_EQ(Row(page, 10).value, "50");
        EXPECT_EQ(state.pulseOutput, !c.grey) << c.mode;
    }
}

// "-1" marks a value that was never filled in. The Modbus Master page shows it as blank in rows 7,
// 8 and 11, while the User Config poll page shows the raw "-1" in rows 7 and 8.
TEST(GridPages, NotFilledIsBlankOnMasterButShownInUserConfigPoll) {
    Project p = sample::Example();
    for (CONFIG& subnet : p.m_Config) {
        // Every subnet gets the marker, so the master page in slot 1 and the User Config page in
        // slot 2 both carry it.
        subnet.m_master.m_strRespTimeout = subnet.m_master.m_strPollDelay = "-1";
        subnet.m_master.m_strScanRate = "-1";
        subnet.m_user.m_strRespTimeout = subnet.m_user.m_strPollDelay = "-1";
    }
    // Changing only the protocol text is enough to switch slot 2 to the User Config poll page.
    p.m_Config[2].m_strProtocol = "User Config";
    const GridPage master = BuildPage(p, SubnetItem(1));
    EXPECT_EQ(Row(master, 7).value, "");
    EXPECT_EQ(Row(master, 8).value, "");
    EXPECT_EQ(Row(master, 11).value, "");
    const GridPage user = BuildPage(p, SubnetItem(2));
    EXPECT_EQ(user.id, PageId::UserPollSubnet);
    EXPECT_EQ(Row(user, 7).value, "-1");
    EXPECT_EQ(Row(user, 8).value, "-1");
    EXPECT_EQ(Row(user, 10).value, "");  // Output Pulse stays blank
}

// Rows 16 to 18 depend on the model, layout, slot and Auto Demotion setting. In the three-subnet
// model, slot 1 with Disable greys all three, slot 2 with Disable greys only 17 and 18, and slot 1
// with Enable greys only 16.
TEST(GridPages, AutoDemotionRows) {
    struct Case {
        int model, layout, slot;
        const char* demotion;
        std::set<int> grey;  // among rows 16 to 18
    } cases[] = {
        {kModelThreeSubnets, 0, 1, "Disable", {16, 17, 18}},
        {kModelThreeSubnets, 0, 2, "Disable", {17, 18}},
        {kModelThreeSubnets, 0, 3, "Enable", {}},
        {kModelThreeSubnets, 0, 1, "Enable", {16}},
        {kModelTwoSubnets, 1, 1, "Enable", {16}},
        {kModelTwoSubnets, 1, 2, "Enable", {}},
        {kModelTwoSubnets, 2, 1, "Enable", {}},
        {kModelTwoSubnets, 2, 2, "Disable", {16, 17, 18}},
    };
    for (const auto& c : cases) {
        Project p = sample::Example(c.model, c.layout);
        p.m_Config[c.slot].m_master.m_strAutoDemotion = c.demotion;
        std::set<int> grey;
        // Rows below 16 are grey for other reasons (5, 10, 12 and so on), so only rows 16 and up
        // are compared.
        for (int row : GreyRows(BuildPage(p, SubnetItem(c.slot))))
            if (row >= 16) grey.insert(row);
        EXPECT_EQ(grey, c.grey) << "model " << c.model << " layout " << c.layout << " slot " << c.slot;
    }
}

// Changing the protocol text of slots 1 to 3 selects the slave, custom and User Config subnet
// pages.
TEST(GridPages, SlaveCustomAndUserConfigSubnetPages) {
    Project p = sample::Example();
    p.m_Config[1].m_strProtocol = "Modbus Slave";
    p.m_Config[2].m_strProtocol = "Custom Protocol";
    p.m_Config[3].m_strProtocol = "User Config";
    EditorState state;
    // Preset so the test shows that selecting a slave subnet turns Add Node off.
    state.enableAddNode = true;

    GridPage page = SelectItem(p, state, SubnetItem(1));
    EXPECT_EQ(page.id, PageId::SlaveSubnet);
    EXPECT_EQ(Row(page, 5).value, "1");  // the gateway's own slave address
    EXPECT_EQ(Row(page, 6).value, "RTU");
    EXPECT_EQ(Row(page, 15).label, "IO Channel Status Word");
    EXPECT_EQ(Row(page, 16).label, "Byte Swap");
    EXPECT_EQ(Row(page, 16).value, "No Swap");
    // The slave page greys rows 7 to 14 but keeps the slave address (5) and transmission mode (6)
    // editable. It adds a Byte Swap row at 16.
    EXPECT_EQ(GreyRows(page), (std::set<int>{7, 8, 9, 10, 11, 12, 13, 14}));
    EXPECT_FALSE(state.enableAddNode);

    // BuildPage takes no EditorState, so the Add Node decision is read from page.enable instead.
    page = BuildPage(p, SubnetItem(2));
    EXPECT_EQ(page.id, PageId::CustomSubnet);
    EXPECT_EQ(Row(page, 5).value, "");
    EXPECT_EQ(Row(page, 16).value, "No Swap");
    // The custom page also greys the slave address and transmission mode, leaving it blank.
    EXPECT_EQ(GreyRows(page), (std::set<int>{5, 6, 7, 8, 9, 10, 11, 12, 13, 14}));
    EXPECT_FALSE(page.enable->addNode);

    page = SelectItem(p, state, SubnetItem(3));
    EXPECT_EQ(page.id, PageId::UserPollSubnet);
    // The poll-mode User Config page stops at row 15, has no demotion rows, greys Scan Rate and
    // leaves Communication Mode editable.
    EXPECT_EQ(PageLines(page), (std::vector<std::string>{
                                   "0 Protocols Mode=User Config",
                                   "1 Baud Rate=19200",
                                   "2 Data Bits=8",
                                   "3 Parity Check=None",
                                   "4 Stop Bits=1",
                                   "5 Slave Address= grey",
                                   "6 Transmission Mode=RTU",
                                   "7 Response Timeout=300",
                                   "8 Delay between Polls=0",
                                   "9 Output Mode=Change of Value",
                                   "10 Output Pulse= grey",
                                   "11 Scan Rate= grey",
                                   "12 Communication Mode=Poll Mode",
                                   "13 Time Interval Between Characters= grey",
                                   "14 Check Mode= grey",
                                   "15 IO Channel Status Word=Disable",
                               }));
    EXPECT_TRUE(state.enableAddNode);

    // A different communication mode text turns the same subnet into the receive page. Its value
    // is shown exactly as stored.
    CONFIG& user = p.m_Config[3];
    user.m_user.m_strCommMode = "Receiving Only Mode ";
    // The mapping address is stored as hex text without a suffix, and the page appends "H", so
    // "3ff" shows as "3ffH".
    user.m_user.m_strMapAddress = "3ff";
    user.m_user.m_strMapLength = "16";
    // Pulse output is taken from the User Config settings here, so state.pulseOutput becomes true
    // and row 10 is editable even though row 9 is grey.
    user.m_user.m_strOutputMode = "Pulse Output";
    page = SelectItem(p, state, SubnetItem(3));
    EXPECT_EQ(page.id, PageId::UserReceiveSubnet);
    EXPECT_EQ(PageLines(page), (std::vector<std::string>{
                                   "0 Protocols Mode=User Config",
                                   "1 Baud Rate=19200",
                                   "2 Data Bits=8",
                                   "3 Parity Check=None",
                                   "4 Stop Bits=1",
                                   "5 Slave Address= grey",
                                   "6 Transmission Mode= grey",
                                   "7 Response Timeout= grey",
                                   "8 Delay between Polls= grey",
                                   "9 Output Mode= grey",
                                   "10 Output Pulse=",
                                   "11 Scan Rate= grey",
                                   "12 Communication Mode=Receiving Only Mode ",
                                   "13 Time Interval Between Characters=3",
                                   "14 Check Mode=None",
                                   "15 Mapping Address (HEX)=3ffH",
                                   "16 Mapping Data Length=16",
                               }));
    EXPECT_TRUE(state.pulseOutput);
    EXPECT_FALSE(state.enableAddNode);
}

// An unrecognised protocol name gives 15 labelled rows (0 to 14), none grey, with the name itself
// in row 0. pulseOutput is left without a value.
TEST(GridPages, UnknownProtocolShowsLabelsAndItsName) {
    Project p = sample::Example();
    p.m_Config[1].m_strProtocol = "DeviceNet";
    const GridPage page = BuildPage(p, SubnetItem(1));
    EXPECT_EQ(page.id, PageId::UnknownSubnet);
    EXPECT_EQ(page.rows.size(), 15u);
    EXPECT_EQ(Row(page, 0).value, "DeviceNet");
    EXPECT_EQ(Row(page, 14).label, "Check Mode");
    EXPECT_TRUE(GreyRows(page).empty());
    EXPECT_FALSE(page.pulseOutput.has_value());
}

// Expected Add Node results for the two-subnet model. In layout 1, slot 1 allows it only while it
// has no node, and slot 2 allows it at 1+0 and 1+2 nodes but not at 1+3 or 0+4. In layout 2, slot
// 2 refuses at 0+1, and slot 1 allows 1+1 and 2+0 but not 3+1.
TEST(GridPages, TwoSubnetModelLimitsAddNode) {
    struct Case {
        int layout, slot;
        int nodes1, nodes2;
        bool addNode;
    } cases[] = {
        {1, 1, 0, 0, true},  {1, 1, 1, 0, false}, {1, 2, 1, 0, true},  {1, 2, 1, 2, true},
        {1, 2, 1, 3, false}, {1, 2, 0, 4, false}, {2, 2, 0, 1, false}, {2, 1, 1, 1, true},
        {2, 1, 3, 1, false}, {2, 1, 2, 0, true},
    };
    for (const auto& c : cases) {
        Project p = sample::Example(kModelTwoSubnets, c.layout);
        p.m_Config[1].m_nNodeCount = c.nodes1;
        p.m_Config[2].m_nNodeCount = c.nodes2;
        EditorState state;
        SelectItem(p, state, SubnetItem(c.slot));
        EXPECT_EQ(state.enableAddNode, c.addNode)
            << "layout " << c.layout << " slot " << c.slot << " nodes " << c.nodes1 << "+" << c.nodes2;
    }
    // the three-subnet model has no such limits
    Project p = sample::Example();
    // With three nodes in each of slots 1 and 2, the three-subnet model still allows Add Node.
    p.m_Config[1].m_nNodeCount = 3;
    p.m_Config[2].m_nNodeCount = 3;
    EXPECT_TRUE(BuildPage(p, SubnetItem(1)).enable->addNode);
}

// The page's Add Node flag and the Edit menu's Add Node follow the same limits.
TEST(GridPages, AddNodeAgreesWithTheEditMenu) {
    // Walks all 200 combinations of model, layout, slot and node counts 0 to 4. For each, the
    // page's flag must match menuAddNode from EnablingFor with a default NodeCopy, so neither rule
    // can drift from the other.
    for (int model : {kModelThreeSubnets, kModelTwoSubnets})
        for (int layout : {1, 2})
            for (int slot : {1, 2})
                for (int nodes1 = 0; nodes1 <= 4; ++nodes1)
                    for (int nodes2 = 0; nodes2 <= 4; ++nodes2) {
                        Project p = sample::Example(model, layout);
                        p.m_Config[1].m_nNodeCount = nodes1;
                        p.m_Config[2].m_nNodeCount = nodes2;
                        const ItemRef subnet = SubnetItem(slot);
                        EXPECT_EQ(BuildPage(p, subnet).enable->addNode,
                                  EnablingFor(p, subnet, NodeCopy{}).menuAddNode)
                            << "model " << model << " layout " << layout << " slot " << slot << " nodes "
                            << nodes1 << "+" << nodes2;
                    }
}

// A node page has a single address row.
TEST(GridPages, NodePage) {
    Project p = sample::Example();
    // Adds a second node to slot 2 with the not-filled address "-1", which the page later shows as
    // blank.
    sample::AddNode(p.m_Config[2], "-1");
    EditorState state;
    // Items count from 1, so NodeItem(2, 1) is the first node of slot 2. Selecting it sets curNode
    // and the subnet, and enables add node, add command and delete node, but not delete command.
    GridPage page = SelectItem(p, state, NodeItem(2, 1));
    EXPECT_EQ(PageLines(page), (std::vector<std::string>{"0 Slave Address (0~247)=1"}));
    EXPECT_EQ(state.curNode, 1);
    EXPECT_EQ(state.currentSubnet, 2);
    EXPECT_TRUE(state.enableAddNode && state.enableAddCommand && state.enableDeleteNode);
    EXPECT_FALSE(state.enableDeleteCommand);

    page = SelectItem(p, state, NodeItem(2, 2));
    EXPECT_EQ(PageLines(page), (std::vector<std::string>{"0 Slave Address (0~247)="}));
    EXPECT_EQ(state.curNode, 2);

    // The same node under a User Config subnet gets a differently worded label.
    p.m_Config[2].m_strProtocol = "User Config";
    EXPECT_EQ(Row(BuildPage(p, NodeItem(2, 1)), 0).label, "Node Address(0~247)");
}

// The Modbus command page has 13 rows. The slave address and function code are grey because they
// come from the node and the command's creation, and the mapping address gets the "H" suffix.
TEST(GridPages, ModbusCommandPage) {
    Project p = sample::Example();
    EditorState state;
    const GridPage page = SelectItem(p, state, CommandItem(2, 1));
    EXPECT_EQ(page.id, PageId::ModbusCommand);
    EXPECT_EQ(PageLines(page), (std::vector<std::string>{
                                   "0 Slave Address (0~247)=1 grey",
                                   "1 Function Code=3 grey",
                                   "2 Starting Address=0",
                                   "3 Number of Data=8",
                                   "4 Mapping Address (HEX)=10H",
                                   "5 Bit Offset (0~7)= grey",
                                   "6 Number of Bytes=16 grey",
                                   "7 Byte Swap=No Swap",
                                   "8 Type of Check=CRC grey",
                                   "9 Type of Scan=Fast Scan",
                                   "10 Fast Output=Disable grey",
                                   "11 Actions After Response Timeout=Clear",
                                   "12 Index Value=0 grey",
                               }));
    EXPECT_EQ(state.curCommand, 1);
    EXPECT_EQ(state.currentSubnet, 2);
    // A selected command enables only Delete Command.
    EXPECT_TRUE(state.enableDeleteCommand);
    EXPECT_FALSE(state.enableAddNode || state.enableAddCommand || state.enableDeleteNode);
    // The diagnostic stays empty while the command belongs to a node.
    EXPECT_TRUE(page.diagnostic.empty());
}

// Rows 0, 1, 6, 8 and 12 are grey in every case. Row 3 is also grey for codes 5 and 6, and row 5
// for 16, 3, 6 and 4. Row 10 is grey under Cycle or for 1, 3 and 4, and row 11 for 5, 16, 6, 15
// and "03". "03" greys neither row 5 nor row 10, unlike "3", because codes are compared as text.
TEST(GridPages, ModbusCommandGreyRowsByFunctionCodeAndOutputMode) {
    struct Case {
        const char* code;
        const char* outputMode;
        std::set<int> grey;
    } cases[] = {
        {"5", "Change of Value", {0, 1, 3, 6, 8, 11, 12}},
        {"5", "Cycle", {0, 1, 3, 6, 8, 10, 11, 12}},
        {"16", "Change of Value", {0, 1, 5, 6, 8, 11, 12}},
        {"16", "Cycle", {0, 1, 5, 6, 8, 10, 11, 12}},
        {"3", "Change of Value", {0, 1, 5, 6, 8, 10, 12}},
        {"1", "Cycle", {0, 1, 6, 8, 10, 12}},
        {"6", "Change of Value", {0, 1, 3, 5, 6, 8, 11, 12}},
        {"15", "Change of Value", {0, 1, 6, 8, 11, 12}},
        {"4", "Change of Value", {0, 1, 5, 6, 8, 10, 12}},
        {"03", "Change of Value", {0, 1, 6, 8, 11, 12}},  // codes are compared as text
    };
    for (const auto& c : cases) {
        Project p = sample::Example();
        // m_command[0] is the command that CommandItem(1, 1) refers to, since arrays count from 0
        // and items from 1.
        p.m_Config[1].m_command[0].m_strFunctionCode = c.code;
        p.m_Config[1].m_master.m_strOutputMode = c.outputMode;
        EXPECT_EQ(GreyRows(BuildPage(p, CommandItem(1, 1))), c.grey) << c.code << " " << c.outputMode;
    }
}

// The stored hex text is shown with "H" appended. Both "-1" and an empty text show as blank.
TEST(GridPages, MappingAddressDisplay) {
    struct Case {
        const char* stored;
        const char* shown;
    } cases[] = {{"4000", "4000H"}, {"0", "0H"}, {"3ff", "3ffH"}, {"-1", ""}, {"", ""}};
    for (const auto& c : cases) {
        Project p = sample::Example();
        p.m_Config[1].m_command[1].m_strMappingAddress = c.stored;
        EXPECT_EQ(Row(BuildPage(p, CommandItem(1, 2)), 4).value, c.shown) << c.stored;
    }
}

TEST(GridPages, NotFilledCommandValuesShowBlank) {
    Project p = sample::Example();
    INSTRUCTION& c = p.m_Config[1].m_command[0];
    // Setting "-1" in all four fields checks that each of rows 2, 3, 5 and 6 applies the
    // blank-for-not-filled rule.
    c.m_strStartAddress = c.m_strDataCount = c.m_strBitOffset = c.m_strByteCount = "-1";
    const GridPage page = BuildPage(p, CommandItem(1, 1));
    for (int row : {2, 3, 5, 6}) EXPECT_EQ(Row(page, row).value, "") << row;
}

// Selecting a command writes to the model. The slave address is copied from its node (the node's
// "17" replaces "-1"), and the check type follows the transmission mode: ASCII gives LRC and RTU
// gives CRC. Lower-case "rtu" and an empty mode keep the stored check, so the match is
// case-sensitive. The writes do not set ConfigModified.
TEST(GridPages, ShowingACommandTakesItsNodeAddressAndCheckType) {
    struct Case {
        const char* transMode;
        const char* storedCheck;
        const char* check;
    } cases[] = {{"ASCII", "CRC", "LRC"}, {"RTU", "LRC", "CRC"}, {"rtu", "LRC", "LRC"}, {"", "", ""}};
    for (const auto& c : cases) {
        Project p = sample::Example();
        p.m_Config[3].m_master.m_strTransMode = c.transMode;
        p.m_Config[3].m_node[0].m_strAddress = "17";
        INSTRUCTION& command = p.m_Config[3].m_command[1];
        command.m_strCheckType = c.storedCheck;
        command.m_strSlaveAddress = "-1";
        EditorState state;
        const GridPage page = SelectItem(p, state, CommandItem(3, 2));
        EXPECT_EQ(command.m_strCheckType, c.check) << c.transMode;
        EXPECT_EQ(command.m_strSlaveAddress, "17");
        EXPECT_EQ(Row(page, 8).value, c.check);
        EXPECT_EQ(Row(page, 0).value, "17");
        EXPECT_FALSE(p.m_State.ConfigModified);
    }
}

// Under ASCII, SelectItem would rewrite the check type, but BuildPage on its own leaves every
// command equal to the copy.
TEST(GridPages, BuildPageAloneLeavesTheModel) {
    Project p = sample::Example();
    p.m_Config[1].m_master.m_strTransMode = "ASCII";
    const Project before = p;
    BuildPage(p, CommandItem(1, 1));
    EXPECT_EQ(p.m_Config[1].m_command, before.m_Config[1].m_command);
}

// The command's node index is set to 0, 2 and -1, none of which names the single node of subnet 1.
// The page keeps the Modbus command id and its 13 labels, but every value is blank and no row is
// grey. A diagnostic gives the function code instead.
TEST(GridPages, CommandWithoutNodeShowsLabelsAndADiagnostic) {
    for (int nodeIndex : {0, 2, -1}) {
        Project p = sample::Example();
        INSTRUCTION& command = p.m_Config[1].m_command[0];
        command.m_nNodeIndex = nodeIndex;
        command.m_strCheckType = "x";
        p.m_Config[1].m_master.m_strTransMode = "ASCII";
        EditorState state;
        const GridPage page = SelectItem(p, state, CommandItem(1, 1));
        EXPECT_EQ(page.id, PageId::ModbusCommand);
        EXPECT_EQ(page.diagnostic, "This command belongs to no node and cannot be shown. Function code: 3");
        ASSERT_EQ(page.rows.size(), 13u);
        EXPECT_EQ(Row(page, 0).label, "Slave Address (0~247)");
        for (const auto& r : page.rows) {
            EXPECT_EQ(r.value, "") << r.row;
            EXPECT_FALSE(r.grey) << r.row;
        }
        // Without a node, neither the check type "x" nor the sample's slave address "1" is
        // rewritten, and NormaliseCommand reports false.
        EXPECT_EQ(command.m_strCheckType, "x");
        EXPECT_EQ(command.m_strSlaveAddress, "1");
        EXPECT_FALSE(NormaliseCommand(p, 1, 1));
    }
}

// Row 7 of a command page is labelled "Data filter" under DataFilterMode, and also under BusType 3
// without that mode.
TEST(GridPages, ByteSwapRowIsDataFilterUnderDataFilterMode) {
    Project p = sample::Example();
    EXPECT_EQ(Row(BuildPage(p, CommandItem(1, 1)), 7).label, "Byte Swap");
    p.m_State.DataFilterMode = true;
    EXPECT_EQ(Row(BuildPage(p, CommandItem(1, 1)), 7).label, "Data filter");
    p.m_State.DataFilterMode = false;
    p.m_State.BusType = 3;
    // Gives slot 0 a node and a command so that CommandItem(0, 1) can be shown under BusType 3.
    sample::AddNode(p.m_Config[0], "1");
    sample::AddCommand(p.m_Config[0], 1, "3", "0");
    EXPECT_EQ(Row(BuildPage(p, CommandItem(0, 1)), 7).label, "Data filter");
}

// A User Config command gets its own six-row page, and the stored code 105 shows as command number
// 5.
TEST(GridPages, UserConfigCommandPage) {
    Project p = sample::Example();
    CONFIG& subnet = p.m_Config[1];
    subnet.m_strProtocol = "User Config";
    INSTRUCTION& command = subnet.m_command[0];
    command.m_strFunctionCode = "105";
    command.m_strIndexValue = "3";
    EditorState state;
    GridPage page = SelectItem(p, state, CommandItem(1, 1));
    EXPECT_EQ(page.id, PageId::UserCommand);
    EXPECT_EQ(PageLines(page), (std::vector<std::string>{
                                   "0 Command Number(1~255)=5",
                                   "1 Fast Output=Disable",
                                   "2 Request Byte Swap=No Swap grey",
                                   "3 Response Byte Swap=No Swap grey",
                                   "4 Actions After Response Timeout=Clear grey",
                                   "5 Index Value=3 grey",
                               }));
    EXPECT_EQ(state.curCommand, 1);
    EXPECT_TRUE(state.enableDeleteCommand);
    // The check type keeps the sample's "CRC" even though the command was selected.
    EXPECT_EQ(command.m_strCheckType, "CRC");  // a User Config command is not rewritten

    // The frame bytes at 15 and 44 and the output mode decide which rows are grey. Row 2 is grey
    // for request 0 or 3, rows 3 and 4 for response 0 or 3, and row 1 under Cycle or Forbidden.
    // Row 5 is always grey. For example, request 2 with response 0 under Change of Value greys 3,
    // 4 and 5.
    struct Case {
        std::uint8_t request, response;
        const char* outputMode;
        std::set<int> grey;
    } cases[] = {
        {1, 2, "Change of Value", {5}},
        {2, 0, "Change of Value", {3, 4, 5}},
        {0, 1, "Cycle", {1, 2, 5}},
        {3, 3, "Forbidden", {1, 2, 3, 4, 5}},
    };
    for (const auto& c : cases) {
        // The same command and subnet are edited on each pass, so every case sets all three inputs
        // before building the page.
        command.m_byFrame[15] = c.request;
        command.m_byFrame[44] = c.response;
        subnet.m_user.m_strOutputMode = c.outputMode;
        EXPECT_EQ(GreyRows(BuildPage(p, CommandItem(1, 1))), c.grey)
            << int(c.request) << "/" << int(c.response) << " " << c.outputMode;
    }
}

// FrameEditedRows gives only rows 2 to 4 of a User Config command. A row shows its stored value
// when the frame byte enables it, and otherwise a grey default ("No Swap" or "Clear"). The stored
// values are never changed to match.
TEST(GridPages, FrameEditedRowsFollowTheFrameNotTheStoredValues) {
    Project p = sample::Example();
    CONFIG& subnet = p.m_Config[1];
    subnet.m_strProtocol = "User Config";
    INSTRUCTION& command = subnet.m_command[0];
    command.m_strFunctionCode = "101";
    command.m_strByteSwap = "Double-byte Swap";
    command.m_strRespByteSwap = "Four-byte Register Swap";
    command.m_strTimeoutAction = "Hold";
    // Wraps the bare rows in a page so that PageLines can format them.
    const auto lines = [&] {
        GridPage page;
        page.rows = FrameEditedRows(p, CommandItem(1, 1));
        return PageLines(page);
    };
    struct Case {
        std::uint8_t request, response;
        std::vector<std::string> lines;
    } cases[] = {
        {0,
         0,
         {"2 Request Byte Swap=No Swap grey", "3 Response Byte Swap=No Swap grey",
          "4 Actions After Response Timeout=Clear grey"}},
        {1,
         0,
         {"2 Request Byte Swap=Double-byte Swap", "3 Response Byte Swap=No Swap grey",
          "4 Actions After Response Timeout=Clear grey"}},
        {3,
         2,
         {"2 Request Byte Swap=No Swap grey", "3 Response Byte Swap=Four-byte Register Swap",
          "4 Actions After Response Timeout=Hold"}},
    };
    const INSTRUCTION before = command;
    for (const auto& c : cases) {
        command.m_byFrame[15] = c.request;
        command.m_byFrame[44] = c.response;
        EXPECT_EQ(lines(), c.lines) << int(c.request) << "/" << int(c.response);
    }
    // The frame is restored first, so the equality shows that no other field was touched.
    command.m_byFrame = before.m_byFrame;
    EXPECT_EQ(command, before);
    // Only a User Config command's page has these rows.
    EXPECT_TRUE(FrameEditedRows(p, CommandItem(2, 1)).empty());
    EXPECT_TRUE(FrameEditedRows(p, NodeItem(1, 1)).empty());
}

// Subnet, node and command items each set currentSubnet to their slot and clear fieldBusItem. The
// state is reset before each pass so every kind is checked on its own.
TEST(GridPages, SelectionSetsTheSubnetOfEveryItemKind) {
    Project p = sample::Example();
    EditorState state;
    for (const ItemRef& item : {SubnetItem(2), NodeItem(2, 1), CommandItem(2, 2)}) {
        state.currentSubnet = 0;
        state.fieldBusItem = true;
        const GridPage page = SelectItem(p, state, item);
        EXPECT_NE(page.id, PageId::None);
        EXPECT_EQ(state.currentSubnet, 2);
        EXPECT_FALSE(state.fieldBusItem);
    }
}

// Item numbers of 0, past the last node or command, or slots out of range all give PageId::None
// with no rows, and the enabling flags stay as they were. currentSubnet still moves to any slot in
// range, even when the node or command does not exist.
TEST(GridPages, ItemsOutsideTheModelShowNoPage) {
    Project p = sample::Example();
    for (const ItemRef& item : {NodeItem(1, 2), NodeItem(1, 0), CommandItem(1, 3), CommandItem(1, 0),
                                SubnetItem(4), SubnetItem(-1), CommandItem(7, 1), NodeItem(-2, 1)}) {
        EditorState state;
        state.enableDeleteNode = true;
        state.currentSubnet = 3;
        const GridPage page = SelectItem(p, state, item);
        EXPECT_EQ(page.id, PageId::None);
        EXPECT_TRUE(page.rows.empty());
        EXPECT_TRUE(state.enableDeleteNode);
        EXPECT_EQ(state.currentSubnet, item.slot >= 0 && item.slot < kSlotCount ? item.slot : 3);
    }
}

// Projects of the other gateway families.

TEST(GridPages, FamilyRootPages) {
    // BusType 1 gives a cleared FieldBus page with no enabling, while the editor state keeps its
    // Add Node flag. BusType 4 gives the Empty page and turns Add Node off.
    Project p = sample::Example();
    EditorState state;
    state.enableAddNode = true;
    p.m_State.BusType = 1;
    GridPage page = SelectItem(p, state, RootItem());
    // A cleared grid, not the page shown before; the editor state stays.
    EXPECT_EQ(page.id, PageId::FieldBus);
    EXPECT_TRUE(page.rows.empty());
    EXPECT_FALSE(page.configButton);
    // page.enable holds nothing for this page, so it tests false.
    EXPECT_FALSE(page.enable);
    EXPECT_TRUE(state.fieldBusItem);
    EXPECT_TRUE(state.enableAddNode);

    p.m_State.BusType = 4;
    page = SelectItem(p, state, RootItem());
    EXPECT_EQ(page.id, PageId::Empty);
    EXPECT_TRUE(page.rows.empty());
    EXPECT_FALSE(page.configButton);
    EXPECT_FALSE(state.enableAddNode);
}

// On the family master page rows 0 to 14 have empty labels, while rows 15 to 18 keep theirs.
TEST(GridPages, FamilyMasterSubnetPage) {
    Project p = sample::Example();
    p.m_State.BusType = 1;
    GridPage page = BuildPage(p, SubnetItem(0));
    EXPECT_EQ(page.id, PageId::FamilyMasterSubnet);
    for (int row = 0; row <= 14; ++row) EXPECT_EQ(Row(page, row).label, "") << row;
    EXPECT_EQ(Row(page, 0).value, "Modbus Master");
    EXPECT_EQ(Row(page, 15).label, "IO Channel Status Word");
    EXPECT_EQ(Row(page, 18).label, "Auto Demotion Time");
    EXPECT_EQ(GreyRows(page), (std::set<int>{5, 10, 12, 17, 18}));
    EXPECT_TRUE(page.enable->addNode);

    p.m_State.BusType = 3;
    // BusType 3 also greys rows 13 to 16, on top of the rows that BusType 1 greys.
    EXPECT_EQ(GreyRows(BuildPage(p, SubnetItem(0))), (std::set<int>{5, 10, 12, 13, 14, 15, 16, 17, 18}));
}

// Under BusType 3 the slave page shows the stored interface in row 18 and the other one, grey, in
// row 19.
TEST(GridPages, FamilySlavePageShowsTheInterfaces) {
    Project p = sample::Example();
    p.m_State.BusType = 3;
    p.m_Config[0].m_strProtocol = "Modbus Slave";
    p.m_Config[0].m_user.m_strCommInterface = "RS232";
    GridPage page = BuildPage(p, SubnetItem(0));
    EXPECT_EQ(page.id, PageId::FamilySlaveSubnet);
    EXPECT_EQ(Row(page, 18).value, "RS232");
    EXPECT_EQ(Row(page, 19).value, "RS485");
    EXPECT_TRUE(Row(page, 19).grey);
    EXPECT_EQ(Row(page, 12).value, "");
    EXPECT_EQ(GreyRows(page), (std::set<int>{7, 8, 9, 10, 11, 12, 13, 14, 15, 16, 17, 19}));
    EXPECT_FALSE(page.enable->addNode);

    // BusType 0 leaves both interface rows blank. With ExtendedSubnetParams, the interfaces move
    // to rows 12 and 13, with only row 13 grey.
    p.m_State.BusType = 0;
    page = BuildPage(p, SubnetItem(0));
    EXPECT_EQ(Row(page, 18).value, "");
    EXPECT_EQ(Row(page, 19).value, "");
    EXPECT_EQ(GreyRows(page), (std::set<int>{7, 8, 9, 10, 11}));

    p.m_State.ExtendedSubnetParams = true;
    page = BuildPage(p, SubnetItem(0));
    EXPECT_EQ(Row(page, 12).value, "RS232");
    EXPECT_EQ(Row(page, 13).value, "RS485");
    EXPECT_FALSE(Row(page, 12).grey);
    EXPECT_TRUE(Row(page, 13).grey);

    // on the PROFINET gateway the rows keep their labels
    Project q = sample::Example();
    q.m_State.ExtendedSubnetParams = true;
    q.m_Config[1].m_strProtocol = "Modbus Slave";
    page = BuildPage(q, SubnetItem(1));
    // Rows 0 to 13 are all present in order, so the vector index equals the row number here.
    EXPECT_EQ(PageLines(page)[12], "12 Communication Mode=RS485 grey");
    EXPECT_EQ(PageLines(page)[13], "13 Time Interval Between Characters=RS232 grey");
}

// The family custom page greys rows 5 to 11 and keeps the Byte Swap label at row 16.
TEST(GridPages, FamilyCustomAndUserConfigPages) {
    Project p = sample::Example();
    p.m_State.BusType = 3;
    p.m_Config[0].m_strProtocol = "Custom Protocol";
    GridPage page = BuildPage(p, SubnetItem(0));
    EXPECT_EQ(GreyRows(page), (std::set<int>{5, 6, 7, 8, 9, 10, 11}));
    EXPECT_EQ(Row(page, 16).label, "Byte Swap");

    // The family User Config page has 20 rows with no labels. Rows 14 and 16 are grey under the
    // sample settings.
    p.m_Config[0].m_strProtocol = "User Config";
    page = BuildPage(p, SubnetItem(0));
    EXPECT_EQ(page.id, PageId::FamilyUserSubnet);
    EXPECT_EQ(PageLines(page), (std::vector<std::string>{
                                   "0 =User Config",
                                   "1 =19200",
                                   "2 =8",
                                   "3 =None",
                                   "4 =1",
                                   "5 = grey",
                                   "6 = grey",
                                   "7 = grey",
                                   "8 = grey",
                                   "9 = grey",
                                   "10 = grey",
                                   "11 = grey",
                                   "12 =Frame that got the Time Interval between Characters",
                                   "13 =10",
                                   "14 =111 grey",
                                   "15 =Disable",
                                   "16 =1000 grey",
                                   "17 =Disable",
                                   "18 =RS485",
                                   "19 =RS232 grey",
                               }));
    EXPECT_FALSE(page.enable->addNode);
    EXPECT_FALSE(page.pulseOutput.has_value());

    // Changing the control mode and auto send together makes both rows 14 and 16 editable.
    p.m_Config[0].m_user.m_strControlMode = "Number of bytes";
    p.m_Config[0].m_user.m_strAutoSend = "Enable";
    page = BuildPage(p, SubnetItem(0));
    EXPECT_FALSE(Row(page, 14).grey);
    EXPECT_FALSE(Row(page, 16).grey);

    // Under bus types 0, 1 and 4 the family User Config page shows only its protocol row.
    for (int busType : {0, 1, 4}) {
        p.m_State.BusType = busType;
        page = BuildPage(p, SubnetItem(0));
        EXPECT_EQ(PageLines(page), (std::vector<std::string>{"0 =User Config"})) << busType;
    }
}

// Under BusType 3 a command gets the Modbus command page even when its subnet is User Config and
// its code is 105.
TEST(GridPages, FamilyCommandsAlwaysShowTheModbusPage) {
    Project p = sample::Example();
    p.m_State.BusType = 3;
    sample::AddNode(p.m_Config[0], "1");
    sample::AddCommand(p.m_Config[0], 1, "105", "0");
    p.m_Config[0].m_strProtocol = "User Config";
    EXPECT_EQ(BuildPage(p, CommandItem(0, 1)).id, PageId::ModbusCommand);
}

// Walks every page id between Ethernet and ModbusCommand by casting integers, so the ids in that
// range must be contiguous. Each page's rows must rise strictly and stay below kGridRows, and each
// non-zero label id must exist in the string table. A zero label id means the row has no label.
TEST(GridPages, EveryPageRowHasALabelTextOrNone) {
    for (int id = static_cast<int>(PageId::Ethernet); id <= static_cast<int>(PageId::ModbusCommand); ++id) {
        int previous = -1;
        for (const RowSpec& spec : PageRows(static_cast<PageId>(id))) {
            EXPECT_GT(spec.row, previous) << "page " << id;  // rows in order, once each
            EXPECT_LT(spec.row, kGridRows);
            previous = spec.row;
            if (spec.labelId) {
                EXPECT_TRUE(HasString(spec.labelId)) << spec.labelId;
            }
        }
    }
}
