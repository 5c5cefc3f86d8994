/*
 * Builds the conflict dialog's items from the status blocks and the command tables, names them,
 * and turns each into counter marks on a ConflictMap. Block items mark whole bytes of the input
 * map, and Modbus commands mark bits or bytes according to their function code. General commands
 * mark the request side of their user frame in the output map and the response side in the input
 * map. MarkConflictItem returns the byte ranges it actually marked, tagging frame request bytes,
 * for the caller to recolour. Ticking and unticking share one path, so while the project is
 * unchanged a -1 mark undoes a +1 mark exactly.
 */
#include "mapping/ConflictItems.h"

#include <algorithm>
#include <limits>

#include "mapping/FunctionCodeNames.h"
#include "model/GeneralCommand.h"
#include "model/NumberText.h"
#include "model/UserFrameRecord.h"
#include "model/ValueText.h"
#include "res/MappingText.h"
#include "res/StringTable.h"

namespace {

// Indexed by subnet - 1 through PerSubnet.
constexpr int kStatusWordItems[] = {MappingText::Subnet1StatusWord, MappingText::Subnet2StatusWord,
                                    MappingText::Subnet3StatusWord};
constexpr int kReceiveOnlyItems[] = {MappingText::Subnet1ReceiveOnly, MappingText::Subnet2ReceiveOnly,
                                     MappingText::Subnet3ReceiveOnly};

// The string id of subnet 1, 2 or 3 in a list of three; 0 (no text) for any other.
int PerSubnet(const int (&ids)[3], int subnet) {
    return subnet >= 1 && subnet <= 3 ? ids[subnet - 1] : 0;
}

bool IsModbusCode(std::int64_t code) {
    // Codes 1-6, 15 and 16 are the ones marked as Modbus commands; any other code becomes an item
    // only when it is above kGeneralCommandOffset.
    return (code >= 1 && code <= 6) || code == 15 || code == 16;
}

std::int64_t BlockSize(const StatusBlockSizes& blocks, int subnet) {
    // subnet must be 1..3; every caller either loops within that range or checks it first.
    return blocks.blockSize[subnet - 1];
}

// Start of a status-word block: behind the status words of the subnets before it.
// A receive-only block lies elsewhere and takes no room here.
std::int64_t StatusBlockStart(const StatusBlockSizes& blocks, int subnet) {
    std::int64_t start = 0;
    // Example: blocks of 4, 6 (receive-only) and 8 bytes put subnet 3's block at 4, because subnet
    // 2's block lies at its own map address.
    for (int s = 1; s < subnet; ++s)
        if (BlockSize(blocks, s) > 0 && !blocks.receiveOnly[s - 1]) start += BlockSize(blocks, s);
    return start;
}

// Register reads take one byte per register when only one byte of each is kept.
std::int64_t RegisterReadBytesPerValue(const Project& project, const INSTRUCTION& command) {
    // Low byte always keeps one byte per register. High byte keeps one only in data filter mode or
    // on the adaptive Profibus bus, and every other setting keeps two.
    if (command.m_strByteSwap == ValueText::LowByte) return 1;
    if (command.m_strByteSwap == ValueText::HighByte &&
        (project.m_State.DataFilterMode || project.m_State.BusType == kBusTypeProfibusAdaptive))
        return 1;
    return 2;
}

void Collect(std::vector<ItemBytes>& touched, const ByteExtent& extent, bool generalRequest = false) {
    // Empty extents, where nothing fell inside the map, are dropped so callers never recolour an
    // empty range.
    if (extent.count > 0) touched.push_back({extent, generalRequest});
}

void MarkModbus(ConflictMap& map, const Project& project, const INSTRUCTION& command, int delta,
                std::vector<ItemBytes>& touched) {
    // The mapping address is parsed as hex, and the count, bit offset and function code as
    // decimal.
    const std::int64_t address = ParseHex(command.m_strMappingAddress);
    const std::int64_t n = ParseDecimal(command.m_strDataCount);
    const std::int64_t b = ParseDecimal(command.m_strBitOffset);
    switch (ParseDecimal(command.m_strFunctionCode)) {
        case 1:
        case 2:
            // Codes 1 and 2 mark n bits in the input map from bit offset b; codes 5 and 15 mark
            // bits in the output map.
            Collect(touched, map.MarkBits(MapSide::Input, address, b, n, delta));
            break;
        case 5:
        case 15:
            Collect(touched, map.MarkBits(MapSide::Output, address, b, n, delta));
            break;
        case 3:
        case 4: {
            // Example: code 3 with 10 registers and low-byte swap marks 10 bytes, while with no
            // byte keeping rule it marks 20.
            const std::int64_t k = RegisterReadBytesPerValue(project, command);
            // n is at most 2^63-1, so k * n can only saturate, never wrap.
            const std::int64_t bytes = n > std::numeric_limits<std::int64_t>::max() / k ? n : k * n;
            Collect(touched, map.MarkBytes(MapSide::Input, address, bytes, delta));
            break;
        }
        case 6:
        case 16: {
            // Register writes always take two bytes per register, with the same saturation guard.
            const std::int64_t bytes = n > std::numeric_limits<std::int64_t>::max() / 2 ? n : 2 * n;
            Collect(touched, map.MarkBytes(MapSide::Output, address, bytes, delta));
            break;
        }
        // Any other code marks nothing and adds no range.
        default:
            break;
    }
}

void MarkFrameSide(ConflictMap& map, const UserFrameRecord& frame, int frameSide, MapSide side, int delta,
                   std::vector<ItemBytes>& touched) {
    const std::int64_t address = frame.MapAddress(frameSide);
    const std::int64_t count = frame.DataCount(frameSide);
    // Only the request side is tagged, so ToggledCellColour applies the combined input/output rule
    // to those bytes.
    const bool request = frameSide == UserFrame::Request;
    switch (frame.DataUnit(frameSide)) {
        case UserFrame::Bytes:
            Collect(touched, map.MarkBytes(side, address, count, delta), request);
            break;
        case UserFrame::Bits:
            Collect(touched, map.MarkBits(side, address, frame.BitOffset(frameSide), count, delta), request);
            break;
        // A data unit that is neither bytes nor bits marks nothing.
        default:
            break;
    }
}

}  // namespace

