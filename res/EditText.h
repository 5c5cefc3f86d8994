#pragma once

// String ids of the grid rows' help and the editing messages: one constant per line of res/strings/edit.inc.
namespace EditText {
#define STRING(id, name, text) inline constexpr int name = id;
#include "res/strings/edit.inc"
#undef STRING
}  // namespace EditText
