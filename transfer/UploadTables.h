#pragma once

#include <array>
#include <cstdint>

#include "model/Config.h"
#include "transfer/CommandFrame.h"
#include "transfer/DemotionParams.h"
#include "transfer/SubnetFrame.h"

inline constexpr int kMaxGeneralCommands = 30;

using CommandRecord = std::array<std::uint8_t, kCommandRecordSize>;
using SubnetRecord = std::array<std::uint8_t, kSubnetRecordExtendedSize>;

// What an upload has read so far, indexed by subnet byte (0..3). A run starts
// from a zeroed set; the parsers write into it only replies that passed every check.
struct UploadTables {
    std::array<std::uint8_t, 8> GatewayTypeInfo{};
    // A normal-form record fills the first 13 bytes.
    std::array<SubnetRecord, kSlotCount> UploadSubnetRecords{};
    // The subnets whose parameters came in; the others keep their new-project values.
    std::array<bool, kSlotCount> SubnetRead{};
    std::array<std::int32_t, kSlotCount> UploadCommandCounts{};
    std::array<std::array<CommandRecord, kMaxCommands>, kSlotCount> UploadCommandRecords{};
    std::array<std::int32_t, kSlotCount> UploadGeneralCounts{};
    std::array<std::array<FrameBytes, kMaxGeneralCommands>, kSlotCount> UploadGeneralFrames{};
    std::array<DemotionBytes, kSlotCount> UploadDemotion{};
    // The subnets whose demotion parameters came in (firmware 1.4 on).
    std::array<bool, kSlotCount> DemotionRead{};

    bool operator==(const UploadTables&) const = default;
};
