/*
 * Small predicates over a CONFIG: four compare its protocol text with one ValueText name each, and
 * three test the User Config communication mode, two of them together with the protocol.
 */
#pragma once

#include "model/Config.h"
#include "model/ValueText.h"

// Questions about a subnet's protocol and communication mode.
inline bool IsModbusMaster(const CONFIG& c) {
    return c.m_strProtocol == ValueText::ModbusMaster;
}
inline bool IsSlave(const CONFIG& c) {
    return c.m_strProtocol == ValueText::ModbusSlave;
}
inline bool IsCustom(const CONFIG& c) {
    return c.m_strProtocol == ValueText::CustomProtocol;
}
inline bool IsUserConfig(const CONFIG& c) {
    return c.m_strProtocol == ValueText::UserConfig;
}
// The communication mode alone, whatever the protocol.
inline bool IsReceiveOnly(const CONFIG& c) {
    return c.m_user.m_strCommMode == ValueText::ReceivingOnlyMode;
}
inline bool IsUserConfigPoll(const CONFIG& c) {
    return IsUserConfig(c) && c.m_user.m_strCommMode == ValueText::PollMode;
}
inline bool IsUserConfigReceiveOnly(const CONFIG& c) {
    return IsUserConfig(c) && IsReceiveOnly(c);
}
