// The DCP search, rename and IP restore over a real veth pair, between two network
// namespaces made for each test: the program's side in one, simulated devices in the other.
#include <gtest/gtest.h>

#include <chrono>
#include <memory>
#include <thread>

#include "netservices/AddressAssignment.h"
#include "netservices/DcpSearch.h"
#include "netservices/DeviceSelection.h"
#include "netservices/StationRename.h"
#include "platform/AdapterList.h"
#include "platform/PcapEthernet.h"
#include "res/NetText.h"
#include "sim/DcpDeviceSim.h"
#include "support/CommandRun.h"
#include "support/NetNamespace.h"
#include "support/ScriptedPrompt.h"

namespace {

using namespace std::chrono_literals;
using Clock = std::chrono::steady_clock;
using Kind = sim::DcpEvent::Kind;

sim::DcpIdentity Identity(std::uint8_t n, const std::string& name) {
    sim::DcpIdentity id;
    id.mac = {0x02, 0x42, 0x52, 0x4B, 0x01, n};
    id.stationName = name;
    id.ip = {10, 77, 0, static_cast<std::uint8_t>(100 + n)};
    id.gateway = {10, 77, 0, 1};
    return id;
}

// Each test gets its own VethPair, whose near side runs the program's code and whose far side runs
// DcpDeviceSim instances. timing and prompt are shared members that the rename and assignment
// helpers pass on, so a test changes them before calling those helpers.
class DcpNamespaceTest : public ::testing::Test {
protected:
    void SetUp() override {
        // An empty reason means namespaces and veth pairs can be made here. Otherwise the whole
        // test is skipped with that reason rather than failed, and no pair is created.
        const std::string why = VethPair::Unavailable();
        if (!why.empty()) GTEST_SKIP() << why;
        pair = std::make_unique<VethPair>();
        // A pair that exists but reports an error ends the test in SetUp, so the test bodies can
        // dereference pair without checking it.
        ASSERT_EQ(pair->Error(), "");
        // Every StationRename built in WithRename reads this timing, so the 10 ms set pause
        // applies to all the rename, restore and set-IP runs below.
        timing.dcpSetPause = 10ms;
    }

    // Starts a simulator that answers for the given identities on the far interface, inside the
    // far namespace. tagged chooses whether its answers are tagged, and two simulators may share
    // the interface. On a start error the failure is recorded and nullptr is returned, so callers
    // stop at ASSERT_TRUE instead of using a simulator that never started.
    std::unique_ptr<sim::DcpDeviceSim> Devices(std::vector<sim::DcpIdentity> devices, bool tagged = true) {
        sim::DcpDeviceSim::Options options;
        options.netns = pair->FarNamespace();
        options.interface = pair->FarInterface();
        options.devices = std::move(devices);
        options.tagged = tagged;
        auto sim = std::make_unique<sim::DcpDeviceSim>(options);
        const std::string error = sim->Start();
        EXPECT_EQ(error, "");
        return error.empty() ? std::move(sim) : nullptr;
    }

    // Runs a search on the near side until `count` devices are listed (and `settle` more) or
    // the six ticks are over.
    std::vector<DcpDevice> Search(std::size_t count, Clock::duration* took = nullptr,
                                  Clock::duration settle = Clock::duration::zero()) {
        std::vector<DcpDevice> rows;
        // The pcap and adapter objects are built inside the lambda, so they see the near
        // namespace's interfaces. RunInNamespace returns false if the namespace could not be
        // entered, which is checked after the lambda.
        const bool entered = RunInNamespace(pair->NearNamespace(), [&] {
            PcapEthernet raw;
            SystemAdapterList adapters;
            DcpSearch search(raw, adapters);
            const auto start = Clock::now();
            const SearchStart started = search.Start({});
            // In the near namespace the only usable adapter is the veth end, so exactly one
            // capture is expected.
            EXPECT_EQ(started.captures, 1) << "only the veth end is usable";
            // Polls the table every millisecond. With count 2, the loop ends as soon as both the
            // tagged and the untagged answers are in, or after kSearchTicks seconds.
            while (search.Table().Count() < static_cast<int>(count) &&
                   Clock::now() - start < kSearchTicks * 1s)
                std::this_thread::sleep_for(1ms);
            // took is measured only up to the wanted count, before settle, so callers can compare
            // it with the tick limit.
            if (took) *took = Clock::now() - start;
            // settle gives later answers time to arrive. A test with count 1 and a 300 ms settle
            // uses it to show that a second device is never entered.
            std::this_thread::sleep_for(settle);
            const auto stopping = Clock::now();
            search.Stop();
            // Stop must return within a second, so no capture may keep running until its own end.
            EXPECT_LT(Clock::now() - stopping, 1s) << "every capture sees the stop at once";
            // The snapshot is taken after Stop, so no capture can add rows while it is being
            // copied.
            rows = search.Table().Snapshot();
        });
        EXPECT_TRUE(entered);
        return rows;
    }

