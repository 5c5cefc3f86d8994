/*
 * Applies a text typed into column 1 of the property grid to the project model. CommitTypedValue
 * dispatches on the target's kind to a subnet row, a node address, a User Config command number or
 * a Modbus command row. Each committer stores the text only when it passes that row's format and
 * range checks, then writes into the CommitResult the value the cell should now show, so a refused
 * text is replaced by the stored one. Command rows read the function code, data count, byte count,
 * bit offset and mapping address already stored, so edits of these fields limit each other.
 */
#include <cstdint>
#include <initializer_list>
#include <string>

#include "editor/CanonicalText.h"
#include "editor/CommitSupport.h"
#include "editor/EditValues.h"
#include "editor/GridPages.h"
#include "editor/SubnetRules.h"
#include "editor/TreeModel.h"
#include "editor/ValueCommit.h"
#include "mapping/StatusWords.h"
#include "model/CommandSpan.h"
#include "model/GeneralCommand.h"
#include "model/MappingLimits.h"
#include "model/NumberText.h"
#include "res/EditText.h"
#include "res/MappingText.h"
#include "res/StringTable.h"
#include "res/ViewText.h"

namespace {

// Ends (one past the last byte) of the two data areas.
constexpr std::int64_t kInputAreaEnd = kLastInputAddress + 1;
constexpr std::int64_t kOutputAreaEnd = kLastOutputAddress + 1;
// Inclusive upper bounds for a node address (subnet row 5 and node row 0) and for a Modbus start
// address.
constexpr std::int64_t kMaxNodeAddress = 247;
constexpr std::int64_t kMaxStartAddress = 65535;

// True only for canonical decimal text whose value lies in lo..hi inclusive; e.g. with 300..60000,
// "1000" passes and "200" fails, and text that is not canonical fails before any value is read.
bool DecimalIn(const std::string& text, std::int64_t lo, std::int64_t hi) {
    if (!IsCanonicalDecimal(text)) return false;
    const std::int64_t v = DecimalValue(text);
    return v >= lo && v <= hi;
}

// At least one character, and every character a digit; signs, spaces and an empty text fail, while
// leading zeros such as "007" pass.
bool IsDigitsOnly(const std::string& text) {
    if (text.empty()) return false;
    for (char c : text)
        if (c < '0' || c > '9') return false;
    return true;
}

// Matches the text exactly against each listed code, so "03" does not match "3".
bool Is(const std::string& fc, std::initializer_list<const char*> codes) {
    for (const char* code : codes)
        if (fc == code) return true;
    return false;
}

// One typed subnet row: its field, its range and how the grid shows the stored value.
struct SubnetRow {
    // Points to the string being edited; each case of CommitSubnetRow sets it before the shared
    // tail dereferences it.
    std::string* field = nullptr;
    std::int64_t lo = 0;
    std::int64_t hi = 0;
    // When set, the cell shows the stored value through Shown::BlankIfNotFilled rather than as raw
    // text.
    bool blankIfNotFilled = false;
    // False refuses every text but the cell is still refreshed from the field.
    bool allowed = true;
};

// Rows without a case, and rows the subnet's kind does not have, return without setting a cell.
// Most rows fill a SubnetRow and share the tail, so "70000" typed in row 7 is refused and the old
// timeout is shown again.
void CommitSubnetRow(Project& p, const EditTarget& t, const std::string& text, bool pulseOutput,
                     CommitResult& r) {
    CONFIG& c = p.m_Config[t.slot];
    // A Profinet User Config subnet uses row 13 for a different field, has no row 14 and shows
    // unfilled timing as its poll page does.
    const bool profinetUserConfig = p.m_State.BusType == kBusTypeProfinet && IsUserConfig(c);
    // timing holds pointers to the timing strings chosen for this bus type; rows 7, 8, 10 and 11
    // write through them.
    TimingFields timing = TimingFieldsOf(c, p.m_State.BusType);
    // The Master page shows an unfilled timing value blank; the User Config poll page shows "-1".
    const bool blankTiming = !profinetUserConfig;
    SubnetRow row;
    switch (t.row) {
        case 5: {
            std::string& address = c.m_slave.m_strSlaveAddress;
            // Digits only and a value of at most 247; the typed text is stored as written, e.g.
            // "010" stays "010".
            if (IsDigitsOnly(text) && DecimalValue(text) <= kMaxNodeAddress) address = text;
            r.SetCell(5, address);
            return;
        }
        case 7:
            row = {timing.respTimeout, 300, 60000, blankTiming};
            break;
        case 8:
            row = {timing.pollDelay, 0, 2500, blankTiming};
            break;
        case 10:
            // The pulse length and the scan rate always show blank when unfilled, unlike rows 7
            // and 8 on a User Config poll page.
            row = {timing.outputPulse, 200, 2500, true};
            // Only a Pulse Output subnet takes a pulse length.
            row.allowed = pulseOutput;
            break;
        case 11:
            row = {timing.scanRate, 1, 255, true};
            break;
        case 13:
            // Row 13 edits the character interval on a Profinet User Config subnet and the
            // character timeout otherwise; both take 1..300.
            row = {profinetUserConfig ? &c.m_user.m_strCharInterval : &c.m_user.m_strCharTimeout, 1, 300};
            break;
        case 14:
            if (profinetUserConfig) return;
            row = {&c.m_user.m_strFrameLength, 1, 111};
            break;
        case 15: {
            // Rows 15 and 16 exist only on a receive-only User Config subnet.
            if (!IsUserConfig(c) || !IsReceiveOnly(c)) return;
            std::string& address = c.m_user.m_strMapAddress;
            // A canonical hex address inside the input area is stored again through FormatHex; the
            // cell shows the stored value as a hex address, accepted or not.
            if (IsCanonicalHex(text) && HexValue(text) <= kInputAreaEnd - 1)
                address = FormatHex(HexValue(text));
            r.SetCell(15, ShownValue(address, Shown::HexAddress));
            return;
        }
        case 16:
            if (!IsUserConfig(c) || !IsReceiveOnly(c)) return;
            row = {&c.m_user.m_strMapLength, 2, 128};
            break;
        case 17:
            if (!IsModbusMaster(c)) return;
            row = {&c.m_master.m_strDemotionTimes, 1, 255};
            break;
        case 18:
            if (!IsModbusMaster(c)) return;
            row = {&c.m_master.m_strDemotionTime, 100, 3600000};
            break;
        case 19:
            // A row without a field: the text stays in the cell only.
            r.SetCell(19, text);
            return;
        default:
            return;
    }
    // The field keeps its value unless the row is allowed and the text is canonical decimal within
    // lo..hi.
    if (row.allowed && DecimalIn(text, row.lo, row.hi)) *row.field = text;
    r.SetCell(t.row, row.blankIfNotFilled ? ShownValue(*row.field, Shown::BlankIfNotFilled) : *row.field);
}

// A node's address: a decimal in range and unique in its subnet; the node's name and
// the slave address of its commands follow it.
void CommitNodeAddress(Project& p, const EditTarget& t, const std::string& text, UserPrompt& prompt,
                       CommitResult& r) {
    CONFIG& c = p.m_Config[t.slot];
    // Only row 0 of an existing node (index 1..NodesInUse) is handled; any other target leaves the
    // result without a cell.
    if (t.row != 0 || t.index < 1 || t.index > c.NodesInUse()) return;
    NODE& node = c.m_node[t.index - 1];
    bool accepted = true;
    // Retyping the node's own address skips the uniqueness scan. Addresses are compared as text,
    // so "05" and "5" count as different.
    if (text != node.m_strAddress) {
        for (int i = 0; i < c.NodesInUse(); ++i)
            if (i != t.index - 1 && c.m_node[i].m_strAddress == text) {
                prompt.Message(EditText::NodeNameRepeated);
                accepted = false;
                break;
            }
    }
    // A refused address changes nothing: the node keeps its address, name and commands.
    if (accepted && DecimalIn(text, 0, kMaxNodeAddress)) {
        node.m_strAddress = text;
        // The node's name is rebuilt from the prefix and the new address, and the tree label takes
        // it too.
        node.m_strName = LoadString(ViewText::NodePrefix) + text;
        r.itemLabel = node.m_strName;
        // Commands refer to their node by 1-based m_nNodeIndex; e.g. node 2 set to "12" rewrites
        // the slave address of every command whose m_nNodeIndex is 2.
        for (int i = 0; i < c.CommandsInUse(); ++i)
            if (c.m_command[i].m_nNodeIndex == t.index) c.m_command[i].m_strSlaveAddress = text;
    }
    r.SetCell(0, ShownValue(node.m_strAddress, Shown::BlankIfNotFilled));
}

// A User Config command's number, kept in its function code above the Modbus
// codes so the two never mix.
void CommitCommandNumber(Project& p, const EditTarget& t, const std::string& text, UserPrompt& prompt,
                         CommitResult& r) {
    CONFIG& c = p.m_Config[t.slot];
    INSTRUCTION& cmd = c.m_command[t.index - 1];
    // The number must be a plain decimal 1..255 and differ from every other command's.
    if (DecimalIn(text, 1, 255)) {
        // E.g. a typed "3" is stored as function code 3 + kGeneralCommandOffset.
        const std::int64_t code = DecimalValue(text) + kGeneralCommandOffset;
        bool repeated = false;
        // Every other command's stored code is compared by value, so one match marks the number as
        // repeated.
        for (int i = 0; i < c.CommandsInUse(); ++i)
            if (i != t.index - 1 && DecimalValue(c.m_command[i].m_strFunctionCode) == code) repeated = true;
        if (repeated) {
            prompt.Message(EditText::CommandNumberRepeated);
        } else {
            cmd.m_strFunctionCode = FormatDecimal(code);
            r.itemLabel = LoadString(ViewText::CommandPrefix) + text;
        }
    }
    // The cell shows the number taken back out of the stored code, so a refused or repeated number
    // shows the previous one again.
    r.SetCell(0, FormatDecimal(GeneralCommandNumber(cmd.m_strFunctionCode)));
}

// Bytes that a bit-counted command occupies from its mapping address.
std::int64_t BitBytes(std::int64_t count, const INSTRUCTION& cmd) {
    // The byte span of count bits from the command's stored bit offset is computed by BitRunBytes.
    return BitRunBytes(count, DecimalValue(cmd.m_strBitOffset));
}

// Whether data of the given size runs past the end of the command's data area.
bool RunsPastArea(const std::string& fc, std::int64_t mapping, std::int64_t bitBytes,
                  std::int64_t wordBytes) {
    // Codes 1..4 read into the input area and codes 5, 6, 15 and 16 write into the output area;
    // bit codes are measured by bitBytes, register codes by wordBytes. Any other code never runs
    // past.
    if (Is(fc, {"1", "2"})) return mapping + bitBytes > kInputAreaEnd;
    if (Is(fc, {"3", "4"})) return mapping + wordBytes > kInputAreaEnd;
    if (Is(fc, {"5", "15"})) return mapping + bitBytes > kOutputAreaEnd;
    if (Is(fc, {"6", "16"})) return mapping + wordBytes > kOutputAreaEnd;
    return false;
}

void CommitStartAddress(INSTRUCTION& cmd, const std::string& text, UserPrompt& prompt, CommitResult& r) {
    if (DecimalIn(text, 0, kMaxStartAddress)) {
        cmd.m_strStartAddress = text;
        // A value in a PLC numbering range (coils 1.., inputs 10001.., input
        // registers 30001.., holding registers 40001..) may be meant as one.
        const std::string& fc = cmd.m_strFunctionCode;
        const std::int64_t v = DecimalValue(text);
        std::int64_t plcOffset = 0;
        // E.g. code 3 with 40010 gives offset 40001 and, once the user confirms, a stored start
        // address of 9; declining keeps 40010. A value in no range asks nothing.
        if (Is(fc, {"1", "5", "15"}) && v > 0 && v < 10000)
            plcOffset = 1;
        else if (fc == "2" && v > 10000 && v < 20000)
            plcOffset = 10001;
        else if (fc == "4" && v > 30000 && v < 40000)
            plcOffset = 30001;
        else if (Is(fc, {"3", "6", "16"}) && v > 40000 && v < 50000)
            plcOffset = 40001;
        if (plcOffset != 0 && prompt.Confirm(EditText::PlcAddressQuestion)) {
            const std::int64_t converted = v - plcOffset;
            if (converted >= 0 && converted <= kMaxStartAddress)
                cmd.m_strStartAddress = FormatDecimal(converted);
        }
    }
    r.SetCell(2, ShownValue(cmd.m_strStartAddress, Shown::BlankIfNotFilled));
}

// Bit codes 1, 2 and 15 get the larger limit of each bus type, and Ethernet has no limit beyond
// the area check. Codes 5 and 6 never reach this, since CommitDataCount stores 1 for them first.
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

void CommitDataCount(const Project& p, INSTRUCTION& cmd, const std::string& text, UserPrompt& prompt,
                     CommitResult& r) {
    const std::string& fc = cmd.m_strFunctionCode;
    // The value is parsed before the format check, and the area test runs on it first; a run past
    // the area shows DataOutOfRange and refuses the text.
    const std::int64_t n = DecimalValue(text);
    const std::int64_t mapping = HexValue(cmd.m_strMappingAddress);
    // Register codes take 2 bytes per register, and bit codes are measured from the stored bit
    // offset.
    const bool fits = !RunsPastArea(fc, mapping, BitBytes(n, cmd), 2 * n);
    if (!fits) prompt.Message(EditText::DataOutOfRange);
    if (fits && IsCanonicalDecimal(text) && n > 0) {
        // Codes 5 and 6 always store a count of 1, whatever was typed, and leave the byte count
        // and its cell unchanged.
        if (Is(fc, {"5", "6"})) {
            cmd.m_strDataCount = "1";
        } else if (n <= CountLimit(p.m_State.BusType, fc)) {
            cmd.m_strDataCount = text;
            // E.g. 20 coils give (20 + 7) / 8 = 3 bytes and 20 registers give 40; other codes keep
            // their byte count, but cell 6 is refreshed either way.
            if (Is(fc, {"1", "2", "15"}))
                cmd.m_strByteCount = FormatDecimal((n + 7) / 8);
            else if (Is(fc, {"3", "4", "16"}))
                cmd.m_strByteCount = FormatDecimal(2 * n);
            r.SetCell(6, ShownValue(cmd.m_strByteCount, Shown::BlankIfNotFilled));
        }
    }
    r.SetCell(3, ShownValue(cmd.m_strDataCount, Shown::BlankIfNotFilled));
}

// The mapping ranges of the other gateway families.
bool InOtherFamilyRange(int busType, bool read, std::int64_t a) {
    if (read) return busType == kBusTypeDeviceNet ? a >= 0x2 && a <= 0x9F : a >= 0 && a <= 0x6F;
    return (a >= 0 && a <= 0x9F) || (a >= kOutputAreaStart && a <= 0x406F);
}

void CommitMappingAddress(const Project& p, INSTRUCTION& cmd, const std::string& text, UserPrompt& prompt,
                          CommitResult& r) {
    const std::string& fc = cmd.m_strFunctionCode;
    const std::int64_t a = HexValue(text);
    const std::int64_t count = DecimalValue(cmd.m_strDataCount);
    const bool read = Is(fc, {"1", "2", "3", "4"});
    bool accepted = true;
    // The area test comes first and uses the command's current data count, bit offset and byte
    // count with the new start.
    if (RunsPastArea(fc, a, BitBytes(count, cmd), DecimalValue(cmd.m_strByteCount))) {
        prompt.Message(EditText::DataOutOfRange);
        accepted = false;
    } else if (!IsCanonicalHex(text)) {
        accepted = false;
    } else if (p.m_State.BusType != kBusTypeProfinet) {
        accepted = InOtherFamilyRange(p.m_State.BusType, read, a);
    } else if (read) {
        // A Profinet read must start at or after the status word bytes and before the input area
        // ends.
        accepted = a >= GetStatusWordBytes(p) && a < kInputAreaEnd;
        if (!accepted) prompt.Message(MappingText::MappingOutOfRange);
    } else {
        accepted = a >= kOutputAreaStart && a < kOutputAreaEnd;
        // The hint appears for any start below the input area end, while acceptance needs the
        // start to lie inside the output area.
        if (a < kInputAreaEnd) prompt.Message(EditText::OutputCommandStart);
    }
    if (accepted) cmd.m_strMappingAddress = FormatHex(a);
    r.SetCell(4, ShownValue(cmd.m_strMappingAddress, Shown::HexAddress));
}

// Handles rows 2..5 of a Modbus command; any other row changes nothing and sets no cell.
void CommitModbusRow(Project& p, const EditTarget& t, const std::string& text, UserPrompt& prompt,
                     CommitResult& r) {
    INSTRUCTION& cmd = p.m_Config[t.slot].m_command[t.index - 1];
    switch (t.row) {
        case 2:
            CommitStartAddress(cmd, text, prompt, r);
            break;
        case 3:
            CommitDataCount(p, cmd, text, prompt, r);
            break;
        case 4:
            CommitMappingAddress(p, cmd, text, prompt, r);
            break;
        case 5:
            // A canonical decimal bit offset of 0..7.
            if (DecimalIn(text, 0, 7)) cmd.m_strBitOffset = text;
            r.SetCell(5, ShownValue(cmd.m_strBitOffset, Shown::BlankIfNotFilled));
            break;
        default:
            break;
    }
}

}  // namespace

