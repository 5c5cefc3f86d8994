/*
 * Turns what an upload staged into project settings. ApplyUploadedParameters fills the fieldbus
 * settings and the module table from the parameter block. ApplyUploadedConfig decodes each subnet
 * record that was read, plus its Modbus Master commands. ApplyUploadedGeneralCommands rebuilds
 * general commands and their nodes, and ApplyUploadedDemotion adds demotion values to Modbus
 * Master subnets. A code with no text keeps the field's current value. Both
 * ApplyUploadedParameters and ApplyUploadedConfig write BusType, so whichever runs last decides
 * it.
 */
#include "transfer/UploadedConfig.h"

#include <algorithm>
#include <string_view>
#include <vector>

#include "model/GeneralCommand.h"
#include "model/ModuleTable.h"
#include "model/NumberText.h"
#include "model/SubnetProtocol.h"
#include "model/ValueText.h"
#include "res/StringTable.h"
#include "res/ViewText.h"
#include "transfer/DeviceFrame.h"
#include "transfer/FrameCodes.h"
#include "transfer/UserCommandFrame.h"

namespace {

// A general command read without option nibbles belongs to this slave.
constexpr std::string_view kUploadSlave = "1";
// What an address the gateway sent as 255.255.255.255 becomes.
constexpr std::string_view kDefaultIp = "192.168.0.10";
constexpr std::string_view kDefaultMask = "255.255.255.0";
constexpr std::string_view kDefaultGateway = "192.168.0.1";
constexpr std::string_view kNoAddress = "0.0.0.0";

// Record byte k is byte k + 3 of the subnet frame.
enum Record : std::size_t {
    Protocol = 0,
    Baud = 1,
    DataBits = 2,
    Parity = 3,
    StopBits = 4,
    // Bytes 5 and 6 carry the slave address and transmission mode for Modbus, or a big-endian map
    // address for receive-only User Config.
    SlaveOrMapHigh = 5,
    TransModeOrMapLow = 6,
    Timing = 7,  // two bytes
    // Poll delay for the polling protocols, byte swap for Slave and Custom, or check mode for
    // receive-only.
    DelayOrCheck = 9,
    OutputMode = 10,
    // Status word flag, or the map length in receive-only mode.
    StatusOrLength = 11,
    ScanRate = 12,
    // Bytes 13..21 are decoded only in the extended form.
    ControlMode = 13,
    CharTimeout = 14,  // two bytes
    FrameLength = 16,
    AutoSend = 17,
    AutoSendCycle = 18,  // two bytes
    UseCrc = 20,
    Interface = 21,
};

// Command record byte k is byte k + 4 of the command frame.
enum CommandByte : std::size_t {
    // Start, Count and Mapping are big-endian 16-bit fields. Options packs the byte swap into bits
    // 0..1, together with the fast-output and hold flags.
    Slave = 0,
    Function = 1,
    Start = 2,
    Count = 4,
    Mapping = 6,
    BitOffset = 8,
    Scan = 9,
    Options = 10,
};

// Leaves the field as it is when the lookup has no text for the code.
void SetIf(std::string& field, std::optional<std::string_view> text) {
    if (text) field = *text;
}

// Any non-zero flag shows as Enable.
std::string OnOff(std::uint8_t flag) {
    return std::string(flag ? ValueText::Enable : ValueText::Disable);
}

template <typename Block>
void DecodeLine(const SubnetRecord& r, Block& block) {
    // Data bits code 0 gives 8 and any other gives 7; stop bits code 0 gives 1 and any other gives
    // 2.
    SetIf(block.m_strBaudRate, FrameCodes::BaudRateText(r[Baud]));
    block.m_strDataBits = r[DataBits] == 0 ? "8" : "7";
    SetIf(block.m_strParity, FrameCodes::ParityText(r[Parity]));
    block.m_strStopBits = r[StopBits] == 0 ? "1" : "2";
}

std::string TransMode(std::uint8_t code) {
    return std::string(code == 0 ? ValueText::Rtu : ValueText::Ascii);
}

// Bytes 7..12 of Modbus Master and of User Config in poll mode. The status byte
// carries no output pulse time, so that keeps its new-project value.
template <typename Block>
void DecodePolling(const SubnetRecord& r, Block& block) {
    block.m_strRespTimeout = FormatDecimal(GetBe16(&r[Timing]));
    // The delay byte is multiplied by ten, so 25 shows as 250.
    block.m_strPollDelay = FormatDecimal(r[DelayOrCheck] * 10);
    SetIf(block.m_strOutputMode, FrameCodes::OutputModeText(r[OutputMode]));
    // Only a status byte of exactly 1 enables the status word.
    block.m_strStatusWord = OnOff(r[StatusOrLength] == 1);
    block.m_strScanRate = FormatDecimal(r[ScanRate]);
}

void DecodeUser(const SubnetRecord& r, SubnetFrameForm form, std::int32_t busType, CONFIG& c) {
    USERPARAM& u = c.m_user;
    c.m_strProtocol = ValueText::UserConfig;
    const std::uint8_t mode = r[Protocol];
    // Any mode other than poll or transmission shows as receive-only; only the three User Config
    // codes reach this function.
    u.m_strCommMode = mode == kProtocolUserPoll           ? ValueText::PollMode
                      : mode == kProtocolUserTransmission ? ValueText::TransmissionType
                                                          : ValueText::ReceivingOnlyMode;
    DecodeLine(r, u);
    if (mode == kProtocolUserReceiveOnly) {
        // Map address from bytes 5..6, written as hex text.
        u.m_strMapAddress = FormatHex(GetBe16(&r[SlaveOrMapHigh]));
        u.m_strCharInterval = FormatDecimal(GetBe16(&r[Timing]));
        SetIf(u.m_strCheckMode, FrameCodes::CheckModeText(r[DelayOrCheck]));
        SetIf(u.m_strOutputMode, FrameCodes::OutputModeText(r[OutputMode]));
        u.m_strMapLength = FormatDecimal(r[StatusOrLength]);
        u.m_strScanRate = FormatDecimal(r[ScanRate]);
    } else {
        u.m_strTransMode = TransMode(r[TransModeOrMapLow]);
        // Gateways of the other bus types get zeros in place of the poll timing.
        if (busType == kBusTypeProfinet) DecodePolling(r, u);
    }
    if (form == SubnetFrameForm::Extended) {
        // Control mode 0 frames by character interval; any other value frames by byte count.
        u.m_strControlMode = r[ControlMode] == 0 ? ValueText::FrameByCharInterval : ValueText::NumberOfBytes;
        u.m_strCharTimeout = FormatDecimal(GetBe16(&r[CharTimeout]));
        u.m_strFrameLength = FormatDecimal(r[FrameLength]);
        u.m_strAutoSend = OnOff(r[AutoSend]);
        u.m_strAutoSendCycle = FormatDecimal(GetBe16(&r[AutoSendCycle]));
        u.m_strUseCrc = OnOff(r[UseCrc]);
    }
}

// False for a protocol code the program does not know: the slot keeps its new-project values.
bool DecodeSubnet(const SubnetRecord& r, SubnetFrameForm form, std::int32_t busType, CONFIG& c) {
    // Each protocol fills only its own parameter block and sets the protocol text.
    switch (r[Protocol]) {
        case kProtocolMaster: {
            MASTERPARAM& m = c.m_master;
            c.m_strProtocol = ValueText::ModbusMaster;
            DecodeLine(r, m);
            m.m_strTransMode = TransMode(r[TransModeOrMapLow]);
            DecodePolling(r, m);
            break;
        }
        case kProtocolSlave: {
            SLAVEPARAM& s = c.m_slave;
            c.m_strProtocol = ValueText::ModbusSlave;
            DecodeLine(r, s);
            s.m_strSlaveAddress = FormatDecimal(r[SlaveOrMapHigh]);
            s.m_strTransMode = TransMode(r[TransModeOrMapLow]);
            SetIf(s.m_strByteSwap, FrameCodes::ByteSwapText(r[DelayOrCheck]));
            s.m_strStatusWord = OnOff(r[StatusOrLength] == 1);
            break;
        }
        case kProtocolCustom: {
            CUSTOMPARAM& cu = c.m_custom;
            c.m_strProtocol = ValueText::CustomProtocol;
            DecodeLine(r, cu);
            SetIf(cu.m_strByteSwap, FrameCodes::ByteSwapText(r[DelayOrCheck]));
            cu.m_strStatusWord = OnOff(r[StatusOrLength] == 1);
            break;
        }
        case kProtocolUserPoll:
        case kProtocolUserTransmission:
        case kProtocolUserReceiveOnly:
            DecodeUser(r, form, busType, c);
            break;
        default:
            return false;
    }
    // The interface byte goes to the User Config block whatever the protocol. 0 makes RS-485 the
    // communication interface and RS-232 the debug one; any other value gives the reverse.
    if (form == SubnetFrameForm::Extended) {
        const bool rs485 = r[Interface] == 0;
        c.m_user.m_strCommInterface = rs485 ? ValueText::Rs485 : ValueText::Rs232;
        c.m_user.m_strDebugInterface = rs485 ? ValueText::Rs232 : ValueText::Rs485;
    }
    return true;
}

void DecodeCommand(const CommandRecord& r, int nodeIndex, INSTRUCTION& cmd) {
    cmd.m_strSlaveAddress = FormatDecimal(r[Slave]);
    cmd.m_strFunctionCode = FormatDecimal(r[Function]);
    cmd.m_strStartAddress = FormatDecimal(GetBe16(&r[Start]));
    cmd.m_strDataCount = FormatDecimal(GetBe16(&r[Count]));
    cmd.m_strMappingAddress = FormatHex(GetBe16(&r[Mapping]));
    cmd.m_strBitOffset = FormatDecimal(r[BitOffset]);
    // Scan codes above 1 keep the current scan type.
    if (r[Scan] <= 1) cmd.m_strScanType = r[Scan] == 0 ? ValueText::FastScan : ValueText::SlowScan;
    // The low two option bits select the byte swap; a code with no text keeps the current one.
    SetIf(cmd.m_strByteSwap, FrameCodes::ByteSwapText(r[Options] & 0x03));
    cmd.m_strFastOutput = OnOff(r[Options] & kOptionFastOutput);
    cmd.m_strTimeoutAction = (r[Options] & kOptionHold) ? ValueText::Hold : ValueText::Clear;
    cmd.m_nNodeIndex = nodeIndex;
}

// One node per slave address, named "Node-" and the address; the count follows.
void SetNodes(const std::vector<int>& slaves, CONFIG& c) {
    // Node i gets slave i's address and a name of the prefix plus that address; m_nNodeCount
    // becomes the list length.
    const std::string& prefix = LoadString(ViewText::NodePrefix);
    for (std::size_t i = 0; i < slaves.size(); ++i) {
        c.m_node[i].m_strAddress = FormatDecimal(slaves[i]);
        c.m_node[i].m_strName = prefix + FormatDecimal(slaves[i]);
    }
    c.m_nNodeCount = static_cast<std::int32_t>(slaves.size());
}

int NodeOf(const std::vector<int>& slaves, int slave) {
    // Gives the 1-based position of the slave in the list, or size + 1 when it is absent. For {5,
    // 2}, slave 2 gives 2.
    return static_cast<int>(std::find(slaves.begin(), slaves.end(), slave) - slaves.begin()) + 1;
}

void DecodeMasterCommands(const std::array<CommandRecord, kMaxCommands>& records, std::int32_t count,
                          CONFIG& c) {
    // Nodes follow order of first appearance: slaves 3, 7, 3 give nodes Node-3 and Node-7, with
    // the commands on nodes 1, 2, 1.
    const int commands = std::clamp(count, 0, kMaxCommands);
    std::vector<int> slaves;
    for (int k = 0; k < commands; ++k) {
        const int slave = records[k][Slave];
        if (std::find(slaves.begin(), slaves.end(), slave) == slaves.end()) slaves.push_back(slave);
        // The slave was added just above if new, so NodeOf finds its position.
        DecodeCommand(records[k], NodeOf(slaves, slave), c.m_command[k]);
    }
    SetNodes(slaves, c);
    c.m_nCommandCount = commands;
}

// Takes one value from the high nibbles of two bytes of a general command's frame and
// clears them, leaving the stored record.
int TakeNibbles(FrameBytes& frame, int high, int low) {
    // For frame[high] 0x3A and frame[low] 0x5C, the value is 0x35 and the bytes are left as 0x0A
    // and 0x0C.
    const int value = (frame[high] & 0xF0) | (frame[low] >> 4);
    frame[high] &= 0x0F;
    frame[low] &= 0x0F;
    return value;
}

std::string SwapText(int code) {
    // Uses only the low two bits; a code with no text gives an empty text.
    return std::string(FrameCodes::ByteSwapText(static_cast<std::uint8_t>(code & 0x03)).value_or(""));
}

// 1000 + size is an input module, 2000 + size an output module, 3000 + size an
// input+output module; the sizes are those of the module catalogue.
struct ModuleId {
    ModuleKind kind = ModuleNone;
    std::int32_t size = 0;
};

ModuleId DecodeModuleId(std::uint16_t identifier) {
    static constexpr std::pair<std::uint16_t, ModuleKind> kBases[] = {
        {kInputModuleBase, ModuleInput},
        {kOutputModuleBase, ModuleOutput},
        {kInputOutputModuleBase, ModuleInputOutput}};
    for (const auto& [base, kind] : kBases) {
        // Bases are tried in order; an identifier at or below a base cannot belong to it.
        if (identifier <= base) continue;
        const int size = identifier - base;
        // Only sizes 1, 2, 4 ... 512 count. Any other difference tries the next base, and after
        // the last one the result is ModuleNone. Under the scheme above, 3008 fails as input
        // (2008) and as output (1008), then becomes input+output of size 8.
        for (int known = 1; known <= 512; known *= 2)
            if (size == known) return {kind, size};
    }
    return {};
}

std::string AddressText(const Ipv4Bytes& bytes, std::string_view fallback) {
    const std::string text = FormatDecimal(bytes[0]) + "." + FormatDecimal(bytes[1]) + "." +
                             FormatDecimal(bytes[2]) + "." + FormatDecimal(bytes[3]);
    // Only 255.255.255.255 fails to parse: the gateway had no address there.
    return ParseIpv4Address(text) ? text : std::string(fallback);
}

}  // namespace

