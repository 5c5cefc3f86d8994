/*
 * Converts command mapping addresses between hex buffer addresses and decimal PLC module addresses
 * through the project's module blocks, and finds input commands that overrun the buffer. Both
 * conversions go through ConvertAll, which converts every command of slots 1..3 first and writes
 * texts only after all of them succeed, so a refusal leaves the project untouched. Block lookups
 * walk one direction's blocks in order, summing sizes to get each block's buffer offset.
 * CancelPlcEdit converts back before emptying the blocks, because the blocks are needed to read
 * the module addresses.
 */
#include "mapping/ModuleAddresses.h"

#include <algorithm>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "mapping/ModuleDialogModel.h"
#include "model/CommandSpan.h"
#include "model/MappingLimits.h"
#include "model/NumberText.h"
#include "model/Project.h"
#include "platform/UserPrompt.h"
#include "res/MappingText.h"

namespace {

// The hidden third subnet of the two-subnet model too, so no address there stays
// in the other form; only the shown subnets can refuse a conversion.
constexpr int kFirstConvertedSlot = 1;
// Slot 3 is converted even when LastSlot stops below it; the shown flag in ConvertAll softens
// refusals there.
constexpr int kLastConvertedSlot = 3;

int HexDigit(char c) {
    if (c >= 'a' && c <= 'f') return c - 'a' + 10;
    if (c >= 'A' && c <= 'F') return c - 'A' + 10;
    if (c >= '0' && c <= '9') return c - '0';
    // Any other character counts 0, so "4g1" reads as 0x401.
    return 0;
}

// The blocks of one direction, in buffer order.
struct Blocks {
    const ModuleArray& start;
    const ModuleArray& size;
    int count;
};

Blocks BlocksFor(const ModuleTable& table, bool input) {
    // Counts are clamped to 0..kModuleEntries so an out-of-range count never indexes past the
    // arrays.
    if (input) return {table.InStart, table.InSize, std::clamp<int>(table.InCount, 0, kModuleEntries)};
    return {table.OutStart, table.OutSize, std::clamp<int>(table.OutCount, 0, kModuleEntries)};
}

std::optional<std::int64_t> ModuleAddressOf(const Blocks& blocks, std::int64_t offset) {
    std::int64_t s = 0;
    for (int i = 0; i < blocks.count; ++i) {
        const std::int64_t size = blocks.size[i];
        // Example: sizes 4 and 8 with starts 100 and 200. Offset 6 misses block 0 (offsets 0..3)
        // and falls in block 1 (offsets 4..11), giving 6 - 4 + 200 = 202.
        if (s <= offset && offset < s + size) return offset - s + blocks.start[i];
        s += size;
    }
    return std::nullopt;
}

std::optional<std::int64_t> BufferOffsetOf(const Blocks& blocks, std::int64_t address) {
    std::int64_t s = 0;
    for (int i = 0; i < blocks.count; ++i) {
        const std::int64_t start = blocks.start[i];
        const std::int64_t size = blocks.size[i];
        // Reverse of the example above: address 202 lies in block 1 (addresses 200..207), giving 4
        // + 202 - 200 = 6.
        if (start <= address && address < start + size) return s + address - start;
        s += size;
    }
    return std::nullopt;
}

// Rewrites every mapping address of slots 1..3 with `convert`, or none of them.
template <typename Convert>
AddressConversion ConvertAll(Project& project, Convert convert) {
    AddressConversion result;
    // Writes are queued here so that nothing changes until every command has converted.
    std::vector<std::pair<std::string*, std::string>> rewrites;
    for (int s = kFirstConvertedSlot; s <= kLastConvertedSlot; ++s) {
        const bool shown = s <= project.m_State.LastSlot();
        CONFIG& c = project.m_Config[s];
        for (int i = 0; i < c.CommandsInUse(); ++i) {
            std::string& address = c.m_command[i].m_strMappingAddress;
            if (address.empty()) continue;
            const bool input = IsReadFunction(c.m_command[i].m_strFunctionCode);
            std::optional<std::string> text = convert(BlocksFor(project.m_Modules, input), input, address);
            // In a slot beyond LastSlot, an address with no block keeps its text instead of
            // refusing the conversion.
            if (!text && !shown) continue;
            if (!text) {
                result.messageId =
                    input ? MappingText::BytesInadequateInput : MappingText::BytesInadequateOutput;
                result.input = input;
                result.refused = {s, i};
                return result;
            }
            // Only texts that really change are queued, so changed stays false when every text
            // converts to itself.
            if (*text != address) rewrites.emplace_back(&address, std::move(*text));
        }
    }
    for (auto& [address, text] : rewrites) *address = std::move(text);
    result.changed = !rewrites.empty();
    if (result.changed) project.m_State.ConfigModified = true;
    return result;
}

}  // namespace

