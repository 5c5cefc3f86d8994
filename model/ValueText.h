#pragma once

#include <string_view>

// The texts a project stores as values, exactly as the project file holds them: the
// project's vocabulary. Code compares with and writes these names, never the literal.
// A text shared by several fields ("None", "Enable", "RS232") has one name.
namespace ValueText {
// m_strProtocol.
inline constexpr std::string_view ModbusMaster = "Modbus Master";
inline constexpr std::string_view ModbusSlave = "Modbus Slave";
inline constexpr std::string_view CustomProtocol = "Custom Protocol";
inline constexpr std::string_view UserConfig = "User Config";

// m_strCommMode of a User Config subnet; an upload also brings the transmission mode.
inline constexpr std::string_view PollMode = "Poll Mode";
inline constexpr std::string_view ReceivingOnlyMode = "Receiving Only Mode ";  // the trailing blank is stored
inline constexpr std::string_view TransmissionType = "Transmission Type";

// Switches: status word, Auto Demotion, Fast Output, automatic send, CRC use, valid data length.
inline constexpr std::string_view Enable = "Enable";
inline constexpr std::string_view Disable = "Disable";

// m_strParity; "None" is also the check mode without a check.
inline constexpr std::string_view None = "None";
inline constexpr std::string_view Odd = "Odd";
inline constexpr std::string_view Even = "Even";
inline constexpr std::string_view Mark = "Mark";
inline constexpr std::string_view Space = "Space";

// m_strTransMode.
inline constexpr std::string_view Rtu = "RTU";
inline constexpr std::string_view Ascii = "ASCII";

// m_strOutputMode.
inline constexpr std::string_view Cycle = "Cycle";
inline constexpr std::string_view Forbidden = "Forbidden";
inline constexpr std::string_view ChangeOfValue = "Change of Value";
inline constexpr std::string_view PulseOutput = "Pulse Output";

// m_strByteSwap and m_strRespByteSwap.
inline constexpr std::string_view NoSwap = "No Swap";
inline constexpr std::string_view DoubleByteSwap = "Double-byte Swap";
inline constexpr std::string_view FourByteRegisterSwap = "Four-byte Register Swap";
inline constexpr std::string_view FourByteEndianSwap = "Four-byte Big-endian and Little-endian Swap";

// m_strByteSwap as the data filter (DataFilterMode or the Profibus family with its adaptive address).
inline constexpr std::string_view FullWord = "Full Word";
inline constexpr std::string_view HighByte = "High Byte";
inline constexpr std::string_view LowByte = "Low Byte";

// m_strCheckMode of a receive-only subnet.
inline constexpr std::string_view CrcCheck = "CRC Check";
inline constexpr std::string_view LrcCheck = "LRC Check";
inline constexpr std::string_view SumCheck = "Sum Check";

// m_strCheckType of a command.
inline constexpr std::string_view Crc = "CRC";
inline constexpr std::string_view Lrc = "LRC";

// m_strScanType.
inline constexpr std::string_view FastScan = "Fast Scan";
inline constexpr std::string_view SlowScan = "Slow Scan";

// m_strTimeoutAction.
inline constexpr std::string_view Clear = "Clear";
inline constexpr std::string_view Hold = "Hold";

// m_strCommInterface and m_strDebugInterface.
inline constexpr std::string_view Rs232 = "RS232";
inline constexpr std::string_view Rs485 = "RS485";

// m_strControlMode: how a received frame ends.
inline constexpr std::string_view FrameByCharInterval = "Frame that got the Time Interval between Characters";
inline constexpr std::string_view NumberOfBytes = "Number of bytes";

// m_strIpMode.
inline constexpr std::string_view ManuallyAssign = "Manually Assign";
inline constexpr std::string_view Dhcp = "DHCP";

// m_strBusName.
inline constexpr std::string_view DeviceNet = "DeviceNet";
inline constexpr std::string_view EtherNetIp = "EtherNet/IP";
}  // namespace ValueText
