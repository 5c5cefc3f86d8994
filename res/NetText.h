#pragma once

// String ids of the device search, device query and I/O monitor: one constant per line of
// res/strings/netservices.inc.
namespace NetText {
#define STRING(id, name, text) inline constexpr int name = id;
#include "res/strings/netservices.inc"
#undef STRING
}  // namespace NetText
