#pragma once

#include "mapping/MappingResult.h"

struct Project;

// The checks run before a configuration is sent. They change nothing and report
// the first problem found in walk order (slots 0..3, or 0..2 on the two-subnet
// model); a failed check ends the download. Messages come back in the result.

// Every Modbus Master command has a number of data and a mapping address.
// "-1", negative and digit-less values are refused like empty ones, with the same messages.
MappingResult CheckCommandParams(const Project& project);

// The last byte of every mapped area lies inside its data area.
MappingResult CheckMappingRange(const Project& project);

// No bit of the two data areas is used twice. On failure the result carries
// "Mapping address conflict, download failed!", which the caller shows. A mark
// that would fall outside its map also fails the check (MarkOutsideMap).
MappingResult CheckMappingConflict(const Project& project);

// The serial download's check of slot 0 and the field bus: no required value
// is still not filled in. Two failures are silent (message id 0), as the
// serial dialog expects; the others join the "Configuration is unfinished." head
// with a detail, without separators.
MappingResult CheckConfigComplete(const Project& project);