    // The one device the search lists becomes the target, as a click in Device Select makes it.
    bool FindAndSelect(DeviceState& device) {
        // Fails rather than picking a row when the search lists no device or more than one.
        // SelectDevice takes row index 0 and fills device the way the UI selection would.
        const auto rows = Search(1);
        if (rows.size() != 1) return false;
        SelectDevice(device, 0, rows[0]);
        return true;
    }

    // Runs `steps` on a rename of one exchange, on the near side.
    void WithRename(const std::function<void(StationRename&)>& steps) {
        // Builds a fresh PcapEthernet and an empty DcpDeviceTable on each call, so each rename
        // starts without rows from earlier searches. prompt and timing are the fixture's,
        // including any changes the test made to them.
        EXPECT_TRUE(RunInNamespace(pair->NearNamespace(), [&] {
            PcapEthernet raw;
            DcpDeviceTable table;
            StationRename rename(raw, table, prompt, timing);
            steps(rename);
        }));
    }

    std::unique_ptr<VethPair> pair;
    NetTiming timing;
    ScriptedPrompt prompt;
};

// The near interface's address as the ip command reports it, apart from the program's
// own adapter list.
MacAddress NearMac(const VethPair& pair) {
    // Reads the address through ip -o, whose one-line output contains "link/ether " followed by
    // the MAC text.
    const std::string out =
        RunCommand("ip -n " + pair.NearNamespace() + " -o link show " + pair.NearInterface()).out;
    const std::size_t at = out.find("link/ether ");
    if (at == std::string::npos) return {};
    // 11 skips "link/ether " and 17 is the length of a colon-separated MAC. A missing or
    // unparsable address gives a default MacAddress{}, which callers reject with ASSERT_NE.
    return ParseMac(out.substr(at + 11, 17)).value_or(MacAddress{});
}

TEST_F(DcpNamespaceTest, SearchListsTaggedAndUntaggedRespondersWithinTheSixTicks) {
    // Two simulators run on the same far interface, one tagged and one untagged, so a single
    // Identify must produce rows from both frame forms.
    const auto tagged = Devices({Identity(1, "gw-tagged")}, true);
    const auto untagged = Devices({Identity(2, "gw-untagged")}, false);
    ASSERT_TRUE(tagged && untagged);
    Clock::duration took{};
    auto rows = Search(2, &took);
    ASSERT_EQ(rows.size(), 2u);
    EXPECT_LT(took, kSearchTicks * 1s);
    // Sorting by MAC fixes the row order, since the two answers may arrive in either order. The
    // tagged device, whose MAC ends in 01, comes first.
    std::sort(rows.begin(), rows.end(), [](const DcpDevice& a, const DcpDevice& b) { return a.mac < b.mac; });
    EXPECT_EQ(rows[0].stationName, "gw-tagged");
    EXPECT_EQ(rows[0].MacText(), "02-42-52-4B-01-01");
    EXPECT_EQ(rows[0].ip, "10.77.0.101");
    EXPECT_EQ(rows[0].mask, "255.255.255.0");
    EXPECT_EQ(rows[0].gateway, "10.77.0.1");
    // adapter and adapterMac record where the row was found. adapterMac is compared with the
    // address the ip command reports, not with the program's own adapter list.
    EXPECT_EQ(rows[0].adapter, pair->NearInterface());
    const MacAddress nearMac = NearMac(*pair);
    ASSERT_NE(nearMac, MacAddress{});
    EXPECT_EQ(rows[0].adapterMac, nearMac);
    EXPECT_EQ(rows[1].stationName, "gw-untagged");
    // The search's Identify went out as a multicast with the adapter's own address.
    EXPECT_EQ(tagged->Events().front().kind, Kind::Identify);
    EXPECT_EQ(tagged->Events().front().from, nearMac);
}

TEST_F(DcpNamespaceTest, AHundredAnswersAtOnceAreAllListed) {
    std::vector<sim::DcpIdentity> many;
    // One identity per table slot, numbered 0 to kMaxDevices - 1. Byte 4 of each MAC is set to
    // 0x05, and the last byte, n, keeps all the MACs distinct.
    for (int n = 0; n < DcpDeviceTable::kMaxDevices; ++n) {
        sim::DcpIdentity id = Identity(static_cast<std::uint8_t>(n), "gw-" + std::to_string(n));
        id.mac[4] = 0x05;
        many.push_back(id);
    }
    const auto devices = Devices(many);
    ASSERT_TRUE(devices);
    // All the devices answer the one Identify together, so none of the burst may be lost within
    // the six ticks.
    EXPECT_EQ(Search(DcpDeviceTable::kMaxDevices).size(),
              static_cast<std::size_t>(DcpDeviceTable::kMaxDevices));
}

TEST_F(DcpNamespaceTest, DeviceOfAnotherFamilyIsNotListed) {
    sim::DcpIdentity other = Identity(3, "plc-1");
    // Changing the vendor ID puts this device outside the family the search lists. Its other
    // fields are as Identity makes them.
    other.vendorId = 0x002A;
    const auto devices = Devices({Identity(1, "gw-1"), other});
    ASSERT_TRUE(devices);
    // Both answer at once: a moment after the first row, the second would be in.
    const auto rows = Search(1, nullptr, 300ms);
    ASSERT_EQ(rows.size(), 1u);
    EXPECT_EQ(rows[0].stationName, "gw-1");
    EXPECT_EQ(devices->Events().size(), 2u);  // both saw the Identify
}

TEST_F(DcpNamespaceTest, RenameThenRestoreGivesTheStationItsNameBack) {
    const auto devices = Devices({Identity(1, "plant-gw-01")});
    ASSERT_TRUE(devices);
    DeviceState device;
    ASSERT_TRUE(FindAndSelect(device));
    // The events before this point are the search's. Counting from here isolates the rename's
    // requests.
    const std::size_t before = devices->Events().size();

    // Each rename or restore is one exchange of three requests, Get, Identify and SetName, as the
    // kinds check below shows. That is why the waits are for before + 3 and before + 6.
    WithRename([&](StationRename& rename) {
        EXPECT_EQ(rename.RenameForExchange(device), 1);
        ASSERT_TRUE(devices->WaitForEvents(before + 3, 2s));
        EXPECT_EQ(rename.RestoreStationName(device), 1);
        ASSERT_TRUE(devices->WaitForEvents(before + 6, 2s));
    });
    // StationNames(0) is the name history of the first simulated device: the original name, the
    // temporary name, then the restored name.
    const auto names = devices->StationNames(0);
    ASSERT_EQ(names.size(), 3u);
    EXPECT_EQ(names[0], "plant-gw-01");
    // The test pins only the temporary name's first ten characters and its length of 18, not the
    // rest.
    EXPECT_EQ(names[1].substr(0, 10), "plant-gw--");
    EXPECT_EQ(names[1].size(), 18u);
    EXPECT_EQ(names[2], "plant-gw-01");

    std::vector<Kind> kinds;
    const auto events = devices->Events();
    for (std::size_t i = before; i < events.size(); ++i) {
        kinds.push_back(events[i].kind);
        // Each request must come from the near interface's own MAC, the same address the search
        // used.
        EXPECT_EQ(events[i].from, NearMac(*pair)) << "request " << i;
    }
    EXPECT_EQ(kinds, (std::vector<Kind>{Kind::Get, Kind::Identify, Kind::SetName, Kind::Get, Kind::Identify,
                                        Kind::SetName}));
    // prompt.asked stays empty, so neither the rename nor the restore asks the user anything.
    EXPECT_TRUE(prompt.asked.empty());
}

TEST_F(DcpNamespaceTest, SetIpChangesTheDevicesAddress) {
    const auto devices = Devices({Identity(1, "gw-1")});
    ASSERT_TRUE(devices);
    DeviceState device;
    ASSERT_TRUE(FindAndSelect(device));
    // These fields replace the address found by the search. RestoreIpParameters sends them as the
    // device's new IP address, mask and gateway.
    device.DeviceIpAddress = "10.77.0.50";
    device.SelectedDeviceMask = "255.255.0.0";
    device.SelectedDeviceGateway = "10.77.0.254";
    const std::size_t before = devices->Events().size();
    WithRename([&](StationRename& rename) { EXPECT_EQ(rename.RestoreIpParameters(device), 1); });
    // The wait runs after WithRename has returned. Two new events are expected, and the last one
    // must be the SetIp.
    ASSERT_TRUE(devices->WaitForEvents(before + 2, 2s));
    EXPECT_EQ(devices->Ip(0), (Ipv4Bytes{10, 77, 0, 50}));
    EXPECT_EQ(devices->Events().back().kind, Kind::SetIp);
    // A new search finds it at its new address.
    const auto again = Search(1);
    ASSERT_EQ(again.size(), 1u);
    EXPECT_EQ(again[0].ip, "10.77.0.50");
    EXPECT_EQ(again[0].mask, "255.255.0.0");
    EXPECT_EQ(again[0].gateway, "10.77.0.254");
}

// The assignment on the near side, to the one device the search lists.
struct AssignRun {
    // OnOK's result; ipSent and nameSent tell which requests went out.
    AddressAssignment::Result result;
    // Filled by TakeDevice, then overwritten with ip and name. OnOK can change ip, as the
    // address-in-use test shows.
    AssignmentFields fields;
    // Filled by TakeDevice. After OnOK, m_FieldBus.m_strIpAddress holds the address that was set.
    Project project;
};

// Runs TakeDevice, then OnOK, in the near namespace; ip and name replace the fields TakeDevice
// filled before OnOK runs. The ASSERT_TRUE inside the lambda leaves only the lambda, so if
// TakeDevice fails, run comes back with its default result and fields.
AssignRun Assign(const VethPair& pair, const DcpDevice& device, const NetTiming& timing,
                 ScriptedPrompt& prompt, const std::string& ip, const std::string& name) {
    AssignRun run;
    EXPECT_TRUE(RunInNamespace(pair.NearNamespace(), [&] {
        PcapEthernet raw;
        AddressAssignment assignment(raw, prompt, timing);
        ASSERT_TRUE(assignment.TakeDevice(device, run.project, run.fields));
        run.fields.ip = ip;
        run.fields.name = name;
        run.result = assignment.OnOK(run.fields, run.project);
    }));
    return run;
}

TEST_F(DcpNamespaceTest, AssignmentSetsTheAddressAndNameTheDeviceRecords) {
    const auto devices = Devices({Identity(1, "gw-1")});
    ASSERT_TRUE(devices);
    const auto rows = Search(1);
    ASSERT_EQ(rows.size(), 1u);
    const std::size_t before = devices->Events().size();
    // These two timings bound OnOK's waits: the pause before identifying and the wait for a reply
    // to the ARP probe over the veth pair.
    timing.assignIdentifyPause = 10ms;
    timing.arpTimeout = 1000ms;

    // The device's own address: it answers the probe itself, which is no conflict.
    const AssignRun run = Assign(*pair, rows[0], timing, prompt, "10.77.0.101", "gw-renamed");
    // With no conflict, the only question asked is SetBoth, and both the IP address and the name
    // are sent.
    EXPECT_EQ(prompt.Ids(), std::vector<int>{NetText::SetBoth});
    EXPECT_TRUE(run.result.ipSent);
    EXPECT_TRUE(run.result.nameSent);
    // Six requests are awaited before Events is read, matching the six kinds checked below.
    ASSERT_TRUE(devices->WaitForEvents(before + 6, 2s));
    // Every request, the probe included, comes from the adapter that found the device.
    std::vector<Kind> kinds;
    const auto events = devices->Events();
    for (std::size_t i = before; i < events.size(); ++i) {
        kinds.push_back(events[i].kind);
        EXPECT_EQ(events[i].from, NearMac(*pair)) << "request " << i;
    }
    EXPECT_EQ(kinds, (std::vector<Kind>{Kind::Get, Kind::Identify, Kind::Arp, Kind::SetIp, Kind::Identify,
                                        Kind::SetName}));
    EXPECT_EQ(devices->StationNames(0).back(), "gw-renamed");
    // The address is unchanged because it was set to the one the device already had.
    EXPECT_EQ(devices->Ip(0), (Ipv4Bytes{10, 77, 0, 101}));
    EXPECT_EQ(run.project.m_FieldBus.m_strIpAddress, "10.77.0.101");
}

TEST_F(DcpNamespaceTest, AnAddressHeldByAnotherHostMovesTheProbeToTheNextOne) {
    const auto devices = Devices({Identity(1, "gw-1")});
    ASSERT_TRUE(devices);
    const auto rows = Search(1);
    ASSERT_EQ(rows.size(), 1u);
    timing.assignIdentifyPause = 10ms;
    timing.arpTimeout = 1000ms;

    // The far end's own stack holds its address and answers for it.
    prompt = ScriptedPrompt({PromptAnswer::Ok});
    // The far namespace's own stack holds FarAddress() and answers the ARP probe for it, so OnOK
    // must treat the address as taken.
    const AssignRun run = Assign(*pair, rows[0], timing, prompt, pair->FarAddress(), "gw-1");
    EXPECT_EQ(prompt.Ids(), (std::vector<int>{NetText::AddressInUse, NetText::SetBoth}));
    // OnOK writes the address it moved to back into fields.
    EXPECT_EQ(run.fields.ip, "10.77.0.3");
    const auto deadline = Clock::now() + 2s;
    // The SetIp reaches the simulator asynchronously, so this polls every 5 ms for up to 2 s.
    while (devices->Ip(0) != Ipv4Bytes{10, 77, 0, 3} && Clock::now() < deadline)
        std::this_thread::sleep_for(5ms);
    EXPECT_EQ(devices->Ip(0), (Ipv4Bytes{10, 77, 0, 3}));
    EXPECT_EQ(run.project.m_FieldBus.m_strIpAddress, "10.77.0.3");
}

// `as` goes in front of the tool (such as a change of user); `errors` keeps the error stream.
CommandRun NetToolIn(const std::string& ns, const std::string& arguments, const std::string& as = "",
                     bool errors = false) {
    // as is pasted directly before NETTOOL_PATH, so a non-empty value must end in a space. Without
    // errors, the error stream is discarded and out holds only the tool's standard output.
    return RunCommand("ip netns exec " + ns + " " + as + NETTOOL_PATH + " " + arguments +
                      (errors ? " 2>&1" : " 2>/dev/null"));
}

TEST_F(DcpNamespaceTest, NetToolSearchesRenamesAndRestores) {
    const auto devices = Devices({Identity(7, "gw-7")});
    ASSERT_TRUE(devices);
    // One line per device: IP address, MAC, station name, gateway, mask. Identity(7) gives a MAC
    // ending in 07 and the address 10.77.0.107.
    const CommandRun search =
        NetToolIn(pair->NearNamespace(), "search --seconds 1 --interface " + pair->NearInterface());
    EXPECT_EQ(search.status, 0);
    EXPECT_EQ(search.out, "10.77.0.107 02-42-52-4B-01-07 gw-7 10.77.0.1 255.255.255.0\n");

    // No device answers on lo, and the tool reports that with status 1 and no output.
    const CommandRun elsewhere = NetToolIn(pair->NearNamespace(), "search --seconds 1 --interface lo");
    EXPECT_EQ(elsewhere.status, 1);
    EXPECT_EQ(elsewhere.out, "");

    // restore by MAC prints three steps, and the name history below shows the temporary name
    // between the original and the restored one.
    const CommandRun restore = NetToolIn(pair->NearNamespace(), "restore 02-42-52-4B-01-07");
    EXPECT_EQ(restore.status, 0);
    EXPECT_EQ(restore.out, "renamed gw-7\nrestored gw-7\nrestored 10.77.0.107 255.255.255.0 10.77.0.1\n");
    ASSERT_TRUE(devices->WaitForEvents(devices->Events().size(), 1s));
    const auto names = devices->StationNames(0);
    ASSERT_EQ(names.size(), 3u);
    // Only the temporary name's prefix is pinned.
    EXPECT_EQ(names[1].substr(0, 4), "gw--");
    EXPECT_EQ(names[2], "gw-7");
}

TEST_F(DcpNamespaceTest, NetToolRenameOfAnAbsentDeviceIsNoReply) {
    const auto devices = Devices({Identity(7, "gw-7")});
    ASSERT_TRUE(devices);
    // A MAC ending in 08 is not among the simulated devices, so nothing answers.
    const CommandRun missing = NetToolIn(pair->NearNamespace(), "rename 02-42-52-4B-01-08");
    EXPECT_EQ(missing.status, 1);
    EXPECT_EQ(missing.out, "no reply\n");
    // The device's name history holds only its original name, so no SetName reached it.
    EXPECT_EQ(devices->StationNames(0), std::vector<std::string>{"gw-7"});
}

TEST_F(DcpNamespaceTest, WithoutTheCapabilityTheSearchSaysHowToGrantIt) {
    // An ordinary user: no CAP_NET_RAW, so no adapter opens.
    const CommandRun run = NetToolIn(pair->NearNamespace(), "search --seconds 1",
                                     "setpriv --reuid=65534 --regid=65534 --clear-groups ", true);
    EXPECT_EQ(run.status, 1);
    EXPECT_NE(run.out.find("CAP_NET_RAW"), std::string::npos) << run.out;
    // NETTOOL_PATH is a string literal joined at compile time, so the expected setcap line names
    // the tool's own path.
    EXPECT_NE(run.out.find("setcap cap_net_raw,cap_net_admin+ep " NETTOOL_PATH), std::string::npos)
        << run.out;
}

}  // namespace
