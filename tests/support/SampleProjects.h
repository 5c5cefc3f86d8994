/*
 * Builds sample projects for editor tests. SetDefaults writes a subnet's starting values into
 * every protocol block and resets all node and command entries. AddNode and AddCommand append at
 * the current counts, and Example combines these into a PROFINET project. AddCommand copies the
 * slave address from a node already added, so nodes must go in before the commands that refer to
 * them.
 */
#pragma once

#include <string>

#include "model/Project.h"

// Small projects for editor tests, with the values a new project starts from.
namespace sample {

// For tables of project changes: the change that leaves the project as it is.
inline void Nothing(Project&) {}

// slot feeds only the slave block's address, so slot 2 gives "2". The node and command counts are
// not touched.
inline void SetDefaults(CONFIG& subnet, int slot) {
    subnet.m_strProtocol = "Modbus Master";
    // A generic lambda, so one body sets the shared serial fields on all four block types.
    auto serial = [](auto& block) {
        block.m_strBaudRate = "19200";
        block.m_strDataBits = "8";
        block.m_strParity = "None";
        block.m_strStopBits = "1";
        block.m_strStatusWord = "Disable";
    };
    serial(subnet.m_master);
    serial(subnet.m_slave);
    serial(subnet.m_custom);
    serial(subnet.m_user);
    MASTERPARAM& m = subnet.m_master;
    m.m_strTransMode = "RTU";
    m.m_strRespTimeout = "300";
    m.m_strPollDelay = "0";
    m.m_strOutputMode = "Change of Value";
    m.m_strOutputPulse = "-1";
    m.m_strScanRate = "10";
    m.m_strAutoDemotion = "Disable";
    m.m_strDemotionTimes = "3";
    m.m_strDemotionTime = "10000";
    subnet.m_slave.m_strSlaveAddress = std::to_string(slot);
    subnet.m_slave.m_strTransMode = "RTU";
    subnet.m_slave.m_strByteSwap = "No Swap";
    subnet.m_custom.m_strByteSwap = "No Swap";
    USERPARAM& u = subnet.m_user;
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
    u.m_strCommMode = "Poll Mode";
    u.m_strCharInterval = "3";
    u.m_strCheckMode = "None";
    // Every node entry is reset, counted or not, to address "-1" and the name "New node".
    for (auto& node : subnet.m_node) node = {"-1", "New node"};
    for (auto& command : subnet.m_command) {
        // Each command is reset to a default INSTRUCTION first and then given the texts that
        // differ from it.
        command = INSTRUCTION{};
        command.m_strScanType = "Fast Scan";
        command.m_strFastOutput = "Disable";
        command.m_strIndexValue = "0";
        command.m_strByteSwap = "No Swap";
        command.m_strRespByteSwap = "No Swap";
        command.m_strTimeoutAction = "Clear";
    }
}

inline INSTRUCTION& AddCommand(CONFIG& subnet, int nodeIndex, const std::string& functionCode,
                               const std::string& mapping) {
    // The post-increment writes at the old count and then raises it.
    INSTRUCTION& c = subnet.m_command[subnet.m_nCommandCount++];
    // nodeIndex is 1-based, so index 1 reads m_node[0].
    c.m_strSlaveAddress = subnet.m_node[nodeIndex - 1].m_strAddress;
    c.m_strFunctionCode = functionCode;
    c.m_strStartAddress = "0";
    c.m_strDataCount = "8";
    c.m_strMappingAddress = mapping;
    c.m_strByteCount = "16";
    c.m_strCheckType = "CRC";
    c.m_nNodeIndex = nodeIndex;
    return c;
}

inline NODE& AddNode(CONFIG& subnet, const std::string& address) {
    NODE& node = subnet.m_node[subnet.m_nNodeCount++];
    node = {address, "Node-" + address};
    return node;
}

// A PROFINET project like the example one: in every subnet "Node-1" with a read
// (FC 3) and a write (FC 16) command.
inline Project Example(int model = kModelThreeSubnets, int layout = 1) {
    Project p;
    p.m_State.BusType = kBusTypeProfinet;
    p.m_State.GatewayModel = model;
    // Only the two-subnet model uses the layout argument, and every other model gets 0.
    p.m_State.PortLayout = model == kModelTwoSubnets ? layout : 0;
    p.m_FieldBus.m_strIpMode = "Manually Assign";
    p.m_FieldBus.m_strIpAddress = "192.168.0.10";
    p.m_FieldBus.m_strSubnetMask = "255.255.255.0";
    p.m_FieldBus.m_strGateway = "192.168.0.10";
    p.m_FieldBus.m_strDns1 = "0.0.0.0";
    p.m_FieldBus.m_strDns2 = "0.0.0.0";
    p.m_FieldBus.m_strInputBytes = "256";
    p.m_FieldBus.m_strOutputBytes = "256";
    for (int slot = 0; slot < kSlotCount; ++slot) {
        CONFIG& subnet = p.m_Config[slot];
        SetDefaults(subnet, slot);
        // Slot 0 keeps only the defaults and gets no node or commands.
        if (slot == 0) continue;
        AddNode(subnet, "1");
        // Mapping addresses step by 10 per slot. Slot 1 maps its read to 0 and its write to 4000,
        // and slot 3 maps them to 20 and 4020.
        AddCommand(subnet, 1, "3", std::to_string((slot - 1) * 10));
        AddCommand(subnet, 1, "16", std::to_string(4000 + (slot - 1) * 10));
    }
    return p;
}

}  // namespace sample
