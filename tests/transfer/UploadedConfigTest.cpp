/*
 * Drives the upload decoders with hand-built UploadTables: ApplyUploadedConfig for subnet and
 * command records, ApplyUploadedGeneralCommands and ApplyUploadedDemotion on top of its result,
 * and ApplyUploadedParameters for the Ethernet side and the module table. The fixture copies a
 * fresh project into project before every test, so each expected CONFIG starts from the fresh slot
 * and sets only what the upload should change. Read puts a record in a slot and marks it read;
 * unread slots must come out untouched. A subnet record is the frame's setting bytes without
 * header and sum: thirteen for Normal, twenty-two for Extended.
 */
#include <gtest/gtest.h>

#include <memory>

#include "support/HexBytes.h"
#include "support/ProjectCompare.h"
#include "support/SerialGateway.h"
#include "transfer/UploadedConfig.h"

// The decode of an upload into a new project: each protocol's record, the Modbus
// Master commands with their nodes, and what the frames do not carry.

namespace {

// Bytes past the end of the hex text stay zero, since the record starts value-initialised.
SubnetRecord Record(const char* hex) {
    const auto bytes = HexBytes(hex);
    SubnetRecord record{};
    std::copy(bytes.begin(), bytes.end(), record.begin());
    return record;
}

CommandRecord Command(const char* hex) {
    const auto bytes = HexBytes(hex);
    CommandRecord record{};
    std::copy(bytes.begin(), bytes.end(), record.begin());
    return record;
}

class UploadedConfigTest : public testing::Test {
protected:
    void SetUp() override {
        *project = *fresh;
        // Gateway type 3 decodes to bus type 2, as the first test checks; the bus type 3 test sets
        // 4 instead.
        tables->GatewayTypeInfo[0] = 3;
    }
    void Read(int slot, const char* record) {
        tables->UploadSubnetRecords[slot] = Record(record);
        tables->SubnetRead[slot] = true;
    }
    // Normal, unless a test needs the longer Extended record.
    void Apply(SubnetFrameForm form = SubnetFrameForm::Normal) {
        ApplyUploadedConfig(*tables, form, *project);
    }

