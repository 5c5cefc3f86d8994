#pragma once

#include <array>
#include <cstdint>

#include "model/Config.h"
#include "transfer/ByteOrder.h"

using DemotionBytes = std::array<std::uint8_t, 14>;

// The 14 data bytes of FN_WRITE_DEMOTION (and of the FN_READ_DEMOTION reply):
// subnet, 0, enable, times, 0, 0, time in ms (BE32), four zeros. Subnets that are
// not Modbus Master send zeros in bytes 2..9.
DemotionBytes DemotionParams(const CONFIG& config, int slot);

// The 17-byte FN_WRITE_DEMOTION frame.
ByteVector BuildDemotionFrame(const CONFIG& config, int slot);
