#pragma once

// String ids of the workbook export: one constant per line of res/strings/export.inc.
namespace ExportText {
#define STRING(id, name, text) inline constexpr int name = id;
#include "res/strings/export.inc"
#undef STRING
}  // namespace ExportText
