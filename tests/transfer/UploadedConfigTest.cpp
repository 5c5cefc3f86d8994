#include <gtest/gtest.h>

#include <memory>

#include "support/HexBytes.h"
#include "support/ProjectCompare.h"
#include "support/SerialGateway.h"
#include "transfer/UploadedConfig.h"

// The decode of an upload into a new project: each protocol's record, the Modbus
// Master commands with their nodes, and what the frames do not carry.

namespace {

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
        tables->GatewayTypeInfo[0] = 3;
    }
    void Read(int slot, const char* record) {
        tables->UploadSubnetRecords[slot] = Record(record);
        tables->SubnetRead[slot] = true;
    }
    void Apply(SubnetFrameForm form = SubnetFrameForm::Normal) {
        ApplyUploadedConfig(*tables, form, *project);
    }

    std::unique_ptr<Project> fresh = serialfix::FreshProject();
    std::unique_ptr<Project> project = std::make_unique<Project>();
    std::unique_ptr<UploadTables> tables = std::make_unique<UploadTables>();
};

TEST_F(UploadedConfigTest, ModbusMasterWithNodesInOrderOfFirstAppearance) {
    Read(1, "00 09 01 02 01 00 01 03 E8 0A 04 01 0A");
    tables->UploadCommandCounts[1] = 4;
    auto& records = tables->UploadCommandRecords[1];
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
    Read(1, "00 0B 00 07 00 00 00 01 2C 00 00 00 0A");
    tables->UploadCommandCounts[1] = 1;
    tables->UploadCommandRecords[1][0] = Command("01 03 00 00 00 01 00 00 00 02 00");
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
    tables->UploadCommandCounts[1] = 60;
    for (auto& record : tables->UploadCommandRecords[1]) record = Command("01 03 00 00 00 01 00 00 00 00 00");
    Apply();
    EXPECT_EQ(project->m_Config[1].m_nCommandCount, kMaxCommands);
    EXPECT_EQ(project->m_Config[1].m_nNodeCount, 1);
}

}  // namespace
