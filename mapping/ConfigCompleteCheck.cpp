#include <initializer_list>

#include "mapping/DownloadChecks.h"
#include "mapping/MappingTexts.h"
#include "model/Project.h"
#include "model/SubnetProtocol.h"
#include "res/StringTable.h"

namespace {

constexpr std::string_view kPulseOutput = "Pulse Output";

MappingResult Silent(MappingCode code) {
    MappingResult r;
    r.code = code;
    return r;
}

// The head text followed directly by each piece; the id is the last piece's.
MappingResult Unfinished(std::initializer_list<std::pair<int, std::string>> pieces, int command) {
    MappingResult r;
    r.code = MappingCode::ConfigUnfinished;
    r.message = LoadString(IDS_CONFIG_UNFINISHED);
    for (const auto& [id, text] : pieces) {
        r.message += id != 0 ? LoadString(id) : text;
        if (id != 0) r.messageId = id;
    }
    r.slot = 0;
    r.command = command;
    return r;
}

MappingResult CheckMasterSlot(const CONFIG& c) {
    const MASTERPARAM& m = c.m_master;
    if (m.m_strRespTimeout == NotFilled) return Unfinished({{IDS_RESP_TIMEOUT_NOT_FILLED, {}}}, -1);
    if (m.m_strPollDelay == NotFilled) return Unfinished({{IDS_POLL_DELAY_NOT_FILLED, {}}}, -1);
    if (m.m_strOutputMode == kPulseOutput && m.m_strOutputPulse == NotFilled)
        return Unfinished({{IDS_OUTPUT_PULSE_NOT_FILLED, {}}}, -1);
    if (m.m_strScanRate == NotFilled) return Unfinished({{IDS_SCAN_RATE_NOT_FILLED, {}}}, -1);

    for (int i = 0; i < c.CommandsInUse(); ++i) {
        const INSTRUCTION& cmd = c.m_command[i];
        if (cmd.m_strSlaveAddress == NotFilled) return Unfinished({{IDS_NODE_ADDRESS_NOT_FILLED, {}}}, i);
        const std::pair<const std::string*, int> values[] = {
            {&cmd.m_strStartAddress, IDS_START_ADDRESS_NOT_FILLED},
            {&cmd.m_strDataCount, IDS_DATA_COUNT_NOT_FILLED},
            {&cmd.m_strMappingAddress, IDS_MAP_ADDRESS_NOT_FILLED},
            {&cmd.m_strBitOffset, IDS_BIT_OFFSET_NOT_FILLED},
        };
        for (const auto& [value, detail] : values)
            if (*value == NotFilled)
                return Unfinished({{IDS_SUBNET1_NODE, {}}, {0, cmd.m_strSlaveAddress}, {detail, {}}}, i);
    }
    return {};
}

}  // namespace

MappingResult CheckConfigComplete(const Project& project) {
    const FIELDBUS& bus = project.m_FieldBus;
    if (project.m_State.BusType == kBusTypeDeviceNet) {
        if (bus.m_strDeviceNetAddress == NotFilled) return Silent(MappingCode::DeviceNetAddressNotFilled);
        if (bus.m_strInputBytes == "160" && (bus.m_strOutputBytes == "112" || bus.m_strOutputBytes == "96")) {
            MappingResult r;
            r.code = MappingCode::InputOutputTooLarge;
            r.messageId = IDS_QR6X0_BYTES_TOO_MANY;
            r.message = LoadString(IDS_QR6X0_BYTES_TOO_MANY);
            return r;
        }
    }
    // The other bus types have one serial line: slot 0.
    const CONFIG& line = project.m_Config[0];
    if (!IsModbusMaster(line)) {
        if (line.m_strProtocol == kModbusSlave && line.m_slave.m_strSlaveAddress.empty())
            return Silent(MappingCode::SlaveAddressEmpty);
        return {};
    }
    return CheckMasterSlot(line);
}
