#pragma once

#include <cstdint>

#include "model/Project.h"
#include "transfer/ParameterBlock.h"
#include "transfer/SubnetFrame.h"
#include "transfer/UploadTables.h"

// Decodes what an upload read into a project that was just reset for it: the
// bus type (the gateway type minus one), the parameters of every subnet whose
// record came in (read in `form`), and the Modbus Master commands with their
// nodes, the distinct slave addresses in order of first appearance. Only what the
// gateway's frames carry is written: fields a protocol or form does not send keep
// their new-project values. General commands and the demotion parameters are applied
// by the two functions below.
void ApplyUploadedConfig(const UploadTables& tables, SubnetFrameForm form, Project& project);

// The general commands of every slot whose count came in: the slot's command count
// becomes that count and each frame goes into its command's record. With option
// nibbles (firmware 1.3 on) the nibbles give each command's settings, number and slave
// and are cleared in the stored record; the nodes are the distinct slave addresses in
// ascending order. Without them the commands are numbered 1, 2, 3 ... in upload order
// and all belong to one node "1" named "Node-1".
void ApplyUploadedGeneralCommands(const UploadTables& tables, bool optionNibbles, Project& project);

// One general command's settings from its option byte (fast output bit 4, hold bit 5,
// response byte swap bits 2-3, request byte swap bits 0-1), its index and slave.
void ApplyUploadedCommandFlags(std::uint8_t options, int slaveAddress, int slot, int index, Project& project);

// The demotion parameters read for the Modbus Master subnets.
void ApplyUploadedDemotion(const UploadTables& tables, Project& project);

// The clicked device's addresses, which the upload takes over those the gateway stores.
struct ClickedAddresses {
    std::string ip;
    std::string mask;
    std::string gateway;
};

// The Ethernet side and the PROFINET modules of a parameter block: IP mode, the five
// addresses (one the gateway sent as 255.255.255.255 gets its default; the clicked
// device's IP, mask and gateway win where they are known), the byte totals and the
// module table, rows by the entries' slots and blocks by counting the rows before them.
// Identifiers outside the module catalogue leave their row empty.
void ApplyUploadedParameters(const ParameterBlock& block, const ClickedAddresses& clicked, Project& project);
