#include <cstdint>
#include <initializer_list>
#include <string>

#include "editor/CanonicalText.h"
#include "editor/CommitRules.h"
#include "editor/CommitSupport.h"
#include "editor/EditValues.h"
#include "editor/GridRowNames.h"
#include "mapping/StatusWords.h"
#include "model/CommandSpan.h"
#include "model/GeneralCommand.h"
#include "model/MappingLimits.h"
#include "model/NumberText.h"
#include "res/EditText.h"
#include "res/MappingText.h"
#include "res/StringTable.h"
#include "res/ViewText.h"

// The commit rules of the rows typed into the edit box.

namespace {

// Ends (one past the last byte) of the two data areas.
constexpr std::int64_t kInputAreaEnd = kLastInputAddress + 1;
constexpr std::int64_t kOutputAreaEnd = kLastOutputAddress + 1;
constexpr std::int64_t kMaxNodeAddress = 247;
constexpr std::int64_t kMaxStartAddress = 65535;
constexpr std::int64_t kMaxAutoSendCycle = 65535;

bool DecimalIn(const std::string& text, std::int64_t lo, std::int64_t hi) {
    if (!IsCanonicalDecimal(text)) return false;
    const std::int64_t v = DecimalValue(text);
    return v >= lo && v <= hi;
}

// A canonical decimal in range replaces the stored value; anything else keeps it.
void StoreDecimal(std::string& field, const std::string& text, std::int64_t lo, std::int64_t hi) {
    if (DecimalIn(text, lo, hi)) field = text;
}

bool IsDigitsOnly(const std::string& text) {
    if (text.empty()) return false;
    for (char c : text)
        if (c < '0' || c > '9') return false;
    return true;
}

bool Is(const std::string& fc, std::initializer_list<const char*> codes) {
    for (const char* code : codes)
        if (fc == code) return true;
    return false;
}

TimingFields Timing(CommitContext& c) {
    return TimingFieldsOf(c.Subnet(), c.State().BusType);
}

// Bytes that a bit-counted command occupies from its mapping address.
std::int64_t BitBytes(std::int64_t count, const INSTRUCTION& cmd) {
    return BitRunBytes(count, DecimalValue(cmd.m_strBitOffset));
}

// Whether data of the given size runs past the end of the command's data area.
bool RunsPastArea(const std::string& fc, std::int64_t mapping, std::int64_t bitBytes,
                  std::int64_t wordBytes) {
    if (Is(fc, {"1", "2"})) return mapping + bitBytes > kInputAreaEnd;
    if (Is(fc, {"3", "4"})) return mapping + wordBytes > kInputAreaEnd;
    if (Is(fc, {"5", "15"})) return mapping + bitBytes > kOutputAreaEnd;
    if (Is(fc, {"6", "16"})) return mapping + wordBytes > kOutputAreaEnd;
    return false;
}

// A value in a PLC numbering range (coils 1.., inputs 10001.., input registers
// 30001.., holding registers 40001..) may be meant as one: the offset to take off, or 0.
std::int64_t PlcOffset(const std::string& fc, std::int64_t v) {
    if (Is(fc, {"1", "5", "15"}) && v > 0 && v < 10000) return 1;
    if (fc == "2" && v > 10000 && v < 20000) return 10001;
    if (fc == "4" && v > 30000 && v < 40000) return 30001;
    if (Is(fc, {"3", "6", "16"}) && v > 40000 && v < 50000) return 40001;
    return 0;
}

std::int64_t CountLimit(int busType, const std::string& fc) {
    const bool bits = Is(fc, {"1", "2", "15"});
    switch (busType) {
        case kBusTypeDeviceNet:
            return bits ? 400 : 36;
        case kBusTypeProfibus:
        case kBusTypeProfibusAdaptive:
            return bits ? 400 : 56;
        case kBusTypeEthernet:
            return INT64_MAX;
        default:
            return bits ? 2000 : 127;
    }
}

// The mapping ranges of the other gateway families: reads from their small input
// area, writes to its low part or to the start of the output area.
constexpr std::int64_t kDeviceNetFirstRead = 0x2;
constexpr std::int64_t kDeviceNetLastRead = 0x9F;
constexpr std::int64_t kFamilyLastRead = 0x6F;
constexpr std::int64_t kFamilyLastLowWrite = 0x9F;
constexpr std::int64_t kFamilyLastOutputWrite = 0x406F;

bool InOtherFamilyRange(int busType, bool read, std::int64_t a) {
    if (read && busType == kBusTypeDeviceNet) return a >= kDeviceNetFirstRead && a <= kDeviceNetLastRead;
    if (read) return a >= 0 && a <= kFamilyLastRead;
    return (a >= 0 && a <= kFamilyLastLowWrite) || (a >= kOutputAreaStart && a <= kFamilyLastOutputWrite);
}

}  // namespace

