/*
 * Checks that slot 0 and the field bus hold every required value before a serial download, and
 * returns the first gap found as a MappingResult. CheckConfigComplete handles the DeviceNet
 * address and byte-size limit itself. It then passes a Modbus Master line to CheckMasterSlot,
 * which checks the master parameters first and then each command in use. Silent builds a result
 * carrying only a code, while Unfinished builds the head text followed by detail texts.
 */
#include <initializer_list>

#include "mapping/DownloadChecks.h"
#include "model/Project.h"
#include "model/SubnetProtocol.h"
#include "platform/CodePage.h"
#include "res/MappingText.h"
#include "res/StringTable.h"

namespace {

// Only the code is set; every other field keeps its default, which is what makes the failure
// silent for the serial dialog.
MappingResult Silent(MappingCode code) {
    MappingResult r;
    r.code = code;
    return r;
}

// The head text followed directly by each piece; the id is the last piece's. A piece
// without an id is a project text.
MappingResult Unfinished(std::initializer_list<std::pair<int, std::string>> pieces, int command) {
    MappingResult r;
    r.code = MappingCode::ConfigUnfinished;
    r.message = LoadString(MappingText::ConfigUnfinished);
    for (const auto& [id, text] : pieces) {
        // A piece with id 0 appends project text through ShownText, such as a node address. A
        // nonzero id appends string-table text and overwrites messageId, so for the pieces
        // {Subnet1Node, address, detail} the id ends up as the detail's.
        r.message += id != 0 ? LoadString(id) : ShownText(text);
        if (id != 0) r.messageId = id;
    }
    // The slot is always 0, the only line this check reads; command is the table index, or -1 for
    // a master parameter.
    r.slot = 0;
    r.command = command;
    return r;
}

MappingResult CheckMasterSlot(const CONFIG& c) {
    const MASTERPARAM& m = c.m_master;
    if (m.m_strRespTimeout == NotFilled) return Unfinished({{MappingText::RespTimeoutNotFilled, {}}}, -1);
    if (m.m_strPollDelay == NotFilled) return Unfinished({{MappingText::PollDelayNotFilled, {}}}, -1);
    // The output pulse is required only when the output mode is the pulse output.
    if (m.m_strOutputMode == ValueText::PulseOutput && m.m_strOutputPulse == NotFilled)
        return Unfinished({{MappingText::OutputPulseNotFilled, {}}}, -1);
    if (m.m_strScanRate == NotFilled) return Unfinished({{MappingText::ScanRateNotFilled, {}}}, -1);

    // Only the commands in use are checked, in table order, so the first unfilled field of the
    // lowest command is reported.
    for (int i = 0; i < c.CommandsInUse(); ++i) {
        const INSTRUCTION& cmd = c.m_command[i];
        // A missing node address is reported on its own, because the other details quote that
        // address.
        if (cmd.m_strSlaveAddress == NotFilled)
            return Unfinished({{MappingText::NodeAddressNotFilled, {}}}, i);
        const std::pair<const std::string*, int> values[] = {
            {&cmd.m_strStartAddress, MappingText::StartAddressNotFilled},
            {&cmd.m_strDataCount, MappingText::DataCountNotFilled},
            {&cmd.m_strMappingAddress, MappingText::MapAddressNotFilled},
            {&cmd.m_strBitOffset, MappingText::BitOffsetNotFilled},
        };
        // Fields are tested in the fixed order start address, data count, mapping address, bit
        // offset. The message is head, then subnet-1 node text, then the slave address as written,
        // then the detail.
        for (const auto& [value, detail] : values)
            if (*value == NotFilled)
                return Unfinished({{MappingText::Subnet1Node, {}}, {0, cmd.m_strSlaveAddress}, {detail, {}}},
                                  i);
    }
    // An empty result means every required master value is filled.
    return {};
}

}  // namespace

MappingResult CheckConfigComplete(const Project& project) {
    const FIELDBUS& bus = project.m_FieldBus;
    // Only the DeviceNet bus has checks of its own: its address must be filled, and 160 input
    // bytes may not be combined with 112 or 96 output bytes.
    if (project.m_State.BusType == kBusTypeDeviceNet) {
        if (bus.m_strDeviceNetAddress == NotFilled) return Silent(MappingCode::DeviceNetAddressNotFilled);
        // The byte counts are compared as text, so only these exact spellings trigger the limit.
        if (bus.m_strInputBytes == "160" && (bus.m_strOutputBytes == "112" || bus.m_strOutputBytes == "96")) {
            MappingResult r;
            r.code = MappingCode::InputOutputTooLarge;
            r.messageId = MappingText::Qr6x0BytesTooMany;
            r.message = LoadString(MappingText::Qr6x0BytesTooMany);
            return r;
        }
    }
    // The other bus types have one serial line: slot 0.
    const CONFIG& line = project.m_Config[0];
    // A line that is not Modbus Master fails only as a Modbus slave with an empty slave address.
    // That test uses empty(), not NotFilled, and every other protocol passes with no further
    // checks.
    if (!IsModbusMaster(line)) {
        if (line.m_strProtocol == ValueText::ModbusSlave && line.m_slave.m_strSlaveAddress.empty())
            return Silent(MappingCode::SlaveAddressEmpty);
        return {};
    }
    return CheckMasterSlot(line);
}
