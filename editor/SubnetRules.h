#pragma once

#include "model/GeneralCommand.h"
#include "model/Project.h"

// Limits of node and command editing.
inline constexpr int kMaxNodesPerSubnet = 48;
inline constexpr int kMaxModbusCommands = 48;
inline constexpr int kMaxGeneralCommands = 30;
inline constexpr int kMaxRs232Nodes = 1;
inline constexpr int kMaxTwoSubnetNodes = 4;  // slots 1 and 2 together on the two-subnet model
inline constexpr int kMaxGeneralCommandNumber = 255;
inline constexpr int kFirstGeneralFunctionCode = kGeneralCommandOffset + 1;
inline constexpr int kLastGeneralFunctionCode = kGeneralCommandOffset + kMaxGeneralCommandNumber;

// Both command limits, the general and the Modbus one, report with this text.
inline constexpr const char* kCommandOverflowText = "The  command number overflowed! ";

bool IsTwoSubnetModel(const ProjectState& state);
// The two-subnet model's RS-232 subnet: slot 2 with port layout 2, else slot 1.
int Rs232Slot(const ProjectState& state);
// Nodes of slots 1 and 2 together.
int NodesOfFirstTwoSlots(const Project& project);
// The two-subnet model allows no further node in slots 1 and 2.
bool TwoSubnetNodesFull(const Project& project);

bool IsUserConfigSubnet(const Project& project, int slot);