void TypedSlaveAddress(CommitContext& c, const std::string& text) {
    if (IsDigitsOnly(text) && DecimalValue(text) <= kMaxNodeAddress)
        c.Subnet().m_slave.m_strSlaveAddress = text;
}

void TypedRespTimeout(CommitContext& c, const std::string& text) {
    StoreDecimal(*Timing(c).respTimeout, text, 300, 60000);
}

void TypedPollDelay(CommitContext& c, const std::string& text) {
    StoreDecimal(*Timing(c).pollDelay, text, 0, 2500);
}

// Only a Pulse Output subnet takes a pulse length.
void TypedOutputPulse(CommitContext& c, const std::string& text) {
    if (c.pulseOutput) StoreDecimal(*Timing(c).outputPulse, text, 200, 2500);
}

void TypedScanRate(CommitContext& c, const std::string& text) {
    StoreDecimal(*Timing(c).scanRate, text, 1, 255);
}

void TypedCharInterval(CommitContext& c, const std::string& text) {
    StoreDecimal(c.Subnet().m_user.m_strCharInterval, text, 1, 300);
}

void TypedCharTimeout(CommitContext& c, const std::string& text) {
    StoreDecimal(c.Subnet().m_user.m_strCharTimeout, text, 1, 300);
}

void TypedFrameLength(CommitContext& c, const std::string& text) {
    StoreDecimal(c.Subnet().m_user.m_strFrameLength, text, 1, 111);
}

// The send cycle travels in two bytes of the subnet's parameter frame.
void TypedAutoSendCycle(CommitContext& c, const std::string& text) {
    StoreDecimal(c.Subnet().m_user.m_strAutoSendCycle, text, 1, kMaxAutoSendCycle);
}

void TypedMapAddress(CommitContext& c, const std::string& text) {
    if (IsCanonicalHex(text) && HexValue(text) <= kInputAreaEnd - 1)
        c.Subnet().m_user.m_strMapAddress = FormatHex(HexValue(text));
}

void TypedMapLength(CommitContext& c, const std::string& text) {
    StoreDecimal(c.Subnet().m_user.m_strMapLength, text, 2, 128);
}

void TypedDemotionTimes(CommitContext& c, const std::string& text) {
    StoreDecimal(c.Subnet().m_master.m_strDemotionTimes, text, 1, 255);
}

void TypedDemotionTime(CommitContext& c, const std::string& text) {
    StoreDecimal(c.Subnet().m_master.m_strDemotionTime, text, 100, 3600000);
}

// A node's address: a decimal in range and unique in its subnet; the node's name and
// the slave address of its commands follow it. A refused address changes nothing.
void TypedNodeAddress(CommitContext& c, const std::string& text) {
    CONFIG& subnet = c.Subnet();
    NODE& node = c.Node();
    if (text != node.m_strAddress) {
        for (int i = 0; i < subnet.NodesInUse(); ++i)
            if (i != c.target.index - 1 && subnet.m_node[i].m_strAddress == text) {
                c.prompt.Message(EditText::NodeNameRepeated);
                return;
            }
    }
    if (!DecimalIn(text, 0, kMaxNodeAddress)) return;
    node.m_strAddress = text;
    node.m_strName = LoadString(ViewText::NodePrefix) + text;
    c.result.itemRenamed = true;
    for (int i = 0; i < subnet.CommandsInUse(); ++i)
        if (subnet.m_command[i].m_nNodeIndex == c.target.index) subnet.m_command[i].m_strSlaveAddress = text;
}