void ApplyUploadedConfig(const UploadTables& tables, SubnetFrameForm form, Project& project) {
    // The gateway type byte sets the bus type, which DecodeSubnet then uses for User Config poll
    // timing.
    project.m_State.BusType = BusTypeOfGateway(tables.GatewayTypeInfo[0]);
    for (int slot = 0; slot < kSlotCount; ++slot) {
        // Slots whose subnet was not read keep their new-project values.
        if (!tables.SubnetRead[slot]) continue;
        const SubnetRecord& record = tables.UploadSubnetRecords[slot];
        CONFIG& config = project.m_Config[slot];
        // An unknown protocol also skips that slot's commands.
        if (!DecodeSubnet(record, form, project.m_State.BusType, config)) continue;
        if (record[Protocol] == kProtocolMaster)
            DecodeMasterCommands(tables.UploadCommandRecords[slot], tables.UploadCommandCounts[slot], config);
    }
}

// options holds bits 0..1 for the request swap and bits 2..3 for the response swap; Hold only when
// bits 5..7 equal 1. For 0x26 that gives Hold, response swap code 1 and request swap code 2. The
// shown command index is index plus kGeneralCommandOffset.
void ApplyUploadedCommandFlags(std::uint8_t options, int slaveAddress, int slot, int index,
                               Project& project) {
    INSTRUCTION& command = project.m_Config[slot].m_command[index];
    command.m_strTimeoutAction = (options >> 5) == 1 ? ValueText::Hold : ValueText::Clear;
    command.m_strFastOutput = OnOff(options & kOptionFastOutput);
    command.m_strRespByteSwap = SwapText(options >> 2);
    command.m_strByteSwap = SwapText(options);
    command.m_strCommandIndex = FormatDecimal(index + kGeneralCommandOffset);
    command.m_strSlaveAddress = FormatDecimal(slaveAddress);
}

