#pragma once

#include <string>

// The sheets of the shipped workbook templates, as the export tests name them.
inline const char* const kMaster = "Master Command";
inline const char* const kGeneral = "General Command";
inline const char* const kCommands = "Command List";
inline const char* const kFieldBus = "Field Bus";
inline const char* const kSubnet = "Subnet";
inline const char* const kEthernet = "Ethernet";
inline const char* const kModule = "PROFINET Module";

// The templates as they ship beside the program.
inline const std::string kBeside = BESIDE_DIR;
