#pragma once

#include "model/Project.h"

// Exchanges everything of subnet slots 1 and 2: protocol, the four parameter blocks,
// node and command counts, all 48 nodes and all 48 commands (frame records included).
// The records' file version stays with its slot.
void SwapSubnetParameters(Project& project);
