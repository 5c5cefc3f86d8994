#pragma once

#include <chrono>
#include <optional>
#include <string>

#include "platform/Ipv4Text.h"
#include "platform/MacAddress.h"
#include "platform/RawEthernet.h"

// Asks one adapter's network whether an IPv4 address is in use: an ARP probe goes out
// on the adapter, and its answers are read until the time-out.
class ArpProbe {
public:
    struct Result {
        bool sent = false;                 // false: the adapter could not be opened, filtered or sent on
        std::optional<MacAddress> holder;  // a host other than the ignored one holds the address
    };

    ArpProbe(RawEthernet& raw, std::chrono::milliseconds timeout) : m_raw(raw), m_timeout(timeout) {}

    // The capture is open before the probe goes out, so no early answer is lost. An answer
    // from `ignore` (the device the address is meant for) is no holder; the wait ends at
    // the first answer of another host.
    Result FindHolder(const std::string& adapter, const MacAddress& source, const Ipv4Bytes& address,
                      const MacAddress& ignore);

private:
    RawEthernet& m_raw;
    std::chrono::milliseconds m_timeout;
};