void ApplyUploadedGeneralCommands(const UploadTables& tables, bool optionNibbles, Project& project) {
    for (int slot = 0; slot < kSlotCount; ++slot) {
        // Runs for every slot with a non-zero count, whether or not SubnetRead is set; the count
        // is clamped to 0..kMaxGeneralCommands.
        const int count = std::clamp(tables.UploadGeneralCounts[slot], 0, kMaxGeneralCommands);
        if (count == 0) continue;
        CONFIG& config = project.m_Config[slot];
        config.m_nCommandCount = count;
        std::vector<int> slaves;
        for (int e = 0; e < count; ++e) {
            INSTRUCTION& command = config.m_command[e];
            // A copy, so clearing nibbles leaves the staging untouched.
            FrameBytes frame = tables.UploadGeneralFrames[slot][e];
            if (optionNibbles) {
                // Options first, then the command number, then the slave; each call clears its
                // nibbles, so m_byFrame keeps only the low halves of those bytes.
                const int options = TakeNibbles(frame, OptionNibble::Options, OptionNibble::Swaps);
                const int number = TakeNibbles(frame, OptionNibble::NumberHigh, OptionNibble::NumberLow);
                const int slave = TakeNibbles(frame, OptionNibble::SlaveHigh, OptionNibble::SlaveLow);
                ApplyUploadedCommandFlags(static_cast<std::uint8_t>(options), slave, slot, e, project);
                command.m_strFunctionCode = FormatDecimal(kGeneralCommandOffset + number);
                if (std::find(slaves.begin(), slaves.end(), slave) == slaves.end()) slaves.push_back(slave);
            } else {
                // Without nibbles, the function code counts up from kGeneralCommandOffset + 1 and
                // every command goes to the upload slave.
                command.m_strFunctionCode = FormatDecimal(kGeneralCommandOffset + 1 + e);
                command.m_strSlaveAddress = kUploadSlave;
            }
            command.m_byFrame = frame;
        }
        if (!optionNibbles) slaves = {static_cast<int>(ParseDecimal(kUploadSlave))};
        // Nodes are sorted by address, unlike Modbus Master nodes: slaves 9, 2, 9 give nodes 2 and
        // 9, with the commands on nodes 2, 1, 2.
        std::sort(slaves.begin(), slaves.end());
        SetNodes(slaves, config);
        // The node index is found again from the slave text each command now holds, which covers
        // both branches.
        for (int e = 0; e < count; ++e)
            config.m_command[e].m_nNodeIndex =
                NodeOf(slaves, static_cast<int>(ParseDecimal(config.m_command[e].m_strSlaveAddress)));
    }
}

