#include "mapping/Automap.h"

#include "mapping/StatusWords.h"
#include "model/CommandSpan.h"
#include "model/GeneralCommand.h"
#include "model/MappingLimits.h"
#include "model/NumberText.h"
#include "model/Project.h"
#include "model/SubnetProtocol.h"
#include "model/UserFrameRecord.h"
#include "platform/CodePage.h"
#include "res/MappingText.h"
#include "res/StringTable.h"
#include "res/TextFormat.h"

// Literals are assigned as std::string: GCC 12 at -O3 warns falsely (-Wrestrict)
// on assigning short C strings in loops.
using namespace std::string_literals;

namespace {

using Slots = std::array<CONFIG, kSlotCount>;

// A count or bit offset the arithmetic can use: digits and not negative.
// "-1" (not filled in) and texts without digits are refused.
bool IsUsableCount(const std::string& text) {
    return HasDecimalDigits(text) && ParseDecimal(text) >= 0;
}

MappingResult PreCheckFailure(MappingCode code, int messageId, int slot, int command,
                              const std::string& functionCode) {
    MappingResult r;
    r.code = code;
    r.messageId = messageId;
    r.message = FormatText(LoadString(messageId), {FormatDecimal(slot), ShownText(functionCode)});
    r.slot = slot;
    r.command = command;
    return r;
}

MappingResult PreCheck(const Project& project) {
    for (int s = 0; s <= project.m_State.LastSlot(); ++s) {
        const CONFIG& c = project.m_Config[s];
        // The block's length is a count like the number of data: a negative one would
        // move the cursor back over mapped data.
        if (IsUserConfigReceiveOnly(c) && !IsUsableCount(c.m_user.m_strMapLength))
            return PreCheckFailure(MappingCode::MapLengthInvalid, MappingText::AutomapMapLengthInvalid, s, -1,
                                   {});
        if (!IsModbusMaster(c)) continue;
        for (int i = 0; i < c.CommandsInUse(); ++i) {
            const INSTRUCTION& cmd = c.m_command[i];
            const std::string& fc = cmd.m_strFunctionCode;
            if (cmd.m_strDataCount.empty())
                return PreCheckFailure(MappingCode::DataCountEmpty, MappingText::AutomapDataCountEmpty, s, i,
                                       fc);
            if (cmd.m_strStartAddress.empty())
                return PreCheckFailure(MappingCode::StartAddressEmpty, MappingText::AutomapStartAddressEmpty,
                                       s, i, fc);
            if (!IsUsableCount(cmd.m_strDataCount))
                return PreCheckFailure(MappingCode::DataCountInvalid, MappingText::AutomapDataCountEmpty, s,
                                       i, fc);
            if (IsBitFunction(fc) && !cmd.m_strBitOffset.empty() && !IsUsableCount(cmd.m_strBitOffset))
                return PreCheckFailure(MappingCode::BitOffsetInvalid, MappingText::AutomapBitOffsetInvalid, s,
                                       i, fc);
        }
    }
    return {};
}

// The two running addresses. Every advance is at least 0, so once a cursor has
// left its area it stays out: failing at that point gives the same verdict as
// testing at the end, and keeps every address written into a frame in 16 bits.
struct Cursors {
    std::int64_t in = 0;
    std::int64_t out = kOutputAreaStart;
    bool Fits() const { return in - 1 <= kLastInputAddress && out - 1 <= kLastOutputAddress; }
};

void MapModbusCommand(INSTRUCTION& cmd, Cursors& cur) {
    const std::string& fc = cmd.m_strFunctionCode;
    const CommandSpan probe = SpanOfModbusCommand(fc, 0, 0);
    if (probe.area == DataArea::None) return;
    if (IsBitFunction(fc) && cmd.m_strBitOffset.empty()) cmd.m_strBitOffset = "0"s;
    const std::int64_t n = ParseDecimal(cmd.m_strDataCount);
    const std::int64_t b = IsBitFunction(fc) ? ParseDecimal(cmd.m_strBitOffset) : 0;
    const CommandSpan span = SpanOfModbusCommand(fc, n, b);
    std::int64_t& cursor = span.area == DataArea::Input ? cur.in : cur.out;
    cmd.m_strMappingAddress = FormatHex(cursor);
    cursor += span.bytes;
    cmd.m_strByteCount = FormatDecimal(span.bytes);
}

// Writes the cursor into one side of a frame and advances it; sides without a
// data field (unit other than bytes or bits) take nothing.
void MapFrameSide(UserFrameRecord& frame, int side, std::int64_t& cursor) {
    const auto unit = frame.DataUnit(side);
    if (unit != UserFrame::Bytes && unit != UserFrame::Bits) return;
    frame.SetMapAddress(side, static_cast<std::uint16_t>(cursor));
    cursor += frame.DataBytes(side);
}

void MapUserFrame(INSTRUCTION& cmd, Cursors& cur) {
    if (!IsGeneralCommand(cmd)) return;
    UserFrameRecord frame(cmd.m_byFrame);
    // The sum byte is left as it is: the download rebuilds it.
    MapFrameSide(frame, UserFrame::Request, cur.out);
    if (!cur.Fits()) return;
    MapFrameSide(frame, UserFrame::Response, cur.in);
}

// Walks nodes in table order and, per node, the commands addressed to it; a
// command matching several nodes is placed once per match and the last stays.
template <typename MapOne>
bool MapByNode(CONFIG& c, Cursors& cur, int& failedCommand, MapOne mapOne) {
    for (int j = 0; j < c.NodesInUse(); ++j) {
        for (int i = 0; i < c.CommandsInUse(); ++i) {
            INSTRUCTION& cmd = c.m_command[i];
            if (cmd.m_strSlaveAddress != c.m_node[j].m_strAddress) continue;
            mapOne(cmd, cur);
            if (!cur.Fits()) {
                failedCommand = i;
                return false;
            }
        }
    }
    return true;
}

MappingResult Failure(MappingCode code, int slot, int command) {
    MappingResult r;
    r.code = code;
    r.messageId = MappingText::MappingOutOfRange;
    r.message = LoadString(MappingText::MappingOutOfRange);
    r.slot = slot;
    r.command = command;
    return r;
}

}  // namespace

MappingResult Automap(Project& project, bool silentAutomap) {
    if (MappingResult pre = PreCheck(project); !pre.Passed()) return pre;

    Slots work = project.m_Config;
    Cursors cur;
    cur.in = GetStatusWordBytes(project);
    for (int s = 0; s <= project.m_State.LastSlot(); ++s) {
        CONFIG& c = work[s];
        int failed = -1;
        if (IsModbusMaster(c)) {
            if (!MapByNode(c, cur, failed, MapModbusCommand))
                return Failure(MappingCode::OutOfRange, s, failed);
        } else if (IsUserConfigPoll(c)) {
            if (!MapByNode(c, cur, failed, MapUserFrame)) return Failure(MappingCode::OutOfRange, s, failed);
        } else if (IsUserConfigReceiveOnly(c)) {
            c.m_user.m_strMapAddress = FormatHex(cur.in);
            cur.in += ClampSpanValue(ParseDecimal(c.m_user.m_strMapLength));
            if (!cur.Fits()) return Failure(MappingCode::OutOfRange, s, -1);
        }
    }

    project.m_Config = std::move(work);
    if (!silentAutomap) project.m_State.ConfigModified = true;
    MappingResult done;
    if (!silentAutomap) {
        done.messageId = MappingText::AutomapDone;
        done.message = LoadString(MappingText::AutomapDone);
    }
    return done;
}
