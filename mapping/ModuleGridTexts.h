#pragma once

#include <array>
#include <string>
#include <vector>

#include "model/ModuleTable.h"

inline constexpr int kModuleGridColumns = 4;
using ModuleGridRow = std::array<std::string, kModuleGridColumns>;

// The texts of the module grid: kMaxModuleRows rows, row 0 the headers
// "No.", "Module", "I Address", "Q Address", then one row per module; rows
// without a module are empty.
std::vector<ModuleGridRow> ModuleGridTexts(const ModuleTable& table);

// Column 1 of a module row: "input+output-16byte", "input-8byte", "output-1byte".
std::string ModuleRowName(ModuleKind kind, int size);
