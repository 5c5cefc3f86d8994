#pragma once

#include <optional>

#include "platform/UserPrompt.h"
#include "transfer/FirmwareGates.h"
#include "transfer/GatewayExchange.h"
#include "transfer/ParameterBlock.h"
#include "transfer/UploadTables.h"

// The upload's exchanges with the gateway: the parameter block (Ethernet and PROFINET
// settings), then the gateway type and, for a PROFINET gateway, every subnet's
// parameters, Modbus commands page by page and general commands (one by one before
// firmware 1.1, in batches of 8 from it), then the demotion parameters from firmware
// 1.4. Everything read goes into the caller's staging; each failure shows its message
// (some have none) and ends the engine.
class UploadEngine {
public:
    UploadEngine(GatewayExchange& exchange, UserPrompt& prompt);

    // Up to three tries; "Read configuration failed" when no valid block came. A block
    // whose module count or slots do not fit the module table is no block.
    std::optional<ParameterBlock> ReadParameters();
    // Subnets 1..lastSlot, then the demotion parameters.
    bool ReadSubnets(int lastSlot, FirmwareVersion firmware, UploadTables& tables);

private:
    enum class Reply { Ok, NotSent, Wrong };
    // A single-frame read of subnet `slot` (`index`: the general command or page asked);
    // the reply's data go into `tables` when it is the `expected` answer to this request.
    Reply Read(ByteView frame, std::uint8_t expected, int slot, int index, UploadTables& tables);
    bool ReadSubnet(int slot, FirmwareVersion firmware, UploadTables& tables);
    bool ReadGeneralCommands(int slot, FirmwareVersion firmware, UploadTables& tables);
    bool ReadDemotion(int lastSlot, UploadTables& tables);
    bool Fail(int textId);

    GatewayExchange& m_exchange;
    UserPrompt& m_prompt;
};

// Module entries name the rows 1..M of the table, each once.
bool ModuleSlotsFit(const ParameterBlock& block);
