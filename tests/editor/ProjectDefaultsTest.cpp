/*
 * Checks ResetProject, DefaultCommandByteSwap and CreateDefaultProject. ResetProject returns a
 * project to the defaults that the Expected builders spell out: field bus settings chosen by bus
 * type, every parameter block, every node and command entry of every slot, and an empty module
 * table. The project state is kept apart from two flags. CreateDefaultProject is applied to a
 * reset project to build the example, one node with a read and a write command per subnet plus
 * Ethernet settings and module rows, and it reports a mapping result.
 */
#include <gtest/gtest.h>

#include "editor/ProjectDefaults.h"
#include "model/Project.h"

namespace {

// Master parameter defaults, the same in every slot after a reset.
MASTERPARAM ExpectedMaster() {
    MASTERPARAM m;
    m.m_strBaudRate = "19200";
    m.m_strDataBits = "8";
    m.m_strParity = "None";
    m.m_strStopBits = "1";
    m.m_strTransMode = "RTU";
    m.m_strRespTimeout = "300";
    m.m_strPollDelay = "0";
    m.m_strOutputMode = "Change of Value";
    m.m_strOutputPulse = "-1";
    m.m_strScanRate = "10";
    m.m_strStatusWord = "Disable";
    m.m_strAutoDemotion = "Disable";
    m.m_strDemotionTimes = "3";
    m.m_strDemotionTime = "10000";
    return m;
}

// The slave address is the only per-slot default: slot k gets address k.
SLAVEPARAM ExpectedSlave(const char* address) {
    SLAVEPARAM s;
    s.m_strBaudRate = "19200";
    s.m_strDataBits = "8";
    s.m_strParity = "None";
    s.m_strStopBits = "1";
    s.m_strSlaveAddress = address;
    s.m_strTransMode = "RTU";
    s.m_strStatusWord = "Disable";
    s.m_strByteSwap = "No Swap";
    return s;
}

CUSTOMPARAM ExpectedCustom() {
    CUSTOMPARAM c;
    c.m_strBaudRate = "19200";
    c.m_strDataBits = "8";
    c.m_strParity = "None";
    c.m_strStopBits = "1";
    c.m_strStatusWord = "Disable";
    c.m_strByteSwap = "No Swap";
    return c;
}

USERPARAM ExpectedUser() {
    USERPARAM u;
    u.m_strBaudRate = "19200";
    u.m_strDataBits = "8";
    u.m_strParity = "None";
    u.m_strStopBits = "1";
    u.m_strTransMode = "RTU";
    u.m_strRespTimeout = "300";
    u.m_strPollDelay = "0";
    u.m_strOutputMode = "Change of Value";
    u.m_strOutputPulse = "-1";
    u.m_strScanRate = "10";
    u.m_strControlMode = "Frame that got the Time Interval between Characters";
    u.m_strCharTimeout = "10";
    u.m_strFrameLength = "111";
    u.m_strAutoSend = "Disable";
    u.m_strAutoSendCycle = "1000";
    u.m_strUseCrc = "Disable";
    u.m_strCommInterface = "RS485";
    u.m_strDebugInterface = "RS232";
    u.m_strValidDataLength = "Enable";
    u.m_strCommMode = "Poll Mode";
    u.m_strCharInterval = "3";
    u.m_strCheckMode = "None";
    u.m_strStatusWord = "Disable";
    return u;
}

// Default command entry; only its byte swap depends on the project state, through
// DefaultCommandByteSwap.
INSTRUCTION ExpectedCommand(const char* byteSwap) {
    INSTRUCTION c;
    c.m_strByteSwap = byteSwap;
    c.m_strRespByteSwap = "No Swap";
    c.m_strScanType = "Fast Scan";
    c.m_strFastOutput = "Disable";
    c.m_strIndexValue = "0";
    c.m_strTimeoutAction = "Clear";
    return c;
}

// A project with something in every part the reset covers.
Project DirtyProject() {
    Project p;
    p.m_State.BusType = kBusTypeProfinet;
    p.m_Modules.Add(ModuleInput, 16);
    p.m_Modules.Add(ModuleOutput, 8);
    p.m_FieldBus.m_strIpAddress = "10.0.0.1";
    p.m_FieldBus.m_nInCount = 7;  // the file copy of the modules
    for (CONFIG& c : p.m_Config) {
        c.m_strProtocol = "User Config";
        c.m_master.m_strStatusWord = "Enable";
        c.m_slave.m_strReserved2 = "x";
        c.m_user.m_strMapLength = "20";
        c.m_nNodeCount = 3;
        c.m_nCommandCount = 47;
        // Entries beyond the counts are dirtied too, so the comparisons show the reset covers
        // every table entry and not only those in use.
        c.m_node[47].m_strAddress = "9";
        c.m_command[47].m_strBitOffset = "3";
        c.m_command[20].m_byFrame[5] = 0x77;
        c.m_command[20].m_nNodeIndex = 4;
    }
    return p;
}

}  // namespace

