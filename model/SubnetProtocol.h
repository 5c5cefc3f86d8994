#pragma once

#include <string_view>

#include "model/Config.h"

// The protocol and choice texts as the project stores them.
inline constexpr std::string_view kModbusMaster = "Modbus Master";
inline constexpr std::string_view kModbusSlave = "Modbus Slave";
inline constexpr std::string_view kCustomProtocol = "Custom Protocol";
inline constexpr std::string_view kUserConfig = "User Config";
inline constexpr std::string_view kPollMode = "Poll Mode";
inline constexpr std::string_view kReceivingOnlyMode =
    "Receiving Only Mode ";  // the trailing blank is stored
inline constexpr std::string_view kEnable = "Enable";
inline constexpr std::string_view kDisable = "Disable";

inline bool IsModbusMaster(const CONFIG& c) {
    return c.m_strProtocol == kModbusMaster;
}
inline bool IsUserConfig(const CONFIG& c) {
    return c.m_strProtocol == kUserConfig;
}
inline bool IsUserConfigPoll(const CONFIG& c) {
    return IsUserConfig(c) && c.m_user.m_strCommMode == kPollMode;
}
inline bool IsUserConfigReceiveOnly(const CONFIG& c) {
    return IsUserConfig(c) && c.m_user.m_strCommMode == kReceivingOnlyMode;
}