    std::unique_ptr<Project> fresh = serialfix::FreshProject();
    std::unique_ptr<Project> project = std::make_unique<Project>();
    std::unique_ptr<UploadTables> tables = std::make_unique<UploadTables>();
};

TEST_F(UploadedConfigTest, ModbusMasterWithNodesInOrderOfFirstAppearance) {
    // Same codes as the download frame: protocol 00 Master, baud 09 is 4800, 01 is 7 data bits, 02
    // is Even, 01 is two stop bits, 00 01 is ASCII, 03 E8 is 1000 ms, 0A is poll delay 100, 04 is
    // pulse output, 01 enables status, and 0A is scan rate 10.
    Read(1, "00 09 01 02 01 00 01 03 E8 0A 04 01 0A");
    tables->UploadCommandCounts[1] = 4;
    auto& records = tables->UploadCommandRecords[1];
    // Command layout: slave, function, start (2 bytes), count (2), mapping (2, shown in hex, so 00
    // 10 is "10" and 40 00 is "4000"), bit offset, scan type (01 is Slow), then a byte with the
    // swap code in its low nibble and flags above it; 0x32 gives Four-byte Register Swap with fast
    // output Enable and Hold.
    records[0] = Command("05 03 00 64 00 02 00 10 00 00 01");
    records[1] = Command("03 10 00 00 00 01 40 00 00 01 32");
    records[2] = Command("05 01 00 08 00 0A 00 20 06 00 00");
    records[3] = Command("07 05 00 00 00 01 40 10 03 00 03");
    Apply();

    CONFIG expected = fresh->m_Config[1];
    MASTERPARAM& m = expected.m_master;
    m.m_strBaudRate = "4800";
    m.m_strDataBits = "7";
    m.m_strParity = "Even";
    m.m_strStopBits = "2";
    m.m_strTransMode = "ASCII";
    m.m_strRespTimeout = "1000";
    m.m_strPollDelay = "100";
    m.m_strOutputMode = "Pulse Output";  // the output pulse time is not carried: it stays "-1"
    m.m_strStatusWord = "Enable";
    m.m_strScanRate = "10";
    // Slave 5 appears twice, so there are three nodes, numbered 1..3 in order of first appearance
    // and named after their slave.
    expected.m_nNodeCount = 3;
    expected.m_node[0] = {"5", "Node-5"};
    expected.m_node[1] = {"3", "Node-3"};
    expected.m_node[2] = {"7", "Node-7"};
    expected.m_nCommandCount = 4;
    struct Row {
        const char *slave, *function, *start, *count, *mapping, *bit, *scan, *swap, *fast, *timeout;
        int node;
    } rows[] = {
        {"5", "3", "100", "2", "10", "0", "Fast Scan", "Double-byte Swap", "Disable", "Clear", 1},
        {"3", "16", "0", "1", "4000", "0", "Slow Scan", "Four-byte Register Swap", "Enable", "Hold", 2},
        {"5", "1", "8", "10", "20", "6", "Fast Scan", "No Swap", "Disable", "Clear", 1},
        {"7", "5", "0", "1", "4010", "3", "Fast Scan", "Four-byte Big-endian and Little-endian Swap",
         "Disable", "Clear", 3},
    };
    for (int k = 0; k < 4; ++k) {
        INSTRUCTION& c = expected.m_command[k];
        c.m_strSlaveAddress = rows[k].slave;
        c.m_strFunctionCode = rows[k].function;
        c.m_strStartAddress = rows[k].start;
        c.m_strDataCount = rows[k].count;
        c.m_strMappingAddress = rows[k].mapping;
        c.m_strBitOffset = rows[k].bit;
        c.m_strScanType = rows[k].scan;
        c.m_strByteSwap = rows[k].swap;
        c.m_strFastOutput = rows[k].fast;
        c.m_strTimeoutAction = rows[k].timeout;
        c.m_nNodeIndex = rows[k].node;
    }
    EXPECT_TRUE(SameConfig(project->m_Config[1], expected));
    EXPECT_EQ(project->m_State.BusType, 2);
    // Slots that were not read keep the new project's values.
    for (int slot : {0, 2, 3})
        EXPECT_TRUE(SameConfig(project->m_Config[slot], fresh->m_Config[slot])) << slot;
}

TEST_F(UploadedConfigTest, ReceiveOnlyUserConfig) {
    // Protocol code 05 is User Config in receiving-only mode. Bytes 5..6 give map address 00 80,
    // shown as "80"; 7..8 give char interval 5; then 02 is LRC Check, 01 is Cycle, 0x10 is map
    // length 16 and 0x14 is scan rate 20.
    Read(2, "05 05 00 00 00 00 80 00 05 02 01 10 14");
    Apply();
    CONFIG expected = fresh->m_Config[2];
    expected.m_strProtocol = "User Config";
    USERPARAM& u = expected.m_user;
    u.m_strCommMode = "Receiving Only Mode ";
    u.m_strMapAddress = "80";
    u.m_strCharInterval = "5";
    u.m_strCheckMode = "LRC Check";
    u.m_strOutputMode = "Cycle";
    u.m_strMapLength = "16";
    u.m_strScanRate = "20";
    EXPECT_TRUE(SameConfig(project->m_Config[2], expected));
}

TEST_F(UploadedConfigTest, PollingUserConfigInTheLongFormOfBusType3) {
    tables->GatewayTypeInfo[0] = 4;
    // Baud code 08 is 115200 and parity 03 is Mark. Bytes 16..24 are 01 Number of bytes, 00 14
    // char timeout 20, 0x40 frame length 64, 01 auto send, 07 D0 cycle 2000, 01 CRC and 01 RS232.
    Read(0, "03 08 00 03 00 00 00 00 00 00 00 00 00 01 00 14 40 01 07 D0 01 01");
    Apply(SubnetFrameForm::Extended);
    CONFIG expected = fresh->m_Config[0];
    expected.m_strProtocol = "User Config";
    USERPARAM& u = expected.m_user;
    u.m_strCommMode = "Poll Mode";
    u.m_strBaudRate = "115200";
    u.m_strParity = "Mark";
    // Bus type 3 sends zeros for the poll timing: those keep their values.
    u.m_strControlMode = "Number of bytes";
    u.m_strCharTimeout = "20";
    u.m_strFrameLength = "64";
    u.m_strAutoSend = "Enable";
    u.m_strAutoSendCycle = "2000";
    u.m_strUseCrc = "Enable";
    u.m_strCommInterface = "RS232";
    u.m_strDebugInterface = "RS485";
    EXPECT_TRUE(SameConfig(project->m_Config[0], expected));
    EXPECT_EQ(project->m_State.BusType, 3);
}

TEST_F(UploadedConfigTest, SlaveAndCustomProtocol) {
    // Slave: baud 04 is 9600, 01 is Odd, 0x11 is address 17, and 03 is Four-byte Big-endian and
    // Little-endian Swap. The Custom record (code 02) below reads baud 03 as 2400, parity 04 as
    // Space and swap 01 as Double-byte Swap.
    Read(1, "01 04 01 01 00 11 00 00 00 03 00 01 00");
    Read(3, "02 03 00 04 01 00 00 00 00 01 00 00 00");
    Apply();
    CONFIG slave = fresh->m_Config[1];
    slave.m_strProtocol = "Modbus Slave";
    slave.m_slave.m_strBaudRate = "9600";
    slave.m_slave.m_strDataBits = "7";
    slave.m_slave.m_strParity = "Odd";
    slave.m_slave.m_strSlaveAddress = "17";
    slave.m_slave.m_strByteSwap = "Four-byte Big-endian and Little-endian Swap";
    slave.m_slave.m_strStatusWord = "Enable";
    EXPECT_TRUE(SameConfig(project->m_Config[1], slave));
    CONFIG custom = fresh->m_Config[3];
    custom.m_strProtocol = "Custom Protocol";
    custom.m_custom.m_strBaudRate = "2400";
    custom.m_custom.m_strParity = "Space";
    custom.m_custom.m_strStopBits = "2";
    custom.m_custom.m_strByteSwap = "Double-byte Swap";
    EXPECT_TRUE(SameConfig(project->m_Config[3], custom));
}

TEST_F(UploadedConfigTest, CodesOutsideTheTablesKeepTheirTexts) {
    // Baud 0B, parity 07 and output mode 00 have no entry, and neither does the command's scan
    // byte 02, so each keeps the fresh project's text.
    Read(1, "00 0B 00 07 00 00 00 01 2C 00 00 00 0A");
    tables->UploadCommandCounts[1] = 1;
    tables->UploadCommandRecords[1][0] = Command("01 03 00 00 00 01 00 00 00 02 00");
    // Protocol code 06 matches no protocol.
    Read(2, "06 05 01 01 01 00 00 00 00 00 00 00 00");
    Apply();
    const CONFIG& master = project->m_Config[1];
    EXPECT_EQ(master.m_master.m_strBaudRate, "19200");
    EXPECT_EQ(master.m_master.m_strParity, "None");
    EXPECT_EQ(master.m_master.m_strOutputMode, "Change of Value");
    EXPECT_EQ(master.m_command[0].m_strScanType, "Fast Scan");
    // An unknown protocol code leaves the whole slot as the new project has it.
    EXPECT_TRUE(SameConfig(project->m_Config[2], fresh->m_Config[2]));
}

TEST_F(UploadedConfigTest, CommandCountBoundedByTheTable) {
    Read(1, "00 05 00 00 00 00 00 01 2C 00 03 00 0A");
    // Sixty commands are claimed but only kMaxCommands are kept; all share slave 1, so there is
    // one node.
    tables->UploadCommandCounts[1] = 60;
    for (auto& record : tables->UploadCommandRecords[1]) record = Command("01 03 00 00 00 01 00 00 00 00 00");
    Apply();
    EXPECT_EQ(project->m_Config[1].m_nCommandCount, kMaxCommands);
    EXPECT_EQ(project->m_Config[1].m_nNodeCount, 1);
}

// A general command's frame as the gateway returns it: 1A 3C s i, the description with
// the option nibbles the download put in, and a sum.
FrameBytes UploadedGeneral(int slot, int index, int options, int number, int slave) {
    // Bytes 4..61 hold b % 16, so the low nibbles are known. Options, number and slave are then
    // split into the high nibbles of bytes 4 and 19, 28 and 29, and 33 and 48. With options 0x26,
    // byte 4 becomes 0x24 and byte 19 becomes 0x63. Byte 62 is the low byte of the sum of bytes
    // 0..61.
    FrameBytes f{0x1A, 0x3C, static_cast<std::uint8_t>(slot), static_cast<std::uint8_t>(index)};
    for (int b = 4; b < 62; ++b) f[b] = static_cast<std::uint8_t>(b % 16);
    f[4] |= static_cast<std::uint8_t>(options & 0xF0);
    f[19] |= static_cast<std::uint8_t>((options & 0x0F) << 4);
    f[28] |= static_cast<std::uint8_t>(number & 0xF0);
    f[29] |= static_cast<std::uint8_t>((number & 0x0F) << 4);
    f[33] |= static_cast<std::uint8_t>(slave & 0xF0);
    f[48] |= static_cast<std::uint8_t>((slave & 0x0F) << 4);
    unsigned sum = 0;
    for (int b = 0; b < 62; ++b) sum += f[b];
    f[62] = static_cast<std::uint8_t>(sum);
    return f;
}

class UploadedGeneralCommandsTest : public UploadedConfigTest {
protected:
    // Subnet 2 polls; its three general commands are for slaves 5, 3 and 7.
    void SetUp() override {
        UploadedConfigTest::SetUp();
        // Protocol 03 is User Config in poll mode.
        Read(2, "03 05 00 00 00 00 00 01 2C 00 03 00 0A");
        tables->UploadGeneralCounts[2] = 3;
        // Options: hold + double-byte response swap + four-byte request swap; fast output; none.
        tables->UploadGeneralFrames[2][0] = UploadedGeneral(2, 0, 0x26, 18, 5);
        tables->UploadGeneralFrames[2][1] = UploadedGeneral(2, 1, 0x10, 2, 3);
        tables->UploadGeneralFrames[2][2] = UploadedGeneral(2, 2, 0x00, 7, 7);
    }
    // Decodes the subnet records first, then the general frames into the same project.
    void ApplyGeneral(bool nibbles) {
        Apply();
        ApplyUploadedGeneralCommands(*tables, nibbles, *project);
    }
};

TEST_F(UploadedGeneralCommandsTest, FromFirmware13TheNibblesGiveEachCommandItsSettings) {
    ApplyGeneral(true);
    const CONFIG& c = project->m_Config[2];
    ASSERT_EQ(c.m_nCommandCount, 3);
    // Nodes are the slave addresses in ascending order.
    ASSERT_EQ(c.m_nNodeCount, 3);
    EXPECT_EQ(c.m_node[0], (NODE{"3", "Node-3"}));
    EXPECT_EQ(c.m_node[1], (NODE{"5", "Node-5"}));
    EXPECT_EQ(c.m_node[2], (NODE{"7", "Node-7"}));
    // The function code is 100 plus the number nibbles (18 gives "118"), and the command index is
    // 100 plus the frame's index. Options 0x26 read as Hold, response Double-byte Swap and request
    // Four-byte Register Swap; 0x10 reads as fast output.
    struct Row {
        const char *function, *slave, *timeout, *fast, *respSwap, *swap, *index;
        int node;
    } rows[] = {
        {"118", "5", "Hold", "Disable", "Double-byte Swap", "Four-byte Register Swap", "100", 2},
        {"102", "3", "Clear", "Enable", "No Swap", "No Swap", "101", 1},
        {"107", "7", "Clear", "Disable", "No Swap", "No Swap", "102", 3},
    };
    for (int e = 0; e < 3; ++e) {
        SCOPED_TRACE(e);
        const INSTRUCTION& cmd = c.m_command[e];
        EXPECT_EQ(cmd.m_strFunctionCode, rows[e].function);
        EXPECT_EQ(cmd.m_strSlaveAddress, rows[e].slave);
        EXPECT_EQ(cmd.m_strTimeoutAction, rows[e].timeout);
        EXPECT_EQ(cmd.m_strFastOutput, rows[e].fast);
        EXPECT_EQ(cmd.m_strRespByteSwap, rows[e].respSwap);
        EXPECT_EQ(cmd.m_strByteSwap, rows[e].swap);
        EXPECT_EQ(cmd.m_strCommandIndex, rows[e].index);
        EXPECT_EQ(cmd.m_nNodeIndex, rows[e].node);
        // The stored record keeps the frame with its nibbles cleared.
        for (int b : {4, 19, 28, 29, 33, 48}) EXPECT_EQ(cmd.m_byFrame[b], b % 16) << b;
        EXPECT_EQ(cmd.m_byFrame[0], 0x1A);
    }
}

TEST_F(UploadedGeneralCommandsTest, BeforeFirmware13TheyAreNumberedUnderNode1) {
    // Without nibbles, every command goes to slave 1 under one node, numbered 101, 102 and 103 by
    // its place, and its frame is stored as uploaded.
    ApplyGeneral(false);
    const CONFIG& c = project->m_Config[2];
    ASSERT_EQ(c.m_nNodeCount, 1);
    EXPECT_EQ(c.m_node[0], (NODE{"1", "Node-1"}));
    for (int e = 0; e < 3; ++e) {
        EXPECT_EQ(c.m_command[e].m_strFunctionCode, std::to_string(101 + e));
        EXPECT_EQ(c.m_command[e].m_strSlaveAddress, "1");
        EXPECT_EQ(c.m_command[e].m_nNodeIndex, 1);
        EXPECT_EQ(c.m_command[e].m_byFrame, tables->UploadGeneralFrames[2][e]);
    }
}

TEST_F(UploadedConfigTest, DemotionParametersOfModbusMasterSubnets) {
    Read(1, "00 05 00 00 00 00 00 01 2C 00 03 00 0A");
    // Slot 2 holds a Modbus Slave record, so its demotion block is ignored.
    Read(2, "01 05 00 00 00 02 00 00 00 00 00 00 00");
    for (int slot : {1, 2}) {
        tables->DemotionRead[slot] = true;
        // The first byte is the slot; 01 enables auto demotion, 07 is the count, and 4E 20 is the
        // time, 20000.
        tables->UploadDemotion[slot] = {static_cast<std::uint8_t>(slot), 0, 1, 7, 0, 0, 0, 0, 0x4E, 0x20};
    }
    Apply();
    ApplyUploadedDemotion(*tables, *project);
    const MASTERPARAM& m = project->m_Config[1].m_master;
    EXPECT_EQ(m.m_strAutoDemotion, "Enable");
    EXPECT_EQ(m.m_strDemotionTimes, "7");
    EXPECT_EQ(m.m_strDemotionTime, "20000");
    // Not a Modbus Master subnet: nothing is taken.
    EXPECT_TRUE(project->m_Config[2].m_master == fresh->m_Config[2].m_master);
}

ParameterBlock Block(std::vector<ModuleEntry> modules) {
    ParameterBlock block;
    // ipMode 1 decodes to "DHCP".
    block.ipMode = 1;
    block.ipAddress = {10, 0, 0, 5};
    block.subnetMask = {255, 0, 0, 0};
    block.gateway = {10, 0, 0, 1};
    block.dns1 = {0xFF, 0xFF, 0xFF, 0xFF};
    block.dns2 = {1, 1, 1, 1};
    block.inputBytes = 24;
    block.outputBytes = 40;
    block.modules = std::move(modules);
    return block;
}

TEST_F(UploadedConfigTest, ParameterBlockGivesTheEthernetSideAndTheModules) {
    // Input 16 bytes, output 32 bytes, input+output 8 bytes.
    const ParameterBlock block = Block({{1016, 1, 256, 0}, {2032, 2, 0, 256}, {3008, 3, 272, 288}});
    // Each module is code, row, input start and output start. The code's thousands digit is the
    // kind (1 input, 2 output, 3 both) and the rest is its size in bytes, so 3008 is an 8-byte
    // module counted in both the input and output lists.
    ApplyUploadedParameters(block, {}, *project);
    const FIELDBUS& bus = project->m_FieldBus;
    EXPECT_EQ(bus.m_strBusName, "EtherNet/IP");
    EXPECT_EQ(bus.m_strIpMode, "DHCP");
    EXPECT_EQ(bus.m_strIpAddress, "10.0.0.5");
    EXPECT_EQ(bus.m_strSubnetMask, "255.0.0.0");
    EXPECT_EQ(bus.m_strGateway, "10.0.0.1");
    EXPECT_EQ(bus.m_strDns1, "0.0.0.0");  // FF FF FF FF does not parse: the default
    EXPECT_EQ(bus.m_strDns2, "1.1.1.1");
    EXPECT_EQ(bus.m_strInputBytes, "24");
    EXPECT_EQ(bus.m_strOutputBytes, "40");

    const ModuleTable& t = project->m_Modules;
    // Rows start at 1: three modules give RowCount 4, and an empty block gives 1.
    EXPECT_EQ(t.RowCount, 4);
    EXPECT_EQ(std::vector<int>(t.RowKind.begin() + 1, t.RowKind.begin() + 4), (std::vector<int>{2, 3, 1}));
    EXPECT_EQ(t.InCount, 2);
    EXPECT_EQ(t.OutCount, 2);
    EXPECT_EQ(std::vector<int>(t.InSize.begin(), t.InSize.begin() + 2), (std::vector<int>{16, 8}));
    EXPECT_EQ(std::vector<int>(t.InStart.begin(), t.InStart.begin() + 2), (std::vector<int>{256, 272}));
    EXPECT_EQ(std::vector<int>(t.OutSize.begin(), t.OutSize.begin() + 2), (std::vector<int>{32, 8}));
    EXPECT_EQ(std::vector<int>(t.OutStart.begin(), t.OutStart.begin() + 2), (std::vector<int>{256, 288}));
    EXPECT_TRUE(project->m_State.PlcAddressMode);
}

TEST_F(UploadedConfigTest, ModuleOfASizeOutsideTheCatalogueKeepsItsRowEmpty) {
    // Code 1003 names a 3-byte input, which is not in the catalogue, so row 1 stays empty and only
    // the 4-byte module is counted.
    ApplyUploadedParameters(Block({{1003, 1, 256, 0}, {1004, 2, 256, 0}}), {}, *project);
    const ModuleTable& t = project->m_Modules;
    EXPECT_EQ(t.RowCount, 3);
    EXPECT_EQ(t.RowKind[1], ModuleNone);
    EXPECT_EQ(t.RowKind[2], ModuleInput);
    EXPECT_EQ(t.InCount, 1);
    EXPECT_EQ(t.InSize[0], 4);
}

TEST_F(UploadedConfigTest, TheChosenDevicesAddressesWinOverTheGateways) {
    // The addresses passed in replace the block's 10.0.0.x values.
    ApplyUploadedParameters(Block({}), {"192.168.1.50", "255.255.255.0", "192.168.1.1"}, *project);
    EXPECT_EQ(project->m_FieldBus.m_strIpAddress, "192.168.1.50");
    EXPECT_EQ(project->m_FieldBus.m_strSubnetMask, "255.255.255.0");
    EXPECT_EQ(project->m_FieldBus.m_strGateway, "192.168.1.1");
    EXPECT_EQ(project->m_Modules.RowCount, 1);
    EXPECT_FALSE(project->m_State.PlcAddressMode);
}

}  // namespace
