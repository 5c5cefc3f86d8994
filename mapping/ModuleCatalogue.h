#pragma once

#include <array>
#include <string>
#include <string_view>

#include "model/ModuleTable.h"

// The module catalogue of the PROFINET configuration dialog: three kinds, each
// offered in eight sizes.
inline constexpr std::array<int, 8> kCatalogueSizes = {1, 2, 4, 8, 16, 32, 64, 128};
inline constexpr std::array<ModuleKind, 3> kCatalogueKinds = {ModuleInputOutput, ModuleInput, ModuleOutput};

// "input+output", "input", "output"; empty for ModuleNone.
std::string CatalogueKindText(ModuleKind kind);
// "1byte" .. "128byte".
std::string CatalogueSizeText(int size);

// Kind of a catalogue entry from its parent's text; ModuleNone for anything else
// (a root item has no catalogue parent).
ModuleKind CatalogueKind(std::string_view parentText);
// Size of a catalogue entry from its own text; 0 when it names no catalogue size.
int CatalogueSize(std::string_view itemText);

// String id of the hint shown after a click on a catalogue item, or 0 to leave the hint.
int CatalogueHintId(std::string_view itemText, std::string_view parentText);
