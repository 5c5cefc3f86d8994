/*
 * Converts the gateway's Ethernet and PROFINET settings between the ParameterBlock struct and its
 * big-endian packet, and builds that struct from a project. Encode writes the header, the
 * parameter mode, the IP mode, five 4-byte addresses, the I/O byte counts and the module count
 * into a 48-byte fixed part, then one 12-byte ModuleEntry per module. Decode checks the command,
 * the mode, the size and the length field before it reads any field back in the same layout.
 * BuildParameterBlock fills the struct from the FIELDBUS texts and takes its modules from
 * BuildModuleEntries.
 */
#include "transfer/ParameterBlock.h"

#include <algorithm>

#include "model/NumberText.h"
#include "model/ValueText.h"
#include "transfer/ConfigPacket.h"

namespace {

constexpr std::size_t kIpModeOffset = 15;
constexpr std::size_t kAddressOffset = 16;
constexpr std::size_t kInputBytesOffset = 36;
constexpr std::size_t kOutputBytesOffset = 38;
constexpr std::size_t kModuleCountOffset = 44;
// The length field counts every byte after the packet header, so a block of M modules carries
// kLengthBase + 12 M, which is the same value Encode derives from the packet size.
constexpr std::size_t kLengthBase = ParameterBlock::kFixedSize - PacketHeader::kSize;

// Keeps only the low 16 bits, so 70000 becomes 4464 and a negative value wraps around.
std::uint16_t Word(std::int32_t value) {
    return static_cast<std::uint16_t>(value);
}

}  // namespace

void ModuleEntry::EncodeTo(std::uint8_t* out) const {
    // The first two bytes of an entry are always zero, and Decode does not read them.
    PutBe16(out, 0);
    PutBe16(out + 2, identifier);
    PutBe32(out + 4, slot);
    PutBe16(out + 8, inputStart);
    PutBe16(out + 10, outputStart);
}

ModuleEntry ModuleEntry::Decode(const std::uint8_t* in) {
    return {GetBe16(in + 2), GetBe32(in + 4), GetBe16(in + 8), GetBe16(in + 10)};
}

ByteVector ParameterBlock::Encode(std::uint32_t command) const {
    // The vector is zero-filled, so any byte not written below goes out as 0. For example, two
    // modules give 48 + 24 = 72 bytes.
    ByteVector packet(kFixedSize + ModuleEntry::kSize * modules.size(), 0);
    std::uint8_t* p = packet.data();
    PacketHeader{command, static_cast<std::uint32_t>(packet.size() - PacketHeader::kSize)}.EncodeTo(p);
    PutBe32(p + kPacketModeOffset, MODE_PARAMETERS);
    p[kIpModeOffset] = ipMode;
    // The five addresses take 4 bytes each at offsets 16 to 35, ending where inputBytes begins at
    // 36. Decode reads them back in this same order.
    const Ipv4Bytes* addresses[] = {&ipAddress, &subnetMask, &gateway, &dns1, &dns2};
    for (std::size_t k = 0; k < 5; ++k)
        std::copy(addresses[k]->begin(), addresses[k]->end(), p + kAddressOffset + 4 * k);
    PutBe16(p + kInputBytesOffset, inputBytes);
    PutBe16(p + kOutputBytesOffset, outputBytes);
    PutBe32(p + kModuleCountOffset, static_cast<std::uint32_t>(modules.size()));
    for (std::size_t k = 0; k < modules.size(); ++k)
        modules[k].EncodeTo(p + kFixedSize + ModuleEntry::kSize * k);
    return packet;
}