int ParseHexAddress(std::string_view text) {
    if (text.size() == 4) text.remove_prefix(1);
    if (text.empty() || text.size() > 3) return 0;
    int value = 0;
    for (char c : text) value = value * 16 + HexDigit(c);
    return value;
}

CommandRef FirstInputCommandBeyond(const Project& project, std::int64_t inputTotal) {
    // Slot 0 is not searched.
    for (int s = 1; s <= project.m_State.LastSlot(); ++s) {
        const CONFIG& c = project.m_Config[s];
        for (int i = 0; i < c.CommandsInUse(); ++i) {
            const INSTRUCTION& cmd = c.m_command[i];
            if (cmd.m_strMappingAddress.empty() || !IsReadFunction(cmd.m_strFunctionCode)) continue;
            const std::string& fc = cmd.m_strFunctionCode;
            const std::int64_t offset = ClampSpanValue(ParseHex(cmd.m_strMappingAddress));
            const std::int64_t bitOffset = IsBitFunction(fc) ? ParseDecimal(cmd.m_strBitOffset) : 0;
            const CommandSpan span = SpanOfModbusCommand(fc, ParseDecimal(cmd.m_strDataCount), bitOffset);
            // A command takes at least its first byte, whatever its count says.
            const std::int64_t bytes = std::max<std::int64_t>(span.bytes, 1);
            // Example: with inputTotal 16, a command at offset 14 spanning 4 bytes ends at 18 > 16
            // and is returned.
            if (offset < kInputAreaStart || offset + bytes > inputTotal) return {s, i};
        }
    }
    return {};
}

AddressConversion ConvertBufferToModuleAddresses(Project& project) {
    AddressConversion result = ConvertAll(
        project, [](const Blocks& blocks, bool, const std::string& text) -> std::optional<std::string> {
            // ParseHexAddress drops the area digit, so "4010" becomes offset 0x10 within the
            // output blocks.
            const std::optional<std::int64_t> address = ModuleAddressOf(blocks, ParseHexAddress(text));
            if (!address) return std::nullopt;
            return FormatDecimal(*address);
        });
    // The mode flips only when no command was refused.
    if (result.Done()) project.m_State.PlcAddressMode = true;
    return result;
}

AddressConversion ConvertModuleToBufferAddresses(Project& project) {
    AddressConversion result = ConvertAll(
        project, [](const Blocks& blocks, bool input, const std::string& text) -> std::optional<std::string> {
            const std::optional<std::int64_t> offset = BufferOffsetOf(blocks, ParseDecimal(text));
            if (!offset) return std::nullopt;
            // The area start is added back, so output offsets give texts from 4000 on.
            return FormatHex(*offset + (input ? kInputAreaStart : kOutputAreaStart));
        });
    if (result.Done()) project.m_State.PlcAddressMode = false;
    return result;
}

bool CancelPlcEdit(Project& project, UserPrompt& prompt) {
    const AddressConversion conversion = ConvertModuleToBufferAddresses(project);
    if (!conversion.Done()) {
        prompt.Message(conversion.messageId);
        return false;
    }
    // The rows stay: the base-address editor gives each module its blocks again.
    ModuleTable& table = project.m_Modules;
    // An emptied copy is compared with the table so that totals and ConfigModified change only
    // when some block existed.
    ModuleTable emptied = table;
    emptied.InStart = {};
    emptied.InSize = {};
    emptied.OutStart = {};
    emptied.OutSize = {};
    emptied.InCount = 0;
    emptied.OutCount = 0;
    if (emptied != table) {
        table = emptied;
        UpdateModuleTotals(project);
        project.m_State.ConfigModified = true;
    }
    return true;
}
