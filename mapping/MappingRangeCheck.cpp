/*
 * Checks that no command's mapped data ends past its data area. Slots are walked in order, and in
 * each slot commands are visited node by node. Each visited command replaces the remembered end
 * (start plus byte span) of its direction, and these ends carry over from one slot to the next.
 * The first command that leaves either direction's latest end beyond its last address is reported
 * by slot and command index.
 */
#include "mapping/DownloadChecks.h"
#include "model/CommandSpan.h"
#include "model/GeneralCommand.h"
#include "model/MappingLimits.h"
#include "model/NumberText.h"
#include "model/Project.h"
#include "model/SubnetProtocol.h"
#include "model/UserFrameRecord.h"
#include "res/MappingText.h"
#include "res/StringTable.h"

namespace {

// End (one past the last byte) of the area set last in each direction.
struct Ends {
    std::int64_t in = kInputAreaStart;
    std::int64_t out = kOutputAreaStart;
    // Passes while each end minus 1, which is the last byte used, is at most the direction's last
    // address; an end of kLastInputAddress + 1 still passes.
    bool Inside() const { return in - 1 <= kLastInputAddress && out - 1 <= kLastOutputAddress; }
};

void EndOfModbusCommand(const INSTRUCTION& cmd, Ends& ends) {
    const std::string& fc = cmd.m_strFunctionCode;
    const std::int64_t address = ClampSpanValue(ParseHex(cmd.m_strMappingAddress));
    const std::int64_t b = IsBitFunction(fc) ? ParseDecimal(cmd.m_strBitOffset) : 0;
    const CommandSpan span = SpanOfModbusCommand(fc, ParseDecimal(cmd.m_strDataCount), b);
    // A span in neither area leaves both ends unchanged.
    if (span.area == DataArea::Input) ends.in = address + span.bytes;
    if (span.area == DataArea::Output) ends.out = address + span.bytes;
}

void EndOfUserFrame(const INSTRUCTION& cmd, Ends& ends) {
    FrameBytes bytes = cmd.m_byFrame;
    const UserFrameRecord frame(bytes);
    auto sideEnd = [&frame](int side, std::int64_t& end) {
        const auto unit = frame.DataUnit(side);
        // A side in any other unit keeps the earlier end.
        if (unit == UserFrame::Bytes || unit == UserFrame::Bits)
            end = frame.MapAddress(side) + frame.DataBytes(side);
    };
    // Requests move the output end, and responses move the input end.
    sideEnd(UserFrame::Request, ends.out);
    sideEnd(UserFrame::Response, ends.in);
}

MappingResult OutOfRange(int slot, int command) {
    MappingResult r;
    r.code = MappingCode::OutOfRange;
    r.messageId = MappingText::MappingOutOfRange;
    r.message = LoadString(MappingText::MappingOutOfRange);
    r.slot = slot;
    r.command = command;
    return r;
}

// Commands addressed to each node in node order; commands of no node are not tested.
template <typename EndOf>
int FirstOutside(const CONFIG& c, Ends& ends, EndOf endOf, bool (*takes)(const INSTRUCTION&)) {
    for (int j = 0; j < c.NodesInUse(); ++j) {
        for (int i = 0; i < c.CommandsInUse(); ++i) {
            const INSTRUCTION& cmd = c.m_command[i];
            // A command matching several node addresses is visited once for each of them.
            if (cmd.m_strSlaveAddress != c.m_node[j].m_strAddress || !takes(cmd)) continue;
            endOf(cmd, ends);
            if (!ends.Inside()) return i;
        }
    }
    return -1;
}

bool AnyCommand(const INSTRUCTION&) {
    return true;
}

}  // namespace

MappingResult CheckMappingRange(const Project& project) {
    Ends ends;
    for (int s = 0; s <= project.m_State.LastSlot(); ++s) {
        const CONFIG& c = project.m_Config[s];
        int failed = -1;
        if (IsModbusMaster(c)) {
            failed = FirstOutside(c, ends, EndOfModbusCommand, AnyCommand);
        } else if (IsUserConfigPoll(c)) {
            failed = FirstOutside(c, ends, EndOfUserFrame, IsGeneralCommand);
        } else if (IsUserConfigReceiveOnly(c)) {
            // A receive-only block sets the input end from its hex start and decimal length, and
            // it reports command -1.
            ends.in = ClampSpanValue(ParseHex(c.m_user.m_strMapAddress)) +
                      ClampSpanValue(ParseDecimal(c.m_user.m_strMapLength));
            if (!ends.Inside()) return OutOfRange(s, -1);
        }
        if (failed >= 0) return OutOfRange(s, failed);
    }
    return {};
}
