#pragma once

#include <string>

#include "netservices/DeviceInfoReply.h"

// How Device Search asks: a broadcast to every gateway on the network, or one query to
// DeviceIpAddress (DirectQueryMode).
enum class SearchMode { Broadcast, Direct };

// One row of Device Search: a gateway that answered, as the six texts the list shows.
struct FoundDevice {
    std::string serialNumber;  // "%2d": the running number of the reply in this search, from 1
    std::string model;
    std::string ip;
    std::string mac;  // upper-case hex pairs from a broadcast, lower-case from a direct query
    std::string firmware;
    std::string state;  // whether the gateway allows remote configuration

    bool operator==(const FoundDevice&) const = default;
};

// The row of the `number`th reply of a search.
FoundDevice EnterFoundDevice(const DeviceInfoReply& reply, SearchMode mode, int number);