CommitResult CommitTypedValue(Project& p, const EditTarget& t, const std::string& text, bool pulseOutput,
                              UserPrompt& prompt) {
    CommitResult r;
    // Only column 1 and a slot in 0..kSlotCount-1 are dispatched, and a command also needs an
    // index within the commands in use.
    if (t.col == 1 && t.slot >= 0 && t.slot < kSlotCount) {
        CONFIG& c = p.m_Config[t.slot];
        switch (t.kind) {
            case ItemKind::Subnet:
                CommitSubnetRow(p, t, text, pulseOutput, r);
                break;
            case ItemKind::Node:
                CommitNodeAddress(p, t, text, prompt, r);
                break;
            case ItemKind::Command:
                if (t.index < 1 || t.index > c.CommandsInUse()) break;
                // A Profinet User Config command takes only its number in row 0; every other
                // command is edited through the Modbus rows.
                if (p.m_State.BusType == kBusTypeProfinet && IsUserConfig(c)) {
                    if (t.row == 0) CommitCommandNumber(p, t, text, prompt, r);
                } else {
                    CommitModbusRow(p, t, text, prompt, r);
                }
                break;
            default:
                break;
        }
    }
    // Both the project and the result are marked modified on every call, even when the target was
    // skipped or the text refused.
    p.m_State.ConfigModified = true;
    r.modified = true;
    return r;
}
