#pragma once

#include <string>

#include "model/Project.h"

// A PROFINET project shaped like the example project: every subnet a Modbus
// Master with the reset's parameters, "Node-1" and a read (FC 3 at 0x10) and a
// write (FC 16 at 0x4000) command of 8 registers each.
inline Project ExampleProject(int model = 0, int portLayout = 0) {
    Project p;
    p.state.BusType = 2;
    p.state.GatewayModel = model;
    p.state.PortLayout = portLayout;
    for (int slot = 0; slot < kSlotCount; ++slot) {
        CONFIG& c = p.m_Config[slot];
        c.m_strProtocol = "Modbus Master";
        c.m_master = {"19200",           "8",  "None", "1",       "RTU",     "300", "0",
                      "Change of Value", "-1", "10",   "Disable", "Disable", "3",   "10000"};
        c.m_slave.m_strBaudRate = c.m_custom.m_strBaudRate = c.m_user.m_strBaudRate = "19200";
        c.m_slave.m_strDataBits = c.m_custom.m_strDataBits = c.m_user.m_strDataBits = "8";
        c.m_slave.m_strParity = c.m_custom.m_strParity = c.m_user.m_strParity = "None";
        c.m_slave.m_strStopBits = c.m_custom.m_strStopBits = c.m_user.m_strStopBits = "1";
        c.m_slave.m_strTransMode = c.m_user.m_strTransMode = "RTU";
        c.m_slave.m_strSlaveAddress = std::to_string(slot);
        c.m_slave.m_strStatusWord = c.m_custom.m_strStatusWord = c.m_user.m_strStatusWord = "Disable";
        c.m_slave.m_strByteSwap = c.m_custom.m_strByteSwap = "No Swap";
        USERPARAM& u = c.m_user;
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
        for (auto& node : c.m_node) node = {"-1", "New node"};
        for (auto& cmd : c.m_command) {
            cmd.m_strScanType = "Fast Scan";
            cmd.m_strFastOutput = "Disable";
            cmd.m_strIndexValue = "0";
            cmd.m_strByteSwap = cmd.m_strRespByteSwap = "No Swap";
            cmd.m_strTimeoutAction = "Clear";
        }
        if (slot == 0) continue;
        c.m_nNodeCount = 1;
        c.m_node[0] = {"1", "Node-1"};
        c.m_nCommandCount = 2;
        for (int i = 0; i < 2; ++i) {
            INSTRUCTION& cmd = c.m_command[i];
            cmd.m_strSlaveAddress = "1";
            cmd.m_strFunctionCode = i == 0 ? "3" : "16";
            cmd.m_strStartAddress = "0";
            cmd.m_strDataCount = "8";
            cmd.m_strMappingAddress = i == 0 ? "10" : "4000";
            cmd.m_strByteCount = "16";
            cmd.m_strCheckType = "CRC";
            cmd.m_nNodeIndex = 1;
            cmd.m_strIndexValue = std::to_string(i);
        }
    }
    return p;
}

// Turns slot's subnet into a User Config subnet in Poll Mode whose commands are
// general commands numbered 1, 2, ...
inline void MakeUserConfig(Project& p, int slot) {
    CONFIG& c = p.m_Config[slot];
    c.m_strProtocol = "User Config";
    for (int i = 0; i < c.m_nCommandCount; ++i) c.m_command[i].m_strFunctionCode = std::to_string(101 + i);
}
