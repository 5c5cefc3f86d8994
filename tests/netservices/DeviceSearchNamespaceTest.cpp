// Device Search's real broadcast, sent from one network namespace made for the test to
// two simulated gateways in another: a broadcast from the machine's own namespace would
// leave on its real adapters.
#include <gtest/gtest.h>

#include <algorithm>
#include <memory>

#include "netservices/DeviceSearch.h"
#include "support/BroadcastGateways.h"
#include "support/NetNamespace.h"

namespace {

TEST(DeviceSearchNamespace, BothGatewaysAnswerTheFirstBroadcast) {
    const std::string why = VethPair::Unavailable();
    if (!why.empty()) GTEST_SKIP() << why;
    BroadcastGateways gateways;
    ASSERT_EQ(gateways.Start(), "");
    const VethPair& pair = gateways.Pair();

    // The program's own ports and the broadcast address, as the dialog uses them.
    DeviceState device;
    std::vector<FoundDevice> found;
    DeviceSearch::Tick tick = DeviceSearch::Tick::Idle;
    ASSERT_TRUE(RunInNamespace(pair.NearNamespace(), [&] {
        DeviceSearch search(device, NetTiming{});
        search.Start();
        tick = search.OnTick();
        found = search.Found();
    }));
    EXPECT_EQ(tick, DeviceSearch::Tick::Found);
    ASSERT_EQ(found.size(), 2u);
    // Either may answer first; the numbers follow the order of the answers.
    EXPECT_EQ(found[0].serialNumber, " 1");
    EXPECT_EQ(found[1].serialNumber, " 2");
    std::sort(found.begin(), found.end(),
              [](const FoundDevice& a, const FoundDevice& b) { return a.ip < b.ip; });
    EXPECT_EQ(found[0].model, "QR850-XT-3SP");
    EXPECT_EQ(found[0].ip, "10.77.0.2");
    EXPECT_EQ(found[0].mac, "02-42-52-4B-0A-02");
    EXPECT_EQ(found[0].firmware, "2.0");
    EXPECT_EQ(found[0].state, "Allow Remote Configuration");
    EXPECT_EQ(found[1].model, "QR850-XT-SP");
    EXPECT_EQ(found[1].ip, "10.77.0.3");
    EXPECT_EQ(found[1].firmware, "1.12");
    EXPECT_EQ(found[1].state, "Disable Remote Configuration");

    // Each heard one broadcast, from the near side's query port.
    for (int i = 0; i < 2; ++i) {
        const auto datagrams = gateways.Gateway(i).Datagrams();
        ASSERT_EQ(datagrams.size(), 2u) << i;  // the query and its answer
        EXPECT_EQ(datagrams[0].peer.ToString(), pair.NearAddress() + ":10002");
    }
}

}  // namespace
