#include "transfer/UserCommandFrame.h"

#include "model/GeneralCommand.h"
#include "model/NumberText.h"
#include "model/UserFrameRecord.h"
#include "model/ValueText.h"
#include "transfer/DeviceFrame.h"
#include "transfer/FrameCodes.h"

namespace {
constexpr int kOptionByte = 4;
constexpr int kSwapByte = 19;
constexpr int kNumberHighByte = 28;
constexpr int kNumberLowByte = 29;
constexpr int kSlaveHighByte = 33;
constexpr int kSlaveLowByte = 48;

void OrHighNibble(FrameBytes& frame, int offset, unsigned nibble) {
    frame[offset] = static_cast<std::uint8_t>(frame[offset] | ((nibble & 0x0F) << 4));
}
}  // namespace

void RebuildUserCommandFrame(FrameBytes& stored, int slot, int runningNumber) {
    stored[UserFrame::Function] = FN_WRITE_USER_COMMAND;
    stored[UserFrame::Length] = UserFrame::kLengthValue;
    stored[UserFrame::Slot] = static_cast<std::uint8_t>(slot);
    stored[UserFrame::Number] = static_cast<std::uint8_t>(runningNumber);
    stored[UserFrame::Sum] = UserFrameRecord::ComputeSum(stored);
}

FrameBytes WithOptionNibbles(const FrameBytes& rebuilt, const INSTRUCTION& command) {
    FrameBytes copy = rebuilt;
    unsigned options = 0;
    if (command.m_strFastOutput != ValueText::Disable) options |= 0x1;
    if (command.m_strTimeoutAction != ValueText::Clear) options |= 0x2;
    OrHighNibble(copy, kOptionByte, options);
    OrHighNibble(
        copy, kSwapByte,
        FrameCodes::ByteSwap(command.m_strByteSwap) | (FrameCodes::ByteSwap(command.m_strRespByteSwap) << 2));
    // Unsigned arithmetic: a saturated text must not overflow.
    const auto number = static_cast<unsigned>(
        static_cast<std::uint64_t>(ParseDecimal(command.m_strFunctionCode)) - kGeneralCommandOffset);
    OrHighNibble(copy, kNumberHighByte, number >> 4);
    OrHighNibble(copy, kNumberLowByte, number);
    const auto slave = static_cast<unsigned>(ParseDecimal(command.m_strSlaveAddress));
    OrHighNibble(copy, kSlaveHighByte, slave >> 4);
    OrHighNibble(copy, kSlaveLowByte, slave);
    copy[UserFrame::Sum] = UserFrameRecord::ComputeSum(copy);
    return copy;
}
