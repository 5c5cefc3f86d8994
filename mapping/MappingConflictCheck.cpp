#include "mapping/DownloadChecks.h"
#include "mapping/OccupancyMap.h"
#include "mapping/StatusWords.h"
#include "model/CommandSpan.h"
#include "model/MappingLimits.h"
#include "model/NumberText.h"
#include "model/Project.h"
#include "model/SubnetProtocol.h"
#include "model/UserFrameRecord.h"
#include "res/MappingText.h"
#include "res/StringTable.h"

namespace {

// This check counts bits, not bytes: a register marks 16 bits, and a bit
// function marks exactly its n bits from the bit offset, so neighbouring bit
// commands that share a byte do not clash.
constexpr std::int64_t kConflictBitsPerRegister = 16;
constexpr std::int64_t kBitsPerByte = OccupancyMap::kBitsPerByte;

// An output command's map is chosen by the length of its mapping text: only a
// four-character text ("4000".."43ff") is read as an output address.
constexpr size_t kOutputAddressTextLength = 4;

struct Maps {
    OccupancyMap input;
    OccupancyMap output;
};

// The maps and the first failing mark in walk order.
struct Walk {
    Maps maps;
    MappingCode code = MappingCode::Passed;
    int slot = -1;
    int command = -1;

    // Marks `count` bits from bit `first` of a map; records the first mark
    // outside a map (which ends the check) and the first double use.
    bool Mark(OccupancyMap& map, std::int64_t first, std::int64_t count, int s, int i) {
        return Note(map.Add(first, count), s, i);
    }
    // The same for `count` bits from bit `bitOffset` of byte `byte`.
    bool MarkBits(OccupancyMap& map, std::int64_t byte, std::int64_t bitOffset, std::int64_t count, int s,
                  int i) {
        return Note(map.AddBits(byte, bitOffset, count), s, i);
    }
    bool Note(OccupancyMap::Mark mark, int s, int i) {
        switch (mark) {
            case OccupancyMap::Mark::Outside:
                if (code == MappingCode::Passed) {
                    code = MappingCode::MarkOutsideMap;
                    slot = s;
                    command = i;
                }
                return false;
            case OccupancyMap::Mark::DoubleUse:
                if (code == MappingCode::Passed) {
                    code = MappingCode::Conflict;
                    slot = s;
                    command = i;
                }
                return true;
            case OccupancyMap::Mark::Done:
                return true;
        }
        return true;
    }
};

bool MarkModbusCommand(Walk& w, const INSTRUCTION& cmd, int s, int i) {
    const std::string& fc = cmd.m_strFunctionCode;
    const std::int64_t a = ClampSpanValue(ParseHex(cmd.m_strMappingAddress));
    const std::int64_t n = ClampSpanValue(ParseDecimal(cmd.m_strDataCount));
    const std::int64_t b = ClampSpanValue(ParseDecimal(cmd.m_strBitOffset));
    const bool bits = IsBitFunction(fc);
    const std::int64_t count = bits ? n : kConflictBitsPerRegister * n;
    const std::int64_t offset = bits ? b : 0;
    const bool input = fc == "1" || fc == "2" || fc == "3" || fc == "4";
    if (!input && fc != "5" && fc != "15" && fc != "6" && fc != "16") return true;
    if (!input && cmd.m_strMappingAddress.size() == kOutputAddressTextLength)
        return w.MarkBits(w.maps.output, a - kOutputAreaStart, offset, count, s, i);
    return w.MarkBits(w.maps.input, a, offset, count, s, i);
}

bool MarkFrameSide(Walk& w, OccupancyMap& map, std::int64_t mapStart, const UserFrameRecord& frame, int side,
                   int s, int i) {
    const std::int64_t address = frame.MapAddress(side) - mapStart;
    const std::int64_t count = frame.DataCount(side);
    switch (frame.DataUnit(side)) {
        case UserFrame::Bytes:
            return w.Mark(map, address * kBitsPerByte, kBitsPerByte * count, s, i);
        case UserFrame::Bits:
            return w.MarkBits(map, address, frame.BitOffset(side), count, s, i);
        default:
            return true;
    }
}

bool MarkUserFrame(Walk& w, const INSTRUCTION& cmd, int s, int i) {
    FrameBytes bytes = cmd.m_byFrame;
    const UserFrameRecord frame(bytes);
    // A request at 0x4000 or above is output data; below, the input map is used.
    const bool requestIsOutput = frame.MapAddress(UserFrame::Request) >= kOutputAreaStart;
    const bool requestMarked =
        requestIsOutput ? MarkFrameSide(w, w.maps.output, kOutputAreaStart, frame, UserFrame::Request, s, i)
                        : MarkFrameSide(w, w.maps.input, kInputAreaStart, frame, UserFrame::Request, s, i);
    if (!requestMarked) return false;
    return MarkFrameSide(w, w.maps.input, kInputAreaStart, frame, UserFrame::Response, s, i);
}

bool MarkSlot(Walk& w, const CONFIG& c, int s) {
    if (IsModbusMaster(c)) {
        for (int i = 0; i < c.CommandsInUse(); ++i)
            if (!MarkModbusCommand(w, c.m_command[i], s, i)) return false;
    } else if (IsUserConfigPoll(c)) {
        for (int i = 0; i < c.CommandsInUse(); ++i)
            if (!MarkUserFrame(w, c.m_command[i], s, i)) return false;
    } else if (IsUserConfig(c)) {
        const std::int64_t address = ClampSpanValue(ParseHex(c.m_user.m_strMapAddress));
        const std::int64_t length = ClampSpanValue(ParseDecimal(c.m_user.m_strMapLength));
        return w.Mark(w.maps.input, kBitsPerByte * address, kBitsPerByte * length, s, -1);
    }
    return true;
}

}  // namespace

MappingResult CheckMappingConflict(const Project& project) {
    Walk w;
    w.Mark(w.maps.input, 0, kBitsPerByte * GetStatusWordBytes(project), -1, -1);
    for (int s = 0; s <= project.m_State.LastSlot(); ++s)
        if (!MarkSlot(w, project.m_Config[s], s)) break;

    MappingResult r;
    if (w.code == MappingCode::Passed) return r;
    r.code = w.code;
    r.messageId = MappingText::MappingConflict;
    r.message = LoadString(MappingText::MappingConflict);
    r.slot = w.slot;
    r.command = w.command;
    return r;
}
