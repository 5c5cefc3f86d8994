/*
 * Builds the short request frames of the serial exchange. Each builder passes a function code and
 * its data bytes, led by the subnet slot, to MakeFrame, which returns the finished frame.
 */
#include "transfer/RequestFrames.h"

#include <array>

#include "transfer/DeviceFrame.h"

namespace {
// Keeps only the low 8 bits, so slot 1 becomes 0x01 and 256 becomes 0x00.
std::uint8_t B(int value) {
    return static_cast<std::uint8_t>(value);
}

// The listed bytes are passed as a view, and MakeFrame returns its own ByteVector before that list
// goes out of scope.
ByteVector Frame(std::uint8_t function, std::initializer_list<std::uint8_t> data) {
    return MakeFrame(function, ByteView(data.begin(), data.size()));
}
}  // namespace

HeaderFrames BuildHeaderFrames() {
    return {Frame(FN_READ_GATEWAY_TYPE, {})};
}

ByteVector BuildSubnetReadRequest(int slot) {
    return Frame(FN_READ_SUBNET, {B(slot)});
}

ByteVector BuildCommandCountRequest(int slot) {
    return Frame(FN_READ_COMMAND_COUNT, {B(slot)});
}

ByteVector BuildCommandPageRequest(int slot, int page) {
    return Frame(FN_READ_COMMAND_PAGE, {B(slot), B(page)});
}

ByteVector BuildEraseCommandsFrame(int slot, const EraseGuardBytes& guard) {
    // The two guard bytes from the settings follow the slot.
    return Frame(FN_ERASE_COMMANDS, {B(slot), guard[0], guard[1]});
}

ByteVector BuildEraseUserCommandsRequest(int slot) {
    return Frame(FN_ERASE_USER_COMMANDS, {B(slot)});
}

ByteVector BuildUserCommandCountRequest(int slot) {
    return Frame(FN_READ_USER_COMMAND_COUNT, {B(slot)});
}

ByteVector BuildUserCommandReadRequest(int slot, int index) {
    return Frame(FN_READ_USER_COMMAND, {B(slot), B(index)});
}

ByteVector BuildDemotionReadRequest(int slot) {
    return Frame(FN_READ_DEMOTION, {B(slot)});
}
