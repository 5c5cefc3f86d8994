/*
 * Tests DeviceQuery against a GatewaySim that replies with a set identity and can spoil numbered
 * replies with faults. ShortTiming aims each query at the simulator with a 100 ms timeout and a 1
 * ms pause. QueryDeviceInfo stores the firmware in the DeviceState. Depending on the device type
 * and the PLC flag, it either updates the project's GatewayModel and PortLayout or, in verify
 * mode, only flags a mismatch. Further tests cover retries within a pass, replies from another
 * host, binding the local port, refused addresses and the three-try information query.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <atomic>
#include <chrono>
#include <thread>

#include "netservices/DeviceQuery.h"
#include "platform/UdpSocket.h"
#include "sim/GatewaySim.h"

namespace {

using namespace std::chrono_literals;

// The short timeout and pause let a five-try pass finish quickly.
NetTiming ShortTiming(std::uint16_t devicePort) {
    NetTiming timing;
    timing.devicePort = devicePort;
    timing.localPort = 0;  // parallel tests would fight over one fixed port
    timing.queryTimeout = 100ms;
    timing.queryPause = 1ms;
    return timing;
}

class DeviceQueryTest : public ::testing::Test {
protected:
    void SetUp() override { ASSERT_TRUE(sim.Start()); }

    // Built after SetUp has started the simulator, so its port is known.
    DeviceQuery Query() const { return DeviceQuery(ShortTiming(sim.Port())); }
    // Sets what the simulator reports in its following replies; plc defaults to no connection.
    void Identity(std::uint32_t type, std::uint16_t major, std::uint16_t minor, std::uint8_t plc = 0) {
        sim::Identity id;
        id.deviceType = type;
        id.firmwareMajor = major;
        id.firmwareMinor = minor;
        id.plcConnected = plc;
        sim.SetIdentity(id);
    }

    sim::GatewaySim sim;
    ProjectState project;
    // A loopback address, so queries reach the simulator.
    DeviceState device = [] {
        DeviceState d;
        d.DeviceIpAddress = "127.0.0.1";
        return d;
    }();
};

// One row: the simulator's identity, the verify flag and the model before the query, then the
// expected return value, model, port layout and mismatch flag.
struct AdoptCase {
    const char* name;
    std::uint32_t type;
    std::uint16_t major, minor;
    std::uint8_t plc;
    bool verify;
    std::int32_t modelBefore;
    // expected
    int result;
    std::int32_t model;
    std::int32_t layout;
    bool mismatch;
};

// The layout starts at 7 in each case, so any change shows. A two-subnet device sets model 1 with
// layout 2 on firmware 2.0, or layout 1 on 1.5. A three-subnet device sets model 0 and leaves the
// layout, and type 17000 changes nothing. A PLC connection makes the result 1. In verify mode the
// model and layout stay. A known type that disagrees with the model sets the mismatch, for example
// a three-subnet device against model 1; type 17000 passes.
TEST_F(DeviceQueryTest, ReplyAdoptsOrVerifiesTheModel) {
    const AdoptCase cases[] = {
        {"two-subnet, firmware 2.0", DEVTYPE_TWO_SUBNET, 2, 0, 0, false, 0, 0, 1, 2, false},
        {"two-subnet, firmware 1.5", DEVTYPE_TWO_SUBNET, 1, 5, 0, false, 0, 0, 1, 1, false},
        {"three-subnet", DEVTYPE_THREE_SUBNET, 1, 4, 0, false, 1, 0, 0, 7, false},
        {"other device adopts nothing", 17000, 3, 1, 0, false, 1, 0, 1, 7, false},
        {"PLC connected", DEVTYPE_THREE_SUBNET, 1, 4, 1, false, 0, 1, 0, 7, false},
        {"verify: other model", DEVTYPE_TWO_SUBNET, 2, 0, 0, true, 0, 0, 0, 7, true},
        {"verify: same model", DEVTYPE_THREE_SUBNET, 2, 0, 0, true, 0, 0, 0, 7, false},
        {"verify: three-subnet device, two-subnet project", DEVTYPE_THREE_SUBNET, 2, 0, 0, true, 1, 0, 1, 7,
         true},
        {"verify: other device passes", 17000, 2, 0, 0, true, 0, 0, 0, 7, false},
    };
    for (const AdoptCase& c : cases) {
        SCOPED_TRACE(c.name);
        Identity(c.type, c.major, c.minor, c.plc);
        project.GatewayModel = c.modelBefore;
        project.PortLayout = 7;
        device.VerifyDeviceType = c.verify;
        // Reset for each case, because QueryDeviceInfo sets the flag but never clears it.
        device.DeviceTypeMismatch = false;
        EXPECT_EQ(Query().QueryDeviceInfo(project, device), c.result);
        EXPECT_EQ(device.FirmwareMajor, c.major);
        EXPECT_EQ(device.FirmwareMinor, c.minor);
        EXPECT_EQ(project.GatewayModel, c.model);
        EXPECT_EQ(project.PortLayout, c.layout);
        EXPECT_EQ(device.DeviceTypeMismatch, c.mismatch);
    }
}

TEST_F(DeviceQueryTest, MismatchIsClearedOnlyByTheCaller) {
    Identity(DEVTYPE_THREE_SUBNET, 2, 0);
    device.VerifyDeviceType = true;
    device.DeviceTypeMismatch = true;
    Query().QueryDeviceInfo(project, device);
    EXPECT_TRUE(device.DeviceTypeMismatch);
}

// Each fault spoils all five tries of one pass. QueryDeviceInfo then returns 0, zeroes the
// firmware and leaves the model, although the identity, with its PLC flag, would have given 1.
// Fault numbers count requests across the whole test, so the running offset makes the second pass
// use 6 to 10.
TEST_F(DeviceQueryTest, SpoiledRepliesAreNoReply) {
    const sim::Fault faults[] = {sim::Fault::ShortByOne, sim::Fault::WrongSize, sim::Fault::WrongEcho,
                                 sim::Fault::Drop};
    int replies = 0;
    for (sim::Fault fault : faults) {
        SCOPED_TRACE(static_cast<int>(fault));
        // All five tries of the pass get the spoiled reply.
        for (int i = 1; i <= 5; ++i) sim.AddFault(replies + i, fault);
        const std::size_t before = sim.Received().size();
        project.GatewayModel = 0;
        // A nonzero start value shows that a failed pass zeroes the firmware.
        device.FirmwareMajor = 9;
        Identity(DEVTYPE_TWO_SUBNET, 2, 0, 1);
        EXPECT_EQ(Query().QueryDeviceInfo(project, device), 0);
        EXPECT_EQ(device.FirmwareMajor, 0);
        EXPECT_EQ(device.FirmwareMinor, 0);
        EXPECT_EQ(project.GatewayModel, 0);
        EXPECT_EQ(sim.Received().size() - before, 5u);
        replies += 5;
    }
}

// Four short replies are followed by a good one. The fifth try of the same pass answers: result 0,
// firmware 1.3, exactly five requests.
TEST_F(DeviceQueryTest, LaterTryOfThePassCanAnswer) {
    for (int i = 1; i <= 4; ++i) sim.AddFault(i, sim::Fault::ShortByOne);
    Identity(DEVTYPE_THREE_SUBNET, 1, 3);
    EXPECT_EQ(Query().QueryFirmware(device), 0);
    EXPECT_EQ(device.FirmwareMajor, 1);
    EXPECT_EQ(device.FirmwareMinor, 3);
    EXPECT_EQ(sim.Received().size(), 5u);
}

// A second socket floods the query's local port with a fake reply. The simulator's first answer is
// delayed 30 ms, so fakes arrive first. The firmware must still come out 1.4, from the queried
// device.
TEST_F(DeviceQueryTest, ReplyFromAnotherSourceIsIgnored) {
    // A host that is not the queried device floods the query port with a valid-looking reply.
    auto probe = UdpSocket::Open();
    // Binding to port 0 and closing again yields a free port number for the query to use as its
    // local port.
    ASSERT_TRUE(probe && probe->Bind(Ipv4Endpoint::Any(0)));
    const std::uint16_t queryPort = probe->LocalEndpoint()->port;
    probe->Close();

    auto impostor = UdpSocket::Open();
    ASSERT_TRUE(impostor && impostor->Bind(Ipv4Endpoint::Loopback(0)));
    std::atomic<bool> stop{false};
    std::thread flood([&] {
        ByteVector fake(68, 0);
        fake[3] = 3;
        fake[10] = 0x42;  // type 17000 would adopt nothing; firmware 9.9 shows it was taken
        fake[11] = 0x68;
        fake[25] = 9;
        fake[27] = 9;
        while (!stop) {
            impostor->SendTo(fake, Ipv4Endpoint::Loopback(queryPort));
            std::this_thread::sleep_for(2ms);
        }
    });
    sim.AddFault(1, sim::Fault::Delay, 30ms);
    Identity(DEVTYPE_THREE_SUBNET, 1, 4);
    NetTiming timing = ShortTiming(sim.Port());
    timing.localPort = queryPort;
    DeviceQuery(timing).QueryFirmware(device);
    // Stopped and joined before the checks, so the thread no longer uses the locals it captured.
    stop = true;
    flood.join();
    EXPECT_EQ(device.FirmwareMajor, 1);
    EXPECT_EQ(device.FirmwareMinor, 4);
}

// With the local port held by another socket, the query still gets an answer, and its request
// arrives from a different port.
TEST_F(DeviceQueryTest, TakenLocalPortFallsBackToAnyPort) {
    auto holder = UdpSocket::Open();
    ASSERT_TRUE(holder && holder->Bind(Ipv4Endpoint::Any(0)));
    NetTiming timing = ShortTiming(sim.Port());
    timing.localPort = holder->LocalEndpoint()->port;
    Identity(DEVTYPE_THREE_SUBNET, 1, 1);
    EXPECT_TRUE(DeviceQuery(timing).Ask("127.0.0.1", 1));
    const auto in = sim.Datagrams();
    ASSERT_FALSE(in.empty());
    EXPECT_NE(in.front().peer.port, timing.localPort);
}

TEST_F(DeviceQueryTest, QueryComesFromTheLocalQueryPort) {
    // A port found free is freed again for the query to bind; another process can take it
    // in between, so a failed bind tries another port.
    NetTiming timing = ShortTiming(sim.Port());
    bool asked = false;
    for (int attempt = 0; attempt < 5 && !asked; ++attempt) {
        auto free = UdpSocket::Open();
        ASSERT_TRUE(free && free->Bind(Ipv4Endpoint::Any(0)));
        timing.localPort = free->LocalEndpoint()->port;
        free->Close();
        asked = DeviceQuery(timing).Ask("127.0.0.1", 1).has_value();
    }
    ASSERT_TRUE(asked);
    const auto datagrams = sim.Datagrams();
    // Searches from the end for the last datagram the simulator received, which is the request of
    // the attempt that succeeded.
    const auto request = std::find_if(datagrams.rbegin(), datagrams.rend(), [](const sim::Datagram& d) {
        return d.direction == sim::Datagram::Direction::In;
    });
    ASSERT_NE(request, datagrams.rend());
    EXPECT_EQ(request->peer.port, timing.localPort);
    EXPECT_EQ(sim::ToHex(request->bytes), "00 00 00 03 00 00 00 00");
}

// An empty text, a name, the broadcast address and an octet above 255 are all refused before
// sending. Each gives result 0 and zeroed firmware, and the simulator receives nothing.
TEST_F(DeviceQueryTest, NothingIsSentToAnUnparsableAddress) {
    for (const char* address : {"", "gateway", "255.255.255.255", "192.168.0.300"}) {
        device.DeviceIpAddress = address;
        device.FirmwareMajor = 4;
        EXPECT_EQ(Query().QueryDeviceInfo(project, device), 0) << address;
        EXPECT_EQ(device.FirmwareMajor, 0) << address;
    }
    EXPECT_TRUE(sim.Received().empty());
}

// Two drops, then the third try answers. With requests 4 to 6 dropped, the second call gives up
// after its three tries. The call takes only the address, so it has no DeviceState to change.
TEST_F(DeviceQueryTest, InformationQueryMakesThreeTriesAndTouchesNoState) {
    for (int i = 1; i <= 2; ++i) sim.AddFault(i, sim::Fault::Drop);
    Identity(DEVTYPE_TWO_SUBNET, 2, 1);
    const auto reply = Query().QueryForInformation("127.0.0.1");
    ASSERT_TRUE(reply);
    EXPECT_EQ(reply->firmwareMajor, 2);
    EXPECT_EQ(reply->firmwareMinor, 1);
    EXPECT_EQ(sim.Received().size(), 3u);

    for (int i = 4; i <= 6; ++i) sim.AddFault(i, sim::Fault::Drop);
    EXPECT_FALSE(Query().QueryForInformation("127.0.0.1"));
    EXPECT_EQ(sim.Received().size(), 6u);
}

}  // namespace
