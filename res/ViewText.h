#pragma once

// String ids of the editor's tree, grid and dialogs: one constant per line of res/strings/view.inc.
namespace ViewText {
#define STRING(id, name, text) inline constexpr int name = id;
#include "res/strings/view.inc"
#undef STRING
}  // namespace ViewText
