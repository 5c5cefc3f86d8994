#pragma once

#include "model/Config.h"

// Rebuilds bytes 0..3 and the sum of a general command's stored frame record
// (18 3C s number ... sum). The change stays in the project.
void RebuildUserCommandFrame(FrameBytes& stored, int slot, int runningNumber);

// The wire copy with the command's remaining settings in the high nibbles of
// bytes 4, 19, 28, 29, 33 and 48 and its sum recomputed; the stored record is untouched.
FrameBytes WithOptionNibbles(const FrameBytes& rebuilt, const INSTRUCTION& command);
