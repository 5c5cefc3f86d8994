#pragma once

#include <string>

#include "mapping/MappingResult.h"
#include "model/Config.h"
#include "model/ProjectState.h"

struct Project;

// Puts the whole project into its default state: the Ethernet side, the module
// table and every member of all four slots with all 48 nodes and commands. A
// reset starts a new project, so it first clears DataFilterMode and
// ExtendedSubnetParams (a flag left from an opened file would otherwise give
// the new project data-filter commands). It does not touch PlcAddressMode,
// ConfigModified, ProjectLoaded, GatewayModel, PortLayout, BusType or
// SubnetCountMode. (The value commit compares protocol and mode choices with the
// subnet's current texts, so the reset keeps no remembered selections.)
void ResetProject(Project& project);

// Builds the example project of the first start over a freshly reset one:
// two 128-byte input+output modules, and in slots 1 to 3 "Node-1" with one
// read and one write command, mapped by a silent Automap. The caller rebuilds
// the tree; the result is Automap's (it carries no message on success).
MappingResult CreateDefaultProject(Project& project);

// Byte handling of a new command: the data filter "Full Word" while
// DataFilterMode is set or on bus type 3, else "No Swap".
std::string DefaultCommandByteSwap(const ProjectState& state);

// A command record as the reset leaves it; every new command starts from it.
INSTRUCTION DefaultCommand(const ProjectState& state);
