#pragma once

#include <memory>
#include <string>
#include <vector>

#include "sim/GatewaySim.h"
#include "support/NetNamespace.h"
#include "transfer/TransferTiming.h"

// A veth pair whose near side routes a broadcast out through the link, and two simulated
// gateways on the far side, both listening on port 12200 of every address there, so that
// both answer one broadcast of the device query: a three-subnet gateway 10.77.0.2
// (firmware 2.0) and a two-subnet one 10.77.0.3 (firmware 1.12, remote configuration
// disabled). Needs root (see VethPair::Unavailable).
class BroadcastGateways {
public:
    // "" when the link is up and both gateways listen, otherwise what failed.
    std::string Start() {
        if (!m_pair.Error().empty()) return m_pair.Error();
        if (!m_pair.RouteNearThroughLink()) return "no route out of " + m_pair.NearNamespace();
        sim::Identity first;
        first.mac = {0x02, 0x42, 0x52, 0x4B, 0x0A, 0x02};
        first.ip = {10, 77, 0, 2};
        sim::Identity second;
        second.deviceType = sim::kTypeTwoSubnets;
        second.firmwareMajor = 1;
        second.firmwareMinor = 12;
        second.mac = {0x02, 0x42, 0x52, 0x4B, 0x0A, 0x03};
        second.ip = {10, 77, 0, 3};
        second.remoteConfigAllowed = false;
        std::string failure;
        const bool entered = RunInNamespace(m_pair.FarNamespace(), [&] {
            for (const sim::Identity& identity : {first, second}) {
                sim::Options options;
                options.port = TransferTiming::DEVICE_UDP_PORT;
                options.everyAddress = true;
                options.identity = identity;
                m_gateways.push_back(std::make_unique<sim::GatewaySim>(options));
                if (!m_gateways.back()->Start())
                    failure = "a simulated gateway could not listen on port 12200";
            }
        });
        return entered ? failure : "cannot enter " + m_pair.FarNamespace();
    }

    const VethPair& Pair() const { return m_pair; }
    const sim::GatewaySim& Gateway(int i) const { return *m_gateways[static_cast<std::size_t>(i)]; }

private:
    VethPair m_pair;
    std::vector<std::unique_ptr<sim::GatewaySim>> m_gateways;
};
