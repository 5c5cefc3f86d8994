#pragma once

// String ids of the application's own texts: one constant per line of res/strings/app.inc.
namespace AppText {
#define STRING(id, name, text) inline constexpr int name = id;
#include "res/strings/app.inc"
#undef STRING
}  // namespace AppText
