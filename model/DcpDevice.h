#pragma once

#include <string>

#include "platform/MacAddress.h"

// One gateway as a DCP search found it: a row of the device list.
struct DcpDevice {
    MacAddress mac{};
    std::string adapter;      // the adapter whose capture saw the device
    MacAddress adapterMac{};  // that adapter's own address, the source of frames sent to the device
    std::string ip;
    std::string mask;
    std::string gateway;
    std::string stationName;

    std::string MacText() const { return FormatMac(mac); }
    bool operator==(const DcpDevice&) const = default;
};
