#pragma once

#include <cstdint>

// The gateway's two data areas of 1024 bytes: input at 0x0000..0x03FF,
// output at 0x4000..0x43FF. IoAreaLimit is the last offset of each.
inline constexpr std::int32_t IoAreaLimit = 1023;
inline constexpr std::int64_t kInputAreaStart = 0x0000;
inline constexpr std::int64_t kOutputAreaStart = 0x4000;
inline constexpr std::int64_t kLastInputAddress = kInputAreaStart + IoAreaLimit;
inline constexpr std::int64_t kLastOutputAddress = kOutputAreaStart + IoAreaLimit;
