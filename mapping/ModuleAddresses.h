#pragma once

#include <cstdint>
#include <string_view>

struct Project;
class UserPrompt;

// Command mapping addresses in two forms: as gateway buffer addresses (hex
// texts, "4000".."43ff" for the output area) and as PLC module addresses (the
// decimal I/Q address inside a module block). The blocks of one direction lie
// one after another in the buffer in block order, so block i covers the buffer
// offsets S .. S+size-1, S being the sizes of the blocks before it.

// A buffer address text as an offset in its data area: four characters give
// the value of the last three ("4010" gives 0x10), one to three characters
// the value of all; any other length gives 0. A character that is no hex digit
// counts 0.
int ParseHexAddress(std::string_view text);

struct CommandRef {
    int slot = -1;
    int command = -1;
    bool Found() const { return slot >= 0; }
};

// The first input command (function codes "1".."4") of the model's subnets whose
// data end beyond `inputTotal` bytes of buffer. Mapping addresses are read as
// the buffer addresses (hex) that the editor, Automap and the download use.
CommandRef FirstInputCommandBeyond(const Project& project, std::int64_t inputTotal);

// Outcome of a conversion. A conversion is all or nothing: when a command of the
// model's subnets has an address in no block of its direction, nothing changes
// and messageId names that direction ("Byte number inadequate (Input)" or
// "(Output)").
struct AddressConversion {
    int messageId = 0;
    bool input = true;  // direction of the refused command
    CommandRef refused;
    bool changed = false;  // some mapping address text changed

    bool Done() const { return messageId == 0; }
};

// Every command of slots 1..3 with a mapping address: buffer address to PLC
// module address ("%d"), through the project's module blocks. Function codes
// "1".."4" use the input blocks, every other the output blocks. A command of a
// slot the model does not show keeps its text when no block holds it. On
// success PlcAddressMode becomes 1, and a change sets ConfigModified.
AddressConversion ConvertBufferToModuleAddresses(Project& project);
// The reverse: PLC module address to buffer address ("%x", output addresses
// from 0x4000). On success PlcAddressMode becomes 0.
AddressConversion ConvertModuleToBufferAddresses(Project& project);

// Back to buffer addresses, then every block of the module table emptied (the
// module rows stay, to be given blocks again in the base-address editor). A
// refused conversion is told through the prompt and changes nothing. True when
// it ran: the project tree is then rebuilt.
bool CancelPlcEdit(Project& project, UserPrompt& prompt);
