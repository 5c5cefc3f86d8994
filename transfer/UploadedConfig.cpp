#include "transfer/UploadedConfig.h"

#include <algorithm>
#include <string_view>
#include <vector>

#include "model/NumberText.h"
#include "model/SubnetProtocol.h"
#include "model/ValueText.h"
#include "res/StringTable.h"
#include "res/ViewText.h"
#include "transfer/DeviceFrame.h"
#include "transfer/FrameCodes.h"

namespace {

// Record byte k is byte k + 3 of the subnet frame.
enum Record : std::size_t {
    Protocol = 0,
    Baud = 1,
    DataBits = 2,
    Parity = 3,
    StopBits = 4,
    SlaveOrMapHigh = 5,
    TransModeOrMapLow = 6,
    Timing = 7,  // two bytes
    DelayOrCheck = 9,
    OutputMode = 10,
    StatusOrLength = 11,
    ScanRate = 12,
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
    Slave = 0,
    Function = 1,
    Start = 2,
    Count = 4,
    Mapping = 6,
    BitOffset = 8,
    Scan = 9,
    Options = 10,
};

void SetIf(std::string& field, std::optional<std::string_view> text) {
    if (text) field = *text;
}

std::string OnOff(std::uint8_t flag) {
    return std::string(flag ? ValueText::Enable : ValueText::Disable);
}

template <typename Block>
void DecodeLine(const SubnetRecord& r, Block& block) {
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
    block.m_strPollDelay = FormatDecimal(r[DelayOrCheck] * 10);
    SetIf(block.m_strOutputMode, FrameCodes::OutputModeText(r[OutputMode]));
    block.m_strStatusWord = OnOff(r[StatusOrLength] == 1);
    block.m_strScanRate = FormatDecimal(r[ScanRate]);
}

void DecodeUser(const SubnetRecord& r, SubnetFrameForm form, std::int32_t busType, CONFIG& c) {
    USERPARAM& u = c.m_user;
    c.m_strProtocol = ValueText::UserConfig;
    const std::uint8_t mode = r[Protocol];
    u.m_strCommMode = mode == kProtocolUserPoll           ? ValueText::PollMode
                      : mode == kProtocolUserTransmission ? ValueText::TransmissionType
                                                          : ValueText::ReceivingOnlyMode;
    DecodeLine(r, u);
    if (mode == kProtocolUserReceiveOnly) {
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
    if (r[Scan] <= 1) cmd.m_strScanType = r[Scan] == 0 ? ValueText::FastScan : ValueText::SlowScan;
    SetIf(cmd.m_strByteSwap, FrameCodes::ByteSwapText(r[Options] & 0x03));
    cmd.m_strFastOutput = OnOff(r[Options] & kOptionFastOutput);
    cmd.m_strTimeoutAction = (r[Options] & kOptionHold) ? ValueText::Hold : ValueText::Clear;
    cmd.m_nNodeIndex = nodeIndex;
}

void DecodeMasterCommands(const std::array<CommandRecord, kMaxCommands>& records, std::int32_t count,
                          CONFIG& c) {
    const int commands = std::clamp(count, 0, kMaxCommands);
    std::vector<std::uint8_t> slaves;
    for (int k = 0; k < commands; ++k) {
        const std::uint8_t slave = records[k][Slave];
        auto it = std::find(slaves.begin(), slaves.end(), slave);
        if (it == slaves.end()) it = slaves.insert(slaves.end(), slave);
        DecodeCommand(records[k], static_cast<int>(it - slaves.begin()) + 1, c.m_command[k]);
    }
    const std::string& prefix = LoadString(ViewText::NodePrefix);
    for (std::size_t i = 0; i < slaves.size(); ++i) {
        c.m_node[i].m_strAddress = FormatDecimal(slaves[i]);
        c.m_node[i].m_strName = prefix + FormatDecimal(slaves[i]);
    }
    c.m_nNodeCount = static_cast<std::int32_t>(slaves.size());
    c.m_nCommandCount = commands;
}

}  // namespace

void ApplyUploadedConfig(const UploadTables& tables, SubnetFrameForm form, Project& project) {
    project.m_State.BusType = BusTypeOfGateway(tables.GatewayTypeInfo[0]);
    for (int slot = 0; slot < kSlotCount; ++slot) {
        if (!tables.SubnetRead[slot]) continue;
        const SubnetRecord& record = tables.UploadSubnetRecords[slot];
        CONFIG& config = project.m_Config[slot];
        if (!DecodeSubnet(record, form, project.m_State.BusType, config)) continue;
        if (record[Protocol] == kProtocolMaster)
            DecodeMasterCommands(tables.UploadCommandRecords[slot], tables.UploadCommandCounts[slot], config);
    }
}