std::vector<ConflictItem> BuildConflictItemList(const Project& project, const StatusBlockSizes& blocks) {
    std::vector<ConflictItem> items;
    for (int subnet = 1; subnet <= 3; ++subnet) {
        // Subnets with a block size of 0 or less get no item; a block is either receive-only or a
        // status-word block, never both.
        if (BlockSize(blocks, subnet) <= 0) continue;
        const auto type = blocks.receiveOnly[subnet - 1] ? ConflictItemType::ReceiveOnlyBlock
                                                         : ConflictItemType::StatusBlock;
        items.push_back({type, subnet, 0, 0, true});
    }
    // Slots are walked from 0 to LastSlot and commands in table order; each command item stores
    // its slot in the subnet field.
    for (int slot = 0; slot <= project.m_State.LastSlot(); ++slot) {
        const CONFIG& config = project.m_Config[slot];
        for (int c = 0; c < config.CommandsInUse(); ++c) {
            const std::int64_t code = ParseDecimal(config.m_command[c].m_strFunctionCode);
            if (IsModbusCode(code))
                items.push_back({ConflictItemType::ModbusCommand, slot, c, code, true});
            else if (code > kGeneralCommandOffset)
                items.push_back({ConflictItemType::GeneralCommand, slot, c, code, true});
        }
    }
    return items;
}

std::string ConflictItemText(const ConflictItem& item) {
    switch (item.type) {
        case ConflictItemType::StatusBlock:
            return LoadString(PerSubnet(kStatusWordItems, item.subnet));
        case ConflictItemType::ReceiveOnlyBlock:
            return LoadString(PerSubnet(kReceiveOnlyItems, item.subnet));
        case ConflictItemType::ModbusCommand:
            return FunctionCodeName(item.functionCode);
        case ConflictItemType::GeneralCommand: {
            std::string text = LoadString(MappingText::GeneralCommandItem);
            // The first %d in the template is replaced by the code minus the general offset, so
            // offset+2 gives "General Command2"; a template without %d is returned unchanged.
            const auto at = text.find("%d");
            if (at != std::string::npos)
                text.replace(at, 2, FormatDecimal(item.functionCode - kGeneralCommandOffset));
            return text;
        }
    }
    // Reached only for a type value outside the enumeration.
    return {};
}

bool ConflictItemMarkable(const Project& project, const ConflictItem& item) {
    if (item.type != ConflictItemType::ModbusCommand) return true;
    // Only empty texts are refused here; every other value is passed to MarkModbus as parsed.
    const INSTRUCTION& command = project.m_Config[item.subnet].m_command[item.command];
    return !command.m_strMappingAddress.empty() && !command.m_strDataCount.empty();
}

std::vector<ItemBytes> MarkConflictItem(ConflictMap& map, const Project& project,
                                        const StatusBlockSizes& blocks, const ConflictItem& item, int delta) {
    std::vector<ItemBytes> touched;
    // A block item outside subnets 1..3 marks nothing, which keeps the block arrays and config
    // indexes in range.
    const bool validSubnet = item.subnet >= 1 && item.subnet <= 3;
    switch (item.type) {
        case ConflictItemType::StatusBlock:
            if (validSubnet)
                Collect(touched, map.MarkBytes(MapSide::Input, StatusBlockStart(blocks, item.subnet),
                                               BlockSize(blocks, item.subnet), delta));
            break;
        case ConflictItemType::ReceiveOnlyBlock:
            if (validSubnet) {
                // A receive-only block starts at its subnet's own user map address, not in the run
                // of status words.
                const std::int64_t start = ParseHex(project.m_Config[item.subnet].m_user.m_strMapAddress);
                Collect(touched, map.MarkBytes(MapSide::Input, start, BlockSize(blocks, item.subnet), delta));
            }
            break;
        case ConflictItemType::ModbusCommand:
            if (ConflictItemMarkable(project, item))
                MarkModbus(map, project, project.m_Config[item.subnet].m_command[item.command], delta,
                           touched);
            break;
        case ConflictItemType::GeneralCommand: {
            // The record reads a local copy of the command's frame bytes.
            FrameBytes bytes = project.m_Config[item.subnet].m_command[item.command].m_byFrame;
            const UserFrameRecord frame(bytes);
            // The request side is marked first, then the response side, and each adds its own
            // range.
            MarkFrameSide(map, frame, UserFrame::Request, MapSide::Output, delta, touched);
            MarkFrameSide(map, frame, UserFrame::Response, MapSide::Input, delta, touched);
            break;
        }
    }
    return touched;
}
