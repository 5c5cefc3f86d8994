// The DCP search against 50 simulated gateways behind a veth pair in network namespaces
// made for the run: every device listed, and the time from the start of the search to
// its last row. Needs root for the namespaces.
#include <benchmark/benchmark.h>

#include <atomic>
#include <chrono>
#include <thread>

#include "netservices/DcpSearch.h"
#include "netservices/NetTiming.h"
#include "platform/AdapterList.h"
#include "platform/PcapEthernet.h"
#include "sim/DcpDeviceSim.h"
#include "support/NetNamespace.h"

namespace {

using Clock = std::chrono::steady_clock;
constexpr int kDevices = 50;

std::vector<sim::DcpIdentity> Gateways() {
    std::vector<sim::DcpIdentity> devices;
    for (int n = 1; n <= kDevices; ++n) {
        sim::DcpIdentity id;
        id.mac = {0x02, 0x42, 0x52, 0x4B, 0x02, static_cast<std::uint8_t>(n)};
        id.stationName = "gw-" + std::to_string(n);
        id.ip = {10, 77, 1, static_cast<std::uint8_t>(n)};
        id.gateway = {10, 77, 1, 254};
        devices.push_back(id);
    }
    return devices;
}

// Argument: the spread of the devices' answers in ms (2560 is what the Identify's
// ResponseDelay allows real devices).
void DcpSearchFiftyDevices(benchmark::State& state) {
    if (const std::string why = VethPair::Unavailable(); !why.empty()) {
        state.SkipWithError(why.c_str());
        return;
    }
    VethPair pair;
    if (!pair.Error().empty()) {
        state.SkipWithError(pair.Error().c_str());
        return;
    }
    sim::DcpDeviceSim::Options options;
    options.netns = pair.FarNamespace();
    options.interface = pair.FarInterface();
    options.devices = Gateways();
    options.responseSpread = std::chrono::milliseconds(state.range(0));
    sim::DcpDeviceSim devices(options);
    if (const std::string error = devices.Start(); !error.empty()) {
        state.SkipWithError(error.c_str());
        return;
    }

    int listed = 0;
    for (auto _ : state) {
        double seconds = 0;
        RunInNamespace(pair.NearNamespace(), [&] {
            PcapEthernet raw;
            SystemAdapterList adapters;
            DcpSearch search(raw, adapters);
            std::atomic<Clock::rep> last{0};
            const auto start = Clock::now();
            search.Start([&] { last = (Clock::now() - start).count(); });
            while (search.Table().Count() < kDevices &&
                   Clock::now() - start < kSearchTicks * std::chrono::seconds(1))
                std::this_thread::sleep_for(std::chrono::milliseconds(1));
            search.Stop();
            listed = search.Table().Count();
            seconds = std::chrono::duration<double>(Clock::duration(last.load())).count();
        });
        state.SetIterationTime(seconds);
        if (listed != kDevices) {
            state.SkipWithError(("only " + std::to_string(listed) + " of 50 devices listed").c_str());
            break;
        }
    }
    state.counters["listed"] = listed;
}

BENCHMARK(DcpSearchFiftyDevices)
    ->Arg(0)
    ->Arg(2560)
    ->UseManualTime()
    ->Unit(benchmark::kMillisecond)
    ->Iterations(3);

}  // namespace
