#pragma once

#include <chrono>
#include <cstdint>

// Ports, pauses and time-outs of the configuration transfer. Production uses the
// defaults; tests construct shorter values. No byte or order of a transfer depends on them.
struct TransferTiming {
    using ms = std::chrono::milliseconds;

    static constexpr std::uint16_t DEVICE_UDP_PORT = 12200;
    static constexpr std::uint16_t LOCAL_UDP_PORT = 10002;

    std::uint16_t devicePort = DEVICE_UDP_PORT;
    std::uint16_t localPort = LOCAL_UDP_PORT;

    // UDP
    ms socketTimeout{1000};  // send and receive time-out of the transfer socket
    ms requestPause{500};    // after every request or batch, before its one receive
    ms endSettle{2500};      // after the last frame of a download
    ms queryPause{200};      // before each device query
    ms renameSettle{1000};   // after the temporary station rename
    ms restoreSettle{2000};  // before the station name is restored

    // Serial line
    ms serialReplyTimeout{300};
    ms serialPageTimeout{1000};  // command page replies
    ms serialTypeFirstWait{50};  // download's gateway type exchange
    ms serialFirstWait{100};
    ms serialTypePoll{50};
    ms serialPoll{100};
    ms serialShortReplyWait{100};
};

// Retry counts of the transfer exchanges.
inline constexpr int kParameterTries = 3;
inline constexpr int kDeviceQueryCalls = 2;