void ApplyUploadedDemotion(const UploadTables& tables, Project& project) {
    for (int slot = 0; slot < kSlotCount; ++slot) {
        // Only Modbus Master subnets whose record and demotion answer both came in.
        if (!tables.SubnetRead[slot] || !tables.DemotionRead[slot] ||
            tables.UploadSubnetRecords[slot][Protocol] != kProtocolMaster)
            continue;
        const DemotionBytes& d = tables.UploadDemotion[slot];
        MASTERPARAM& m = project.m_Config[slot].m_master;
        // Auto demotion is set only for codes 0 or 1. The count comes from byte 3, and the time
        // from bytes 6..9 as a big-endian 32-bit value shown signed.
        if (d[2] <= 1) m.m_strAutoDemotion = OnOff(d[2]);
        m.m_strDemotionTimes = FormatDecimal(d[3]);
        m.m_strDemotionTime = FormatDecimal(static_cast<std::int32_t>(GetBe32(&d[6])));
    }
}

void ApplyUploadedParameters(const ParameterBlock& block, const ClickedAddresses& clicked, Project& project) {
    // Sets PROFINET; ApplyUploadedConfig replaces it from the gateway type if it runs afterwards.
    project.m_State.BusType = kBusTypeProfinet;
    FIELDBUS& bus = project.m_FieldBus;
    bus.m_strBusName = ValueText::EtherNetIp;
    // Any other ip mode code keeps the current text.
    if (block.ipMode == 0) bus.m_strIpMode = ValueText::ManuallyAssign;
    if (block.ipMode == 1) bus.m_strIpMode = ValueText::Dhcp;
    bus.m_strIpAddress = AddressText(block.ipAddress, kDefaultIp);
    bus.m_strSubnetMask = AddressText(block.subnetMask, kDefaultMask);
    bus.m_strGateway = AddressText(block.gateway, kDefaultGateway);
    bus.m_strDns1 = AddressText(block.dns1, kNoAddress);
    bus.m_strDns2 = AddressText(block.dns2, kNoAddress);
    // The device as Device Select found it; the tool, which has no search, knows none.
    if (!clicked.ip.empty()) bus.m_strIpAddress = clicked.ip;
    if (!clicked.mask.empty()) bus.m_strSubnetMask = clicked.mask;
    if (!clicked.gateway.empty()) bus.m_strGateway = clicked.gateway;
    bus.m_strInputBytes = FormatDecimal(block.inputBytes);
    bus.m_strOutputBytes = FormatDecimal(block.outputBytes);

    ModuleTable& table = project.m_Modules;
    // At most kMaxModules entries are used, and the table gets one row more than that count.
    table.Clear();
    const int modules = std::min(static_cast<int>(block.modules.size()), kMaxModules);
    table.RowCount = modules + 1;
    // PLC address mode is on whenever any module came.
    project.m_State.PlcAddressMode = modules > 0;
    // Rows first, so that each block's index counts the rows before it.
    for (int k = 0; k < modules; ++k) {
        const ModuleEntry& entry = block.modules[k];
        const ModuleId id = DecodeModuleId(entry.identifier);
        // Entries with an unknown identifier, or with a slot outside 1..modules, are skipped in
        // both passes, which leaves their rows empty.
        if (id.kind == ModuleNone || entry.slot < 1 || entry.slot > static_cast<std::uint32_t>(modules))
            continue;
        table.RowKind[entry.slot] = id.kind;
        if (KindHasInput(id.kind)) ++table.InCount;
        if (KindHasOutput(id.kind)) ++table.OutCount;
    }
    for (int k = 0; k < modules; ++k) {
        const ModuleEntry& entry = block.modules[k];
        const ModuleId id = DecodeModuleId(entry.identifier);
        if (id.kind == ModuleNone || entry.slot < 1 || entry.slot > static_cast<std::uint32_t>(modules))
            continue;
        const int row = static_cast<int>(entry.slot);
        // The block lookups read the row kinds from the first pass; a negative index means the row
        // has no block of that side, and an input+output row fills one of each with the same size.
        if (const int in = table.InputBlockOfRow(row); in >= 0) {
            table.InSize[in] = id.size;
            table.InStart[in] = entry.inputStart;
        }
        if (const int out = table.OutputBlockOfRow(row); out >= 0) {
            table.OutSize[out] = id.size;
            table.OutStart[out] = entry.outputStart;
        }
    }
}
