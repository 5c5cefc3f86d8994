#pragma once

#include <optional>
#include <string>
#include <vector>

#include "platform/Ipv4Text.h"
#include "platform/MacAddress.h"

// One network adapter of this host.
struct NetworkAdapter {
    std::string name;
    MacAddress mac{};
    bool ethernet = false;  // an Ethernet hardware address of six bytes
    bool up = false;
    bool loopback = false;
    std::optional<Ipv4Bytes> ipv4;  // its first IPv4 address

    // A DCP search can send and capture on it.
    bool UsableForDcp() const { return ethernet && up && !loopback && mac != MacAddress{}; }

    bool operator==(const NetworkAdapter&) const = default;
};

// The host's adapters in the order the system lists them.
class AdapterList {
public:
    virtual ~AdapterList() = default;
    // nullopt when the system cannot list its adapters.
    virtual std::optional<std::vector<NetworkAdapter>> List() = 0;
};

// The adapters of the calling thread's network namespace, from getifaddrs.
class SystemAdapterList : public AdapterList {
public:
    std::optional<std::vector<NetworkAdapter>> List() override;
};
