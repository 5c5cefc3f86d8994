#pragma once

#include <cstdint>

#include "model/Config.h"
#include "transfer/ByteOrder.h"

inline constexpr std::size_t kCommandFrameSize = 16;
inline constexpr std::size_t kCommandRecordSize = 11;  // frame bytes 4..14

// Option byte of a Modbus command: bits 0-1 byte-swap code, bit 4 fast output, bit 5 hold.
inline constexpr std::uint8_t kOptionFastOutput = 0x10;
inline constexpr std::uint8_t kOptionHold = 0x20;

std::uint8_t CommandOptionFlags(const INSTRUCTION& command);

// The FN_WRITE_COMMAND frame of the Modbus Master command at `index` of a subnet.
ByteVector BuildCommandFrame(const INSTRUCTION& command, int slot, int index);