std::optional<ParameterBlock> ParameterBlock::Decode(ByteView packet, std::uint32_t expectedCommand) {
    // Checking that the packet is at least kFixedSize bytes keeps every fixed-offset read below in
    // range.
    if (packet.size() < kFixedSize || !PacketHeader::SizeMatches(packet)) return std::nullopt;
    const std::uint8_t* p = packet.data();
    if (GetBe32(p) != expectedCommand || GetBe32(p + kPacketModeOffset) != MODE_PARAMETERS)
        return std::nullopt;
    const std::uint32_t count = GetBe32(p + kModuleCountOffset);
    // The count is capped before it is multiplied, so 12 × count cannot wrap around and match the
    // length field by accident.
    if (count > static_cast<std::uint32_t>(kMaxModules)) return std::nullopt;
    // Offset 4 holds the length field. For example, count 3 needs kLengthBase + 36, and
    // SizeMatches has already tied that value to the real packet size, so every module read stays
    // inside the packet.
    if (GetBe32(p + 4) != kLengthBase + ModuleEntry::kSize * count) return std::nullopt;

    ParameterBlock block;
    block.ipMode = p[kIpModeOffset];
    Ipv4Bytes* addresses[] = {&block.ipAddress, &block.subnetMask, &block.gateway, &block.dns1, &block.dns2};
    for (std::size_t k = 0; k < 5; ++k) std::copy_n(p + kAddressOffset + 4 * k, 4, addresses[k]->begin());
    block.inputBytes = GetBe16(p + kInputBytesOffset);
    block.outputBytes = GetBe16(p + kOutputBytesOffset);
    for (std::uint32_t k = 0; k < count; ++k)
        block.modules.push_back(ModuleEntry::Decode(p + kFixedSize + ModuleEntry::kSize * k));
    return block;
}

std::vector<ModuleEntry> BuildModuleEntries(const ModuleTable& modules) {
    std::vector<ModuleEntry> entries;
    // Row 0 is skipped and the rows are capped at kModuleEntries, so the list never has more than
    // kModuleEntries − 1 entries. The slot is the row number.
    const int rows = std::min(modules.RowCount, static_cast<std::int32_t>(kModuleEntries));
    for (int row = 1; row < rows; ++row) {
        ModuleEntry entry;
        entry.slot = static_cast<std::uint32_t>(row);
        const int in = modules.InputBlockOfRow(row);
        const int out = modules.OutputBlockOfRow(row);
        // A row without a block in one direction keeps 0 as that direction's start.
        if (in >= 0) entry.inputStart = Word(modules.InStart[in]);
        if (out >= 0) entry.outputStart = Word(modules.OutStart[out]);
        // The identifier is the base plus the block size. For example, an input block of 8 bytes
        // gives 1008. Any other row kind keeps identifier 0.
        switch (modules.RowKind[row]) {
            case ModuleInput:
                entry.identifier = Word(kInputModuleBase + modules.InSize[in]);
                break;
            case ModuleOutput:
                entry.identifier = Word(kOutputModuleBase + modules.OutSize[out]);
                break;
            case ModuleInputOutput:  // sized by its input block
                entry.identifier = Word(kInputOutputModuleBase + modules.InSize[in]);
                break;
            default:
                break;
        }
        entries.push_back(entry);
    }
    return entries;
}

std::optional<ParameterBlock> BuildParameterBlock(const FIELDBUS& fieldBus, const ModuleTable& modules) {
    // Empty tables and tables with more than kMaxModuleRows rows are refused before anything is
    // built.
    if (modules.RowCount < 1 || modules.RowCount > kMaxModuleRows) return std::nullopt;
    ParameterBlock block;
    // Any mode text other than the DHCP text leaves ipMode at 0.
    if (fieldBus.m_strIpMode == ValueText::Dhcp) block.ipMode = 1;
    block.ipAddress = AddressBytesForGateway(fieldBus.m_strIpAddress);
    block.subnetMask = AddressBytesForGateway(fieldBus.m_strSubnetMask);
    block.gateway = AddressBytesForGateway(fieldBus.m_strGateway);
    block.dns1 = AddressBytesForGateway(fieldBus.m_strDns1);
    block.dns2 = AddressBytesForGateway(fieldBus.m_strDns2);
    // The parsed number is cut to 16 bits, as in Word.
    block.inputBytes = static_cast<std::uint16_t>(ParseDecimal(fieldBus.m_strInputBytes));
    block.outputBytes = static_cast<std::uint16_t>(ParseDecimal(fieldBus.m_strOutputBytes));
    block.modules = BuildModuleEntries(modules);
    return block;
}

Ipv4Bytes AddressBytesForGateway(std::string_view text) {
    return ParseIpv4Address(text).value_or(Ipv4Bytes{0xFF, 0xFF, 0xFF, 0xFF});
}
