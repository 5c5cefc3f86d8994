#pragma once

// String ids of the downloads and uploads: one constant per line of res/strings/transfer.inc.
namespace TransferText {
#define STRING(id, name, text) inline constexpr int name = id;
#include "res/strings/transfer.inc"
#undef STRING
}  // namespace TransferText
