#pragma once

#include <chrono>
#include <cstdint>

#include "transfer/TransferTiming.h"

// Ports, pauses and time-outs of the device network services. Production uses the
// defaults; tests construct shorter values. No byte or order of an exchange depends on them.
struct NetTiming {
    using ms = std::chrono::milliseconds;

    std::uint16_t devicePort = TransferTiming::DEVICE_UDP_PORT;
    // The query binds it; when another program holds it the query takes any free port.
    std::uint16_t localPort = TransferTiming::LOCAL_UDP_PORT;

    // UDP device query
    ms queryTimeout{1000};  // receive time-out of one try
    ms queryPause{200};     // before each call of the query, and before each try of the information query

    // DCP
    ms captureReadTimeout{1000};  // read time-out of a capture handle
    ms searchTick{1000};          // Device Select's progress tick
    ms dcpSetPause{1000};         // between the unicast Identify and the Set that follows it

    // IP address and station name assignment
    ms assignIdentifyPause{100};  // after the assignment's unicast Identify
    ms arpTimeout{1000};          // how long an address probe waits for answers

    // I/O monitor
    ms monitorTick{1000};           // one poll of the shown rows per tick
    ms monitorSocketTimeout{1000};  // send and receive time-out of the monitor's socket
    ms monitorRequestPause{500};    // after each request, before its reply is read
};

inline constexpr int kQueryTries = 5;        // sends per device query
inline constexpr int kInformationTries = 3;  // sends of the Device Information dialog's own query
inline constexpr int kSearchTicks = 6;       // ticks of one search
inline constexpr int kSearchProgressStep = 20;
inline constexpr int kMonitorTries = 10;  // sends of one monitor read or write
