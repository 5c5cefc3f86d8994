/*
 * Builds the host's adapter list from getifaddrs, which reports one entry per address of each
 * interface. Entries are merged by interface name into one NetworkAdapter each, kept in first-seen
 * order. Link-layer entries supply the Ethernet hardware address, and the first IPv4 entry
 * supplies the address. The unique_ptr frees the system list on every return.
 */
#include "platform/AdapterList.h"

#include <ifaddrs.h>
#include <net/if.h>
#include <net/if_arp.h>
#include <netinet/in.h>
#include <netpacket/packet.h>

#include <algorithm>
#include <cstring>
#include <memory>

std::optional<std::vector<NetworkAdapter>> SystemAdapterList::List() {
    ifaddrs* raw = nullptr;
    if (::getifaddrs(&raw) != 0) return std::nullopt;
    const std::unique_ptr<ifaddrs, decltype(&::freeifaddrs)> list(raw, &::freeifaddrs);

    std::vector<NetworkAdapter> adapters;
    // Finds the adapter with this name, or appends a new one the first time the name appears.
    auto entry = [&](const char* name) -> NetworkAdapter& {
        auto it = std::find_if(adapters.begin(), adapters.end(),
                               [&](const NetworkAdapter& a) { return a.name == name; });
        if (it != adapters.end()) return *it;
        adapters.push_back({});
        adapters.back().name = name;
        return adapters.back();
    };
    for (const ifaddrs* a = list.get(); a; a = a->ifa_next) {
        if (!a->ifa_name) continue;
        NetworkAdapter& adapter = entry(a->ifa_name);
        // Flags are interface-wide, so every entry of an interface carries the same ones and
        // rewriting them does no harm.
        adapter.up = (a->ifa_flags & IFF_UP) != 0;
        adapter.loopback = (a->ifa_flags & IFF_LOOPBACK) != 0;
        // An entry without an address still registers the adapter and its flags.
        if (!a->ifa_addr) continue;
        if (a->ifa_addr->sa_family == AF_PACKET) {
            sockaddr_ll link{};
            // The address is copied into a local of its full link-layer type before its fields are
            // read.
            std::memcpy(&link, a->ifa_addr, sizeof link);
            if (link.sll_hatype == ARPHRD_ETHER && link.sll_halen == 6) {
                adapter.ethernet = true;
                std::memcpy(adapter.mac.data(), link.sll_addr, 6);
            }
        } else if (a->ifa_addr->sa_family == AF_INET && !adapter.ipv4) {
            sockaddr_in inet{};
            std::memcpy(&inet, a->ifa_addr, sizeof inet);
            Ipv4Bytes bytes;
            std::memcpy(bytes.data(), &inet.sin_addr.s_addr, 4);
            adapter.ipv4 = bytes;
        }
    }
    return adapters;
}