TEST(ResetProject, FieldBusByBusType) {
    struct Case {
        std::int32_t busType;
        const char* bytes;
    } cases[] = {{0, "64"}, {1, "112"}, {2, "0"}, {3, "112"}, {4, "0"}};
    for (const auto& c : cases) {
        Project p = DirtyProject();
        p.m_State.BusType = c.busType;
        ResetProject(p);
        FIELDBUS expected;
        // The bus name is "DeviceNet" whatever the bus type.
        expected.m_strBusName = "DeviceNet";
        expected.m_strDeviceNetAddress = "0";
        expected.m_strInputBytes = c.bytes;
        expected.m_strOutputBytes = c.bytes;
        expected.m_strIpMode = "Manually Assign";
        expected.m_strIpAddress = "192.168.0.10";
        expected.m_strSubnetMask = "255.255.255.0";
        expected.m_strGateway = "192.168.0.1";
        expected.m_strDns1 = "0.0.0.0";
        expected.m_strDns2 = "0.0.0.0";
        expected.m_nInCount = 7;  // the module copies are left alone
        EXPECT_EQ(p.m_FieldBus, expected) << "bus type " << c.busType;
    }
}

TEST(ResetProject, EverySlotEveryNodeEveryCommand) {
    struct Case {
        std::int32_t busType;
        bool dataFilterBefore;
        const char* byteSwap;
    } cases[] = {
        {kBusTypeProfinet, false, "No Swap"},
        {3, false, "Full Word"},
        // A flag left from an opened file no longer reaches the new project.
        {kBusTypeProfinet, true, "No Swap"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(testing::Message() << "bus type " << c.busType << " data filter " << c.dataFilterBefore);
        Project p = DirtyProject();
        p.m_State.BusType = c.busType;
        p.m_State.DataFilterMode = c.dataFilterBefore;
        p.m_State.ExtendedSubnetParams = true;
        // The data filter flag set above is cleared by the reset before the commands take their
        // byte swap, so both PROFINET cases expect "No Swap".
        ResetProject(p);

        EXPECT_FALSE(p.m_State.DataFilterMode);
        EXPECT_FALSE(p.m_State.ExtendedSubnetParams);
        // Slot k expects slave address k.
        const char* slaveAddresses[] = {"0", "1", "2", "3"};
        for (int k = 0; k < kSlotCount; ++k) {
            SCOPED_TRACE(k);
            const CONFIG& slot = p.m_Config[k];
            EXPECT_EQ(slot.m_strProtocol, "Modbus Master");
            EXPECT_EQ(slot.m_nNodeCount, 0);
            EXPECT_EQ(slot.m_nCommandCount, 0);
            EXPECT_EQ(slot.m_master, ExpectedMaster());
            EXPECT_EQ(slot.m_slave, ExpectedSlave(slaveAddresses[k]));
            EXPECT_EQ(slot.m_custom, ExpectedCustom());
            EXPECT_EQ(slot.m_user, ExpectedUser());
            // Every entry of the node and command tables is checked, not only the first count of
            // them.
            for (const NODE& node : slot.m_node) EXPECT_EQ(node, (NODE{"-1", "New node"}));
            for (const INSTRUCTION& cmd : slot.m_command) EXPECT_EQ(cmd, ExpectedCommand(c.byteSwap));
        }
    }
}

TEST(ResetProject, ClearsModulesAndLeavesTheProjectState) {
    Project p = DirtyProject();
    p.m_State.GatewayModel = kModelTwoSubnets;
    p.m_State.PortLayout = 2;
    p.m_State.SubnetCountMode = 1;
    p.m_State.ConfigModified = true;
    p.m_State.ProjectLoaded = true;
    p.m_State.PlcAddressMode = true;
    p.m_State.LoadedConfigVersion = 300;
    // Copied before the reset: the state must come back equal, gateway layout, flags and loaded
    // version included.
    ProjectState expected = p.m_State;
    ResetProject(p);

    // The reset module table equals a default-built one, which has no modules but a RowCount of 1.
    EXPECT_EQ(p.m_Modules, ModuleTable{});
    EXPECT_EQ(p.m_Modules.RowCount, 1);
    EXPECT_EQ(p.m_State, expected);
}

TEST(ResetProject, DataFilterDefaultOfNewCommands) {
    struct Case {
        bool dataFilter;
        std::int32_t busType;
        const char* byteSwap;
    } cases[] = {
        {false, 2, "No Swap"},  {true, 2, "Full Word"}, {false, 3, "Full Word"},
        {true, 0, "Full Word"}, {false, 1, "No Swap"},
    };
    // Only the flag and the bus type feed the choice: with data filter on, bus types 2 and 0 give
    // "Full Word"; with it off, 3 gives "Full Word" while 2 and 1 give "No Swap".
    for (const auto& c : cases) {
        ProjectState state;
        state.DataFilterMode = c.dataFilter;
        state.BusType = c.busType;
        EXPECT_EQ(DefaultCommandByteSwap(state), c.byteSwap) << c.dataFilter << " " << c.busType;
    }
}

namespace {

// Per gateway model, the expected mapping addresses of the read and of the write command in slots
// 1 to 3.
struct ExampleCase {
    std::int32_t model;
    const char* reads[3];
    const char* writes[3];
};

// Builds the example the way a new project is built, reset first and then CreateDefaultProject,
// and hands its mapping result back through result.
Project ExampleProject(std::int32_t model, MappingResult& result) {
    Project p;
    p.m_State.BusType = kBusTypeProfinet;
    p.m_State.GatewayModel = model;
    ResetProject(p);
    result = CreateDefaultProject(p);
    return p;
}

}  // namespace

TEST(CreateDefaultProject, ExampleProjectOnBothModels) {
    const ExampleCase cases[] = {
        {kModelThreeSubnets, {"0", "10", "20"}, {"4000", "4010", "4020"}},
        // Slot 3 is outside the two-subnet model: its example addresses stay.
        {kModelTwoSubnets, {"0", "10", "0"}, {"4000", "4010", "4000"}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.model);
        MappingResult result;
        const Project p = ExampleProject(c.model, result);
        EXPECT_TRUE(result.Passed());
        EXPECT_EQ(result.messageId, 0) << "the example is mapped silently";
        // Building the example does not mark the configuration as modified.
        EXPECT_FALSE(p.m_State.ConfigModified);

        // Slots 1 to 3 each get node "1" with a function 3 read and a function 16 write of 8
        // registers from address 0; in the three-subnet model the mappings step by 10, 0/10/20 for
        // reads and 4000/4010/4020 for writes.
        for (int s = 1; s <= 3; ++s) {
            SCOPED_TRACE(s);
            const CONFIG& slot = p.m_Config[s];
            EXPECT_EQ(slot.m_strProtocol, "Modbus Master");
            EXPECT_EQ(slot.m_nNodeCount, 1);
            EXPECT_EQ(slot.m_nCommandCount, 2);
            EXPECT_EQ(slot.m_node[0], (NODE{"1", "Node-1"}));
            EXPECT_EQ(slot.m_node[1], (NODE{"-1", "New node"}));

            INSTRUCTION read = ExpectedCommand("No Swap");
            read.m_strSlaveAddress = "1";
            read.m_strFunctionCode = "3";
            read.m_strStartAddress = "0";
            read.m_strDataCount = "8";
            read.m_strMappingAddress = c.reads[s - 1];
            // Byte count 16 is 8 registers of 2 bytes each.
            read.m_strByteCount = "16";
            read.m_strCheckType = "CRC";
            read.m_nNodeIndex = 1;
            INSTRUCTION write = read;
            write.m_strFunctionCode = "16";
            write.m_strMappingAddress = c.writes[s - 1];
            EXPECT_EQ(slot.m_command[0], read);
            EXPECT_EQ(slot.m_command[1], write);
            // The entry after the two commands keeps the reset defaults.
            EXPECT_EQ(slot.m_command[2], ExpectedCommand("No Swap"));
        }
        // Slot 0 is given no nodes or commands.
        EXPECT_EQ(p.m_Config[0].m_nNodeCount, 0);
        EXPECT_EQ(p.m_Config[0].m_nCommandCount, 0);
    }
}

TEST(CreateDefaultProject, EthernetSideAndModules) {
    MappingResult result;
    const Project p = ExampleProject(kModelThreeSubnets, result);
    const FIELDBUS& bus = p.m_FieldBus;
    EXPECT_EQ(bus.m_strBusName, "EtherNet/IP");
    EXPECT_EQ(bus.m_strDeviceNetAddress, "0");
    // Input and output are 256 bytes each way; the two module rows below take 128 bytes each.
    EXPECT_EQ(bus.m_strInputBytes, "256");
    EXPECT_EQ(bus.m_strOutputBytes, "256");
    EXPECT_EQ(bus.m_strIpAddress, "192.168.0.10");
    EXPECT_EQ(bus.m_strSubnetMask, "255.255.255.0");
    // The example sets the gateway to the same value as the IP address, unlike the reset default
    // 192.168.0.1.
    EXPECT_EQ(bus.m_strGateway, "192.168.0.10");
    EXPECT_EQ(bus.m_strIpMode, "Manually Assign");
    EXPECT_EQ(bus.m_strDns1, "0.0.0.0");
    EXPECT_EQ(bus.m_strDns2, "0.0.0.0");
    // The example switches PlcAddressMode on; being part of the state, it is not cleared by a
    // later reset.
    EXPECT_TRUE(p.m_State.PlcAddressMode);

    ModuleTable expected;
    // Module sizes and starts are indexed from 0 and row kinds from 1: the second module starts at
    // 256 + 128 = 384, and RowCount 3 is the two modules plus the one row an empty table already
    // has.
    expected.InSize[0] = 128;
    expected.InStart[0] = 256;
    expected.OutSize[0] = 128;
    expected.OutStart[0] = 256;
    expected.InSize[1] = 128;
    expected.InStart[1] = 384;
    expected.OutSize[1] = 128;
    expected.OutStart[1] = 384;
    expected.RowKind[1] = ModuleInputOutput;
    expected.RowKind[2] = ModuleInputOutput;
    expected.RowCount = 3;
    expected.InCount = 2;
    expected.OutCount = 2;
    EXPECT_EQ(p.m_Modules, expected);
}

TEST(CreateDefaultProject, NewProjectAfterTheExampleIsTheResetStateOnly) {
    MappingResult result;
    Project p = ExampleProject(kModelThreeSubnets, result);
    ResetProject(p);
    Project fresh;
    // The fresh project takes over p's state because ResetProject keeps the state, PlcAddressMode
    // from the example included; the tables must then match in full.
    fresh.m_State = p.m_State;
    ResetProject(fresh);
    EXPECT_TRUE(p == fresh);
    // The example's gateway address and module rows do not survive the reset.
    EXPECT_EQ(p.m_FieldBus.m_strGateway, "192.168.0.1");
    EXPECT_EQ(p.m_Modules.RowCount, 1);
}
