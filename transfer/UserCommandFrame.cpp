/*
 * Fills in a general command's frame record. The header bytes and sum are rewritten in the stored
 * record, and a separate copy gets the command's option, swap, number and slave values packed into
 * the high nibbles of fixed bytes before its sum is recomputed.
 */
#include "transfer/UserCommandFrame.h"

#include "model/GeneralCommand.h"
#include "model/NumberText.h"
#include "model/UserFrameRecord.h"
#include "model/ValueText.h"
#include "transfer/DeviceFrame.h"
#include "transfer/FrameCodes.h"

namespace {
// ORs the low four bits of `nibble` into the top half of one byte; the low half and any high bits
// already set stay as they were.
void OrHighNibble(FrameBytes& frame, int offset, unsigned nibble) {
    frame[offset] = static_cast<std::uint8_t>(frame[offset] | ((nibble & 0x0F) << 4));
}
}  // namespace

void RebuildUserCommandFrame(FrameBytes& stored, int slot, int runningNumber) {
    stored[UserFrame::Function] = FN_WRITE_USER_COMMAND;
    stored[UserFrame::Length] = UserFrame::kLengthValue;
    stored[UserFrame::Slot] = static_cast<std::uint8_t>(slot);
    stored[UserFrame::Number] = static_cast<std::uint8_t>(runningNumber);
    // The sum is written last because it is computed over the bytes written just before it.
    stored[UserFrame::Sum] = UserFrameRecord::ComputeSum(stored);
}

FrameBytes WithOptionNibbles(const FrameBytes& rebuilt, const INSTRUCTION& command) {
    FrameBytes copy = rebuilt;
    unsigned options = 0;
    if (command.m_strFastOutput != ValueText::Disable) options |= 0x1;
    if (command.m_strTimeoutAction != ValueText::Clear) options |= 0x2;
    OrHighNibble(copy, OptionNibble::Options, options);
    OrHighNibble(
        copy, OptionNibble::Swaps,
        FrameCodes::ByteSwap(command.m_strByteSwap) | (FrameCodes::ByteSwap(command.m_strRespByteSwap) << 2));
    // Unsigned arithmetic: a saturated text must not overflow.
    const auto number = static_cast<unsigned>(
        static_cast<std::uint64_t>(ParseDecimal(command.m_strFunctionCode)) - kGeneralCommandOffset);
    // Number and slave each span two bytes: for a number of 0x25 the 2 goes into byte 28 and the 5
    // into byte 29.
    OrHighNibble(copy, OptionNibble::NumberHigh, number >> 4);
    OrHighNibble(copy, OptionNibble::NumberLow, number);
    const auto slave = static_cast<unsigned>(ParseDecimal(command.m_strSlaveAddress));
    OrHighNibble(copy, OptionNibble::SlaveHigh, slave >> 4);
    OrHighNibble(copy, OptionNibble::SlaveLow, slave);
    copy[UserFrame::Sum] = UserFrameRecord::ComputeSum(copy);
    return copy;
}
