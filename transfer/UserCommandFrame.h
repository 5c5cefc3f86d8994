#pragma once

#include "model/Config.h"

// Rebuilds bytes 0..3 and the sum of a general command's stored frame record
// (18 3C s number ... sum). The change stays in the project.
void RebuildUserCommandFrame(FrameBytes& stored, int slot, int runningNumber);

// Where the wire copy of a general command's frame carries the command's remaining
// settings: the high nibbles of these bytes (options, the two swap codes, then the
// command number and the slave address, each split into a high and a low nibble).
namespace OptionNibble {
inline constexpr int Options = 4;
inline constexpr int Swaps = 19;
inline constexpr int NumberHigh = 28;
inline constexpr int NumberLow = 29;
inline constexpr int SlaveHigh = 33;
inline constexpr int SlaveLow = 48;
}  // namespace OptionNibble

// The wire copy with the command's remaining settings in the high nibbles of
// bytes 4, 19, 28, 29, 33 and 48 and its sum recomputed; the stored record is untouched.
FrameBytes WithOptionNibbles(const FrameBytes& rebuilt, const INSTRUCTION& command);
