/*
 * Maps a subnet to the model fields behind its serial, timing and status-word rows. The protocol
 * block is chosen by test order: Slave, then Custom, then User Config, with Master as the
 * fallback. Callers get pointers or a reference into the live CONFIG, so their writes change the
 * model directly.
 */
#include "editor/EditValues.h"

#include "model/ProjectState.h"

SerialFields SerialFieldsOf(CONFIG& c, int busType) {
    if (IsSlave(c)) {
        auto& b = c.m_slave;
        return {&b.m_strBaudRate, &b.m_strDataBits, &b.m_strParity, &b.m_strStopBits, &b.m_strTransMode};
    }
    if (IsCustom(c)) {
        auto& b = c.m_custom;
        return {&b.m_strBaudRate, &b.m_strDataBits, &b.m_strParity, &b.m_strStopBits, nullptr};
    }
    // A User Config subnet on any other bus type falls through to the m_master block.
    if (IsUserConfig(c) && (busType == kBusTypeProfinet || busType == kBusTypeProfibusAdaptive)) {
        auto& b = c.m_user;
        return {&b.m_strBaudRate, &b.m_strDataBits, &b.m_strParity, &b.m_strStopBits, &b.m_strTransMode};
    }
    auto& b = c.m_master;
    return {&b.m_strBaudRate, &b.m_strDataBits, &b.m_strParity, &b.m_strStopBits, &b.m_strTransMode};
}

TimingFields TimingFieldsOf(CONFIG& c, int busType) {
    if (IsUserConfig(c) && busType == kBusTypeProfinet) {
        auto& b = c.m_user;
        return {&b.m_strRespTimeout, &b.m_strPollDelay, &b.m_strOutputMode, &b.m_strOutputPulse,
                &b.m_strScanRate};
    }
    // Slave and Custom subnets, and User Config subnets off PROFINET, all get the m_master timing
    // fields.
    auto& b = c.m_master;
    return {&b.m_strRespTimeout, &b.m_strPollDelay, &b.m_strOutputMode, &b.m_strOutputPulse,
            &b.m_strScanRate};
}

std::string& StatusWordOf(CONFIG& c) {
    if (IsSlave(c)) return c.m_slave.m_strStatusWord;
    if (IsCustom(c)) return c.m_custom.m_strStatusWord;
    if (IsUserConfig(c)) return c.m_user.m_strStatusWord;
    return c.m_master.m_strStatusWord;
}
