#pragma once

#include <string>
#include <string_view>
#include <utility>

#include "res/ViewText.h"

// Stored values the editor compares against, exactly as the project holds them.
namespace ValueText {
inline constexpr std::string_view ModbusMaster = "Modbus Master";
inline constexpr std::string_view ModbusSlave = "Modbus Slave";
inline constexpr std::string_view CustomProtocol = "Custom Protocol";
inline constexpr std::string_view UserConfig = "User Config";
inline constexpr std::string_view PollMode = "Poll Mode";
inline constexpr std::string_view ReceivingOnlyMode = "Receiving Only Mode ";  // trailing blank
inline constexpr std::string_view PulseOutput = "Pulse Output";
inline constexpr std::string_view ChangeOfValue = "Change of Value";
inline constexpr std::string_view Disable = "Disable";
inline constexpr std::string_view Rtu = "RTU";
inline constexpr std::string_view Ascii = "ASCII";
inline constexpr std::string_view Crc = "CRC";
inline constexpr std::string_view Lrc = "LRC";
inline constexpr std::string_view Rs232 = "RS232";
inline constexpr std::string_view Rs485 = "RS485";
inline constexpr std::string_view FrameByCharInterval = "Frame that got the Time Interval between Characters";
}  // namespace ValueText

// The tree label of a Modbus function code ("3" gives "03 Read Holding Register");
// empty for a code outside the eight the gateway runs.
std::string FunctionName(std::string_view functionCode);

// The labels of the two subnet roots of the two-subnet model; portLayout 2 puts the
// RS-485 line first.
std::pair<std::string, std::string> TwoSubnetRootLabels(int portLayout);
