#pragma once

#include <array>
#include <cstdint>

#include "model/Config.h"

struct Project;

// Bytes of channel status words a subnet takes: one bit per command in whole
// 16-bit words for Modbus Master and User Config, one word for Modbus Slave and
// Custom Protocol, nothing when its protocol's status word is not "Enable".
int StatusWordBytesOfSubnet(const CONFIG& subnet);

// Sum over the model's subnets: the first input address behind the status
// words of subnets 1, 2 (and 3), which follow one another from address 0.
int GetStatusWordBytes(const Project& project);

// Per-subnet blocks the conflict dialog shows at the start of the input area.
struct StatusBlockSizes {
    std::array<std::int32_t, 3> blockSize{};  // bytes, subnets 1..3
    std::array<bool, 3> receiveOnly{};        // User Config subnet in receive-only mode
    std::int32_t itemCount = 0;               // filled by the conflict dialog
    bool operator==(const StatusBlockSizes&) const = default;
};

// The blocks of the model's subnets; a receive-only User Config subnet's block
// is its mapping length instead of its status words.
StatusBlockSizes GetStatusWordAreaSize(const Project& project);
