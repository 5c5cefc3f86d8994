#pragma once

#include <string>
#include <string_view>

#include "model/Config.h"

// Stored texts that the editing rules compare against, exactly as the project holds them.
namespace EditValue {
inline constexpr std::string_view ModbusMaster = "Modbus Master";
inline constexpr std::string_view ModbusSlave = "Modbus Slave";
inline constexpr std::string_view CustomProtocol = "Custom Protocol";
inline constexpr std::string_view UserConfig = "User Config";
inline constexpr std::string_view PollMode = "Poll Mode";
inline constexpr std::string_view ReceivingOnlyMode = "Receiving Only Mode ";  // trailing blank
inline constexpr std::string_view PulseOutput = "Pulse Output";
inline constexpr std::string_view ChangeOfValue = "Change of Value";
inline constexpr std::string_view Enable = "Enable";
inline constexpr std::string_view Disable = "Disable";
inline constexpr std::string_view Rtu = "RTU";
inline constexpr std::string_view Ascii = "ASCII";
inline constexpr std::string_view Crc = "CRC";
inline constexpr std::string_view Lrc = "LRC";
inline constexpr std::string_view Rs232 = "RS232";
inline constexpr std::string_view Rs485 = "RS485";
inline constexpr std::string_view FrameByCharInterval = "Frame that got the Time Interval between Characters";
}  // namespace EditValue

// Questions about one subnet that the click and the commits ask again and again.
inline bool IsMaster(const CONFIG& c) {
    return c.m_strProtocol == EditValue::ModbusMaster;
}
inline bool IsSlave(const CONFIG& c) {
    return c.m_strProtocol == EditValue::ModbusSlave;
}
inline bool IsCustom(const CONFIG& c) {
    return c.m_strProtocol == EditValue::CustomProtocol;
}
inline bool IsUserConfig(const CONFIG& c) {
    return c.m_strProtocol == EditValue::UserConfig;
}
inline bool IsReceiveOnly(const CONFIG& c) {
    return c.m_user.m_strCommMode == EditValue::ReceivingOnlyMode;
}

// The serial settings (rows 1 to 4 and 6) of the block of the subnet's protocol.
// transMode is null for Custom Protocol, which has none.
struct SerialFields {
    std::string* baudRate;
    std::string* dataBits;
    std::string* parity;
    std::string* stopBits;
    std::string* transMode;
};
SerialFields SerialFieldsOf(CONFIG& config, int busType);

// The poll timing rows (7 to 11) live in m_user on a PROFINET User Config subnet, else in m_master.
struct TimingFields {
    std::string* respTimeout;
    std::string* pollDelay;
    std::string* outputMode;
    std::string* outputPulse;
    std::string* scanRate;
};
TimingFields TimingFieldsOf(CONFIG& config, int busType);

// The status word of the subnet's protocol block (m_master for an unknown protocol).
std::string& StatusWordOf(CONFIG& config);
