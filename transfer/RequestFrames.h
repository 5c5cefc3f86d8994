#pragma once

#include <cstdint>

#include "transfer/ByteOrder.h"
#include "transfer/TransferSettings.h"

// The short request frames of the configuration exchange.

// Frames every transfer starts with.
struct HeaderFrames {
    ByteVector TypeRequestFrame;  // 01 00 01
};
HeaderFrames BuildHeaderFrames();

ByteVector BuildSubnetReadRequest(int slot);                                 // 04 01 s sum
ByteVector BuildCommandCountRequest(int slot);                               // 15 01 s sum
ByteVector BuildCommandPageRequest(int slot, int page);                      // 16 02 s p sum
ByteVector BuildEraseCommandsFrame(int slot, const EraseGuardBytes& guard);  // 14 03 s g g sum
ByteVector BuildEraseUserCommandsRequest(int slot);                          // 17 01 s sum
ByteVector BuildUserCommandCountRequest(int slot);                           // 19 01 s sum
ByteVector BuildUserCommandReadRequest(int slot, int index);                 // 1A 02 s i sum
ByteVector BuildDemotionReadRequest(int slot);                               // 06 01 s sum

// Pages of FN_READ_COMMAND_PAGE for a subnet of `count` commands (20 a page).
inline constexpr int kCommandsPerPage = 20;
inline int CommandPageCount(int count) {
    return count > 0 ? (count - 1) / kCommandsPerPage + 1 : 0;
}
