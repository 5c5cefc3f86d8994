// The large project downloaded into the simulated gateway on loopback and uploaded
// again, with the production pauses. Reports the wall time divided by the sum of the
// pauses the protocol mandates: the program's own overhead on top of them (the goal is
// 1.02 or less).
#include <benchmark/benchmark.h>

#include <chrono>

#include "netservices/TransferDeviceServices.h"
#include "sim/GatewaySim.h"
#include "support/EthernetProjects.h"
#include "support/FakeDeviceSearch.h"
#include "support/FakeNetwork.h"
#include "transfer/EthernetDownload.h"
#include "transfer/EthernetUpload.h"
#include "transfer/UdpTransferLink.h"

namespace {

using Clock = std::chrono::steady_clock;

// Sleeps for real and adds up what it slept.
class PauseCountingClock : public SteadyMillisecondClock {
public:
    void Sleep(ms duration) override {
        paused += duration;
        SteadyMillisecondClock::Sleep(duration);
    }
    ms paused{0};
};

class SilentPrompt : public UserPrompt {
public:
    int asked = 0;
    PromptAnswer Ask(int, const std::string&, PromptButtons) override {
        ++asked;
        return PromptAnswer::Yes;
    }
};

class NoView : public EthernetTransferView {
public:
    void SetStatus(const std::string&) override {}
    void SetProgress(int, int) override {}
};

void EthernetRoundTripLargeProject(benchmark::State& state) {
    sim::GatewaySim gateway;
    if (!gateway.Start()) {
        state.SkipWithError("the simulated gateway did not start");
        return;
    }
    TransferTiming timing;  // the production pauses and time-outs
    timing.devicePort = gateway.Port();
    NetTiming net;
    net.devicePort = gateway.Port();
    net.localPort = 0;
    FakeDeviceSearch search;
    RecordingEthernet raw;
    DeviceServices devices{search, raw, net};
    SilentPrompt prompt;
    NoView view;
    UdpTransferTransport transport(timing);
    TransferDeviceQuery query(net);
    TransferStationRename rename(devices, prompt);

    double wall = 0;
    double paused = 0;
    for (auto _ : state) {
        PauseCountingClock clock;
        EthernetTransferServices services{transport,          query,       rename, clock, timing,
                                          TransferSettings{}, std::nullopt};
        auto project = ethfix::Large();
        ethfix::SelectSimDevice(*project, project->m_Device);
        const auto start = Clock::now();
        EthernetDownload download(services, prompt, view);
        const bool downloaded = download.Download(*project) == EthernetDownload::Outcome::Completed;
        EthernetUpload upload(services, prompt, view);
        const bool uploaded = upload.Upload(*project).completed;
        wall += std::chrono::duration<double>(Clock::now() - start).count();
        paused += std::chrono::duration<double>(clock.paused).count();
        if (!downloaded || !uploaded || prompt.asked != 0) {
            state.SkipWithError("the round trip did not complete");
            return;
        }
    }
    state.counters["pauses_s"] = paused / static_cast<double>(state.iterations());
    state.counters["wall_s"] = wall / static_cast<double>(state.iterations());
    state.counters["wall_per_pause"] = paused > 0 ? wall / paused : 0;
}

BENCHMARK(EthernetRoundTripLargeProject)->Iterations(1)->Unit(benchmark::kSecond)->UseRealTime();

}  // namespace
