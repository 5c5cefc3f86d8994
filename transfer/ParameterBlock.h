#pragma once

#include <array>
#include <cstdint>
#include <optional>
#include <string_view>
#include <vector>

#include "model/FieldBus.h"
#include "model/ModuleTable.h"
#include "platform/Ipv4Text.h"
#include "transfer/ByteOrder.h"

// One PROFINET module of the parameter block (12 bytes): 0, identifier
// (1000/2000/3000 + size for input/output/input+output), slot (BE32, from 1),
// input start, output start (BE16; 0 for the direction the module lacks).
struct ModuleEntry {
    static constexpr std::size_t kSize = 12;

    std::uint16_t identifier = 0;
    std::uint32_t slot = 0;
    std::uint16_t inputStart = 0;
    std::uint16_t outputStart = 0;

    void EncodeTo(std::uint8_t* out) const;
    static ModuleEntry Decode(const std::uint8_t* in);
    bool operator==(const ModuleEntry&) const = default;
};

inline constexpr std::uint16_t kInputModuleBase = 1000;
inline constexpr std::uint16_t kOutputModuleBase = 2000;
inline constexpr std::uint16_t kInputOutputModuleBase = 3000;

// The Ethernet and PROFINET settings as the gateway takes and gives them: the whole
// datagram of the parameter download (cmd 6) and of the upload's answer (cmd 5).
struct ParameterBlock {
    static constexpr std::size_t kFixedSize = 48;
    static constexpr std::size_t kBufferSize = 1272;

    std::uint8_t ipMode = 0;  // 0 "Manually Assign", 1 "DHCP"
    Ipv4Bytes ipAddress{};
    Ipv4Bytes subnetMask{};
    Ipv4Bytes gateway{};
    Ipv4Bytes dns1{};
    Ipv4Bytes dns2{};
    std::uint16_t inputBytes = 0;
    std::uint16_t outputBytes = 0;
    std::vector<ModuleEntry> modules;

    // 48 + 12 M bytes; the length field is 40 + 12 M.
    ByteVector Encode(std::uint32_t command) const;
    // Refuses a packet of another command, a size other than its length field, a
    // length that disagrees with M, or more modules than the configuration allows.
    static std::optional<ParameterBlock> Decode(ByteView packet, std::uint32_t expectedCommand);

    bool operator==(const ParameterBlock&) const = default;
};

// One entry per module row, in grid order.
std::vector<ModuleEntry> BuildModuleEntries(const ModuleTable& modules);

// The parameter block of a project; nullopt when its module table has more rows
// than the configuration allows, or a block whose start or size the packet cannot
// carry (a damaged table), so nothing overruns the packet or is cut short.
std::optional<ParameterBlock> BuildParameterBlock(const FIELDBUS& fieldBus, const ModuleTable& modules);

// An address text that does not parse is sent as FF FF FF FF.
Ipv4Bytes AddressBytesForGateway(std::string_view text);
