#pragma once

#include "mapping/MappingResult.h"

struct Project;

// Assigns mapping addresses to every command of the model's slots, one after
// another: reads from the end of the channel status words, writes from 0x4000.
// Modbus Master commands get their mapping address, byte count and (bit
// functions) a bit offset of "0" when empty; User Config poll frames get their
// request and response addresses; receive-only User Config subnets their map address.
//
// The work is done on a copy and committed only when every command passed the
// pre-check and every mapped area fits its data area; otherwise the project is
// unchanged. On success ConfigModified is set, except for a silent run (the
// example project must start unmodified); the caller then rebuilds the tree.
//
// Messages come back in the result, never shown here: a pre-check failure or
// "Mapping address is out of range, please reconfigure!" always, the success
// text only when silentAutomap is false.
MappingResult Automap(Project& project, bool silentAutomap);
