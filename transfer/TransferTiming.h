#pragma once

#include <chrono>
#include <cstdint>

// One request and reply on the serial line: the pause after the request, the
// poll interval, how long the first reply byte may take (counted from the end of
// the request), and a single extra wait when a reply has fewer than 17 bytes (0: none).
struct SerialExchangeTiming {
    std::chrono::milliseconds firstWait;
    std::chrono::milliseconds poll;
    std::chrono::milliseconds timeout;
    std::chrono::milliseconds shortReplyWait;
};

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

    // Serial line: one row per exchange.
    SerialExchangeTiming serialDownloadType{ms{50}, ms{50}, ms{300}, ms{0}};
    SerialExchangeTiming serialDownloadFrame{ms{50}, ms{50}, ms{300}, ms{50}};  // configuration frames
    SerialExchangeTiming serialUploadType{ms{100}, ms{50}, ms{300}, ms{0}};
    SerialExchangeTiming serialSubnet{ms{100}, ms{100}, ms{300}, ms{100}};
    SerialExchangeTiming serialCommandCount{ms{100}, ms{100}, ms{300}, ms{100}};
    SerialExchangeTiming serialCommandPage{ms{100}, ms{100}, ms{1000}, ms{0}};
    SerialExchangeTiming serialGeneralCount{ms{100}, ms{100}, ms{300}, ms{0}};
    SerialExchangeTiming serialGeneralFrame{ms{100}, ms{100}, ms{300}, ms{0}};
    ms serialDownloadSettle{2500};  // after the last frame of a serial download
};

// Retry counts of the transfer exchanges.
inline constexpr int kParameterTries = 3;
inline constexpr int kDeviceQueryCalls = 2;
