#pragma once

#include <string>
#include <string_view>

#include "model/Config.h"
#include "model/SubnetProtocol.h"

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