// A User Config command's number, kept in its function code above the Modbus
// codes so the two never mix: a plain decimal 1..255 that no other command has.
void TypedCommandNumber(CommitContext& c, const std::string& text) {
    if (!DecimalIn(text, 1, 255)) return;
    CONFIG& subnet = c.Subnet();
    const std::int64_t code = DecimalValue(text) + kGeneralCommandOffset;
    for (int i = 0; i < subnet.CommandsInUse(); ++i)
        if (i != c.target.index - 1 && DecimalValue(subnet.m_command[i].m_strFunctionCode) == code) {
            c.prompt.Message(EditText::CommandNumberRepeated);
            return;
        }
    c.Command().m_strFunctionCode = FormatDecimal(code);
    c.result.itemRenamed = true;
}

void TypedStartAddress(CommitContext& c, const std::string& text) {
    if (!DecimalIn(text, 0, kMaxStartAddress)) return;
    INSTRUCTION& cmd = c.Command();
    cmd.m_strStartAddress = text;
    const std::int64_t v = DecimalValue(text);
    const std::int64_t plcOffset = PlcOffset(cmd.m_strFunctionCode, v);
    if (plcOffset == 0 || !c.prompt.Confirm(EditText::PlcAddressQuestion)) return;
    const std::int64_t converted = v - plcOffset;
    if (converted >= 0 && converted <= kMaxStartAddress) cmd.m_strStartAddress = FormatDecimal(converted);
}

// The count must keep the data inside its area; its byte count follows it.
void TypedDataCount(CommitContext& c, const std::string& text) {
    INSTRUCTION& cmd = c.Command();
    const std::string& fc = cmd.m_strFunctionCode;
    const std::int64_t n = DecimalValue(text);
    if (RunsPastArea(fc, HexValue(cmd.m_strMappingAddress), BitBytes(n, cmd), 2 * n)) {
        c.prompt.Message(EditText::DataOutOfRange);
        return;
    }
    if (!IsCanonicalDecimal(text) || n <= 0) return;
    if (Is(fc, {"5", "6"})) {
        cmd.m_strDataCount = "1";
        return;
    }
    if (n > CountLimit(c.State().BusType, fc)) return;
    cmd.m_strDataCount = text;
    if (Is(fc, {"1", "2", "15"}))
        cmd.m_strByteCount = FormatDecimal((n + 7) / 8);
    else if (Is(fc, {"3", "4", "16"}))
        cmd.m_strByteCount = FormatDecimal(2 * n);
    c.result.Redraw(ModbusCommandRow::ByteCount);
}

void TypedMappingAddress(CommitContext& c, const std::string& text) {
    INSTRUCTION& cmd = c.Command();
    const std::string& fc = cmd.m_strFunctionCode;
    const std::int64_t a = HexValue(text);
    const bool read = Is(fc, {"1", "2", "3", "4"});
    bool accepted = true;
    if (RunsPastArea(fc, a, BitBytes(DecimalValue(cmd.m_strDataCount), cmd),
                     DecimalValue(cmd.m_strByteCount))) {
        c.prompt.Message(EditText::DataOutOfRange);
        accepted = false;
    } else if (!IsCanonicalHex(text)) {
        accepted = false;
    } else if (c.State().BusType != kBusTypeProfinet) {
        accepted = InOtherFamilyRange(c.State().BusType, read, a);
    } else if (read) {
        accepted = a >= GetStatusWordBytes(c.project) && a < kInputAreaEnd;
        if (!accepted) c.prompt.Message(MappingText::MappingOutOfRange);
    } else {
        accepted = a >= kOutputAreaStart && a < kOutputAreaEnd;
        if (a < kInputAreaEnd) c.prompt.Message(EditText::OutputCommandStart);
    }
    if (accepted) cmd.m_strMappingAddress = FormatHex(a);
}

void TypedBitOffset(CommitContext& c, const std::string& text) {
    StoreDecimal(c.Command().m_strBitOffset, text, 0, 7);
}
