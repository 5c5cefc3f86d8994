#pragma once

#include <cstdint>
#include <optional>

#include "model/Config.h"
#include "transfer/ByteOrder.h"

// DemotionRequest: command 6, mode 1, the FN_WRITE_DEMOTION frame (29 bytes).
ByteVector BuildDemotionRequest(const CONFIG& config, int slot);
inline constexpr std::size_t kDemotionAckSize = 15;
// Exactly 15 bytes: command 6 and the acknowledgement 05 00 05.
bool IsDemotionAck(ByteView reply);

// DemotionQuery: command 6, mode 1, 06 01 s sum (16 bytes).
ByteVector BuildDemotionQuery(int slot);
inline constexpr std::size_t kDemotionAnswerSize = 29;

struct DemotionValues {
    std::uint8_t enabled = 0;
    std::uint8_t times = 0;
    std::uint32_t timeMs = 0;
    bool operator==(const DemotionValues&) const = default;
};
// Exactly 29 bytes: command 6, a whole 06 0E s frame for the subnet asked.
std::optional<DemotionValues> ParseDemotionAnswer(ByteView reply, int slot);
