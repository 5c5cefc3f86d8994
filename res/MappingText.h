#pragma once

// String ids of Automap, the download checks, the module dialog and conflict detection: one constant per line
// of res/strings/mapping.inc.
namespace MappingText {
#define STRING(id, name, text) inline constexpr int name = id;
#include "res/strings/mapping.inc"
#undef STRING
}  // namespace MappingText
