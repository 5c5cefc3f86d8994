/*
 * Turns one Modbus Master command's text fields into its 16-byte FN_WRITE_COMMAND frame. The frame
 * holds the subnet slot and the command index, the parsed numbers as single bytes or big-endian
 * 16-bit words, and an option byte built from the swap, fast-output and hold settings.
 */
#include "transfer/CommandFrame.h"

#include "model/NumberText.h"
#include "model/ValueText.h"
#include "transfer/DeviceFrame.h"
#include "transfer/FrameCodes.h"

namespace {
// Only the low 16 bits reach the frame, since PutBe16 keeps just those.
std::uint32_t Field(std::int64_t value) {
    return static_cast<std::uint32_t>(value);
}
}  // namespace

std::uint8_t CommandOptionFlags(const INSTRUCTION& command) {
    std::uint8_t flags = FrameCodes::ByteSwap(command.m_strByteSwap);
    if (command.m_strFastOutput == ValueText::Enable) flags |= kOptionFastOutput;
    if (command.m_strTimeoutAction == ValueText::Hold) flags |= kOptionHold;
    return flags;
}

ByteVector BuildCommandFrame(const INSTRUCTION& command, int slot, int index) {
    ByteVector frame(kCommandFrameSize, 0);
    std::uint8_t* f = frame.data();
    f[0] = FN_WRITE_COMMAND;
    // 13 data bytes (bytes 2..14) between the length byte and the sum at byte 15.
    f[1] = 0x0D;
    f[2] = static_cast<std::uint8_t>(slot);
    f[3] = static_cast<std::uint8_t>(index);
    f[4] = static_cast<std::uint8_t>(ParseDecimal(command.m_strSlaveAddress));
    f[5] = static_cast<std::uint8_t>(ParseDecimal(command.m_strFunctionCode));
    PutBe16(f + 6, Field(ParseDecimal(command.m_strStartAddress)));
    PutBe16(f + 8, Field(ParseDecimal(command.m_strDataCount)));
    // The mapping address is read as hex; every other number field is read as decimal.
    PutBe16(f + 10, Field(ParseHex(command.m_strMappingAddress)));
    f[12] = static_cast<std::uint8_t>(ParseDecimal(command.m_strBitOffset));
    // Only the fast-scan text gives 0; any other scan type, empty included, gives 1.
    f[13] = command.m_strScanType == ValueText::FastScan ? 0 : 1;
    f[14] = CommandOptionFlags(command);
    f[15] = FrameSum(ByteView(frame).first(15));
    return frame;
}
