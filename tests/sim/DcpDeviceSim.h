#pragma once

#include <array>
#include <atomic>
#include <chrono>
#include <cstdint>
#include <mutex>
#include <string>
#include <thread>
#include <vector>

#include "platform/Ipv4Text.h"
#include "platform/MacAddress.h"

// Stand-in PROFINET devices behind one network interface, for tests inside a network
// namespace: each answers Identify (multicast, or unicast to its address) with its
// name, IP parameters and device identifiers, and records the Get and Set requests
// it receives, taking a Set's name and IP parameters as its own. Each also answers ARP
// requests for its IP address, as a device's IP stack does. Written on a plain
// packet socket, apart from the program's own capture layer.
namespace sim {

struct DcpIdentity {
    MacAddress mac{};
    std::string stationName;
    Ipv4Bytes ip{};
    Ipv4Bytes mask{255, 255, 255, 0};
    Ipv4Bytes gateway{};
    std::uint16_t vendorId = 0x0B1E;
    std::uint16_t deviceId = 0x0301;
};

struct DcpEvent {
    enum class Kind { Identify, Get, SetIp, SetName, Arp };
    int device;  // index into the identities
    Kind kind;
    std::string name;   // SetName
    Ipv4Bytes ip{};     // SetIp; Arp: the address asked for
    MacAddress from{};  // the request's source address
};

class DcpDeviceSim {
public:
    struct Options {
        std::string netns;  // the namespace the interface lives in; empty: the caller's
        std::string interface;
        std::vector<DcpIdentity> devices;
        // Each response waits a random time up to this, as devices spread their answers.
        std::chrono::milliseconds responseSpread{0};
        bool tagged = true;  // responses carry a VLAN 0 tag
    };

    explicit DcpDeviceSim(Options options);
    ~DcpDeviceSim();
    DcpDeviceSim(const DcpDeviceSim&) = delete;
    DcpDeviceSim& operator=(const DcpDeviceSim&) = delete;

    // Empty when the device listens; otherwise why it does not.
    std::string Start();
    void Stop();

    std::vector<DcpEvent> Events() const;
    // Every name device i had, oldest first: its first name, then each name set.
    std::vector<std::string> StationNames(int device) const;
    Ipv4Bytes Ip(int device) const;
    // Waits until at least n events were recorded.
    bool WaitForEvents(std::size_t n, std::chrono::milliseconds timeout) const;

private:
    struct Pending {
        std::chrono::steady_clock::time_point due;
        int device;
        MacAddress to;
        std::array<std::uint8_t, 4> xid;
    };

    void Run();
    void Handle(const std::uint8_t* frame, std::size_t size);
    void HandleArp(const std::uint8_t* frame, std::size_t size);
    void Respond(const Pending& pending);
    std::vector<std::uint8_t> IdentifyResponse(int device, const MacAddress& to,
                                               const std::array<std::uint8_t, 4>& xid) const;

    Options m_options;
    int m_fd = -1;
    int m_ifindex = 0;
    std::thread m_thread;
    std::atomic<bool> m_stop{false};
    std::string m_startError;
    std::atomic<bool> m_started{false};

    mutable std::mutex m_mutex;
    std::vector<DcpEvent> m_events;
    std::vector<std::vector<std::string>> m_names;
    std::vector<Pending> m_pending;
    std::uint32_t m_seed = 12345;
};

}  // namespace sim
