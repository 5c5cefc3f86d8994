#include <gtest/gtest.h>

#include <chrono>

#include "netservices/DeviceSearch.h"
#include "sim/GatewaySim.h"
#include "support/SearchReplies.h"
#include "support/UdpResponder.h"

namespace {

using namespace std::chrono_literals;

// The decoded reply, the mode and the row number go in; the expected row lists the number, model,
// IP, MAC, firmware and state texts.
struct EnterCase {
    const char* name;
    std::vector<std::uint8_t> reply;
    SearchMode mode;
    int number;
    FoundDevice expected;
};

// Broadcast mode writes the MAC in upper case, direct mode in lower case. Numbers below 10 get a
// leading blank. An unknown type is named "Other equipment". Firmware is major.minor in decimal,
// so 00 0A 01 03 reads 10.259. A state of 00 00 00 01 allows remote configuration; 00 00 00 02 and
// 01 00 00 01 disable it.
TEST(FoundDevice, EnteredFromTheReplyByTheRulesOfEachMode) {
    const EnterCase cases[] = {
        {"three-subnet model, broadcast: upper-case MAC",
         ThreeSubnetReply(),
         SearchMode::Broadcast,
         1,
         {" 1", "QR850-XT-3SP", "192.168.0.20", "02-42-52-4B-0A-BC", "2.0", "Allow Remote Configuration"}},
        {"two-subnet model is named too; state 00 00 00 02",
         TwoSubnetReply(),
         SearchMode::Broadcast,
         2,
         {" 2", "QR850-XT-SP", "192.168.0.21", "02-42-52-4B-0A-BD", "1.12", "Disable Remote Configuration"}},
        {"direct: lower-case MAC",
         ThreeSubnetReply(),
         SearchMode::Direct,
         1,
         {" 1", "QR850-XT-3SP", "192.168.0.20", "02-42-52-4b-0a-bc", "2.0", "Allow Remote Configuration"}},
        {"another device; a two-digit number has no blank",
         SearchReply("00 00 42 68", "00 0A 01 03", "00 1B 2C 3D 4E 5F", "0A 00 00 FF", "01 00 00 01"),
         SearchMode::Broadcast,
         12,
         {"12", "Other equipment", "10.0.0.255", "00-1B-2C-3D-4E-5F", "10.259",
          "Disable Remote Configuration"}},
    };
    for (const EnterCase& c : cases) {
        SCOPED_TRACE(c.name);
        // Guards the reply helpers, since Decode accepts nothing but 68 bytes.
        ASSERT_EQ(c.reply.size(), 68u);
        const auto reply = DeviceInfoReply::Decode(c.reply);
        ASSERT_TRUE(reply);
        EXPECT_EQ(EnterFoundDevice(*reply, c.mode, c.number), c.expected);
    }
}

// The search's broadcast goes to a responder on 127.0.0.1 here; the real broadcast runs
// in a namespace of its own (DeviceSearchNamespaceTest).
NetTiming LoopbackTiming(std::uint16_t port) {
    // The short receive wait and query timeout keep each tick and each direct query brief.
    NetTiming timing;
    timing.broadcastAddress = {127, 0, 0, 1};
    timing.devicePort = port;
    timing.localPort = 0;  // parallel tests would fight over one fixed port
    timing.broadcastReceiveTimeout = 30ms;
    timing.queryTimeout = 200ms;
    return timing;
}

// Both replies answer one broadcast, so the first tick ends the search with Found. Rows are
// numbered in the order the replies arrive, m_nSearchTicks is left at 5, and later ticks are Idle.
TEST(DeviceSearch, TwoGatewaysAnsweringTheFirstBroadcastEndTheSearch) {
    UdpResponder gateways({ThreeSubnetReply(), TwoSubnetReply()});
    ASSERT_NE(gateways.Port(), 0);
    DeviceState device;
    DeviceSearch search(device, LoopbackTiming(gateways.Port()));
    EXPECT_EQ(search.Mode(), SearchMode::Broadcast);
    search.Start();
    EXPECT_TRUE(search.Searching());
    EXPECT_EQ(search.OnTick(), DeviceSearch::Tick::Found);
    ASSERT_EQ(search.Found().size(), 2u);
    EXPECT_EQ(search.Found()[0].serialNumber, " 1");
    EXPECT_EQ(search.Found()[0].model, "QR850-XT-3SP");
    EXPECT_EQ(search.Found()[1].serialNumber, " 2");
    EXPECT_EQ(search.Found()[1].model, "QR850-XT-SP");
    EXPECT_EQ(search.m_nSearchTicks, 5);
    EXPECT_FALSE(search.Searching());
    EXPECT_EQ(search.OnTick(), DeviceSearch::Tick::Idle);
    // The query went out once, as the 8-byte request.
    ASSERT_EQ(gateways.Received().size(), 1u);
    EXPECT_EQ(ToHexText(gateways.Received()[0]), "00 00 00 03 00 00 00 00");
}

// The short, long, wrong-echo and 16-byte datagrams arrive before the valid one and are dropped.
// The valid reply still becomes row " 1", so rejected datagrams use up no number.
TEST(DeviceSearch, OnlyExact68ByteRepliesAreEntered) {
    auto shorter = ThreeSubnetReply();
    shorter.pop_back();
    auto longer = ThreeSubnetReply();
    longer.push_back(0);
    auto wrongEcho = ThreeSubnetReply();
    wrongEcho[3] = 0x04;
    const std::vector<std::uint8_t> sixteen(HexBytes("00 00 00 03 00 00 00 08 00 00 46 51 00 00 00 00"));
    // The valid reply comes last: the datagrams before it leave nothing behind.
    UdpResponder gateways({shorter, longer, wrongEcho, sixteen, TwoSubnetReply()});
    DeviceState device;
    DeviceSearch search(device, LoopbackTiming(gateways.Port()));
    search.Start();
    EXPECT_EQ(search.OnTick(), DeviceSearch::Tick::Found);
    ASSERT_EQ(search.Found().size(), 1u);
    EXPECT_EQ(search.Found()[0].serialNumber, " 1");
    EXPECT_EQ(search.Found()[0].ip, "192.168.0.21");
}

// The responder sends only a short reply. Five ticks report Searching and each sends one
// broadcast; the sixth sends none and reports Completed.
TEST(DeviceSearch, WithoutAnswerTheSixthTickCompletes) {
    auto shorter = ThreeSubnetReply();
    shorter.pop_back();
    UdpResponder nobody({shorter});  // answers, but with nothing that counts
    DeviceState device;
    DeviceSearch search(device, LoopbackTiming(nobody.Port()));
    search.Start();
    for (int tick = 1; tick <= 5; ++tick) EXPECT_EQ(search.OnTick(), DeviceSearch::Tick::Searching) << tick;
    EXPECT_EQ(search.OnTick(), DeviceSearch::Tick::Completed);
    EXPECT_TRUE(search.Found().empty());
    EXPECT_EQ(nobody.Received().size(), 5u);  // one broadcast per tick but the last
    EXPECT_EQ(search.OnTick(), DeviceSearch::Tick::Idle);
}

// Refresh clears the rows, the tick count and the selected row and starts the search again.
TEST(DeviceSearch, RefreshForgetsTheDevicesAndSearchesAgain) {
    UdpResponder gateways({ThreeSubnetReply()});
    DeviceState device;
    DeviceSearch search(device, LoopbackTiming(gateways.Port()));
    search.Start();
    ASSERT_EQ(search.OnTick(), DeviceSearch::Tick::Found);
    ASSERT_TRUE(search.OnClick(0));
    search.Refresh();
    EXPECT_TRUE(search.Found().empty());
    EXPECT_EQ(search.m_nSearchTicks, 0);
    EXPECT_EQ(search.m_nSelectedRow, -1);
    EXPECT_TRUE(search.Searching());
    EXPECT_EQ(search.OnTick(), DeviceSearch::Tick::Found);
    ASSERT_EQ(search.Found().size(), 1u);
    EXPECT_EQ(search.Found()[0].serialNumber, " 1");  // numbers count from 1 in each search
}

// The constructor sets FirmwareText to "1.0". Rows -1 and 2 lie outside the two found rows and
// change nothing. A valid click sets the IP, the firmware text and both numbers, so "1.12" gives
// minor 12, not 1.
TEST(DeviceSearch, AClickMakesTheRowTheTargetWithItsFirmware) {
    UdpResponder gateways({ThreeSubnetReply(), TwoSubnetReply()});
    DeviceState device;
    device.DeviceIpAddress = "10.0.0.9";
    DeviceSearch search(device, LoopbackTiming(gateways.Port()));
    EXPECT_EQ(device.FirmwareText, "1.0");
    search.Start();
    ASSERT_EQ(search.OnTick(), DeviceSearch::Tick::Found);

    for (int row : {-1, 2}) {
        EXPECT_FALSE(search.OnClick(row)) << row;
        EXPECT_EQ(device.DeviceIpAddress, "10.0.0.9");
        EXPECT_EQ(search.m_nSelectedRow, -1);
    }
    ASSERT_TRUE(search.OnClick(1));
    EXPECT_EQ(search.m_nSelectedRow, 1);
    EXPECT_EQ(device.DeviceIpAddress, "192.168.0.21");
    EXPECT_EQ(device.FirmwareText, "1.12");
    // Both numbers of the text, the two-digit minor whole.
    EXPECT_EQ(device.FirmwareMajor, 1);
    EXPECT_EQ(device.FirmwareMinor, 12);
    ASSERT_TRUE(search.OnClick(0));
    EXPECT_EQ(device.DeviceIpAddress, "192.168.0.20");
    EXPECT_EQ(device.FirmwareText, "2.0");
    EXPECT_EQ(device.FirmwareMajor, 2);
    EXPECT_EQ(device.FirmwareMinor, 0);
}

// With DirectQueryMode, Start queries DeviceIpAddress once and fills the list at once, so no
// search keeps running and ticks are Idle. The MAC comes out in lower case.
TEST(DeviceSearch, DirectModeAsksTheOneGatewayAtOnce) {
    sim::GatewaySim gateway;
    ASSERT_TRUE(gateway.Start());
    sim::Identity identity;
    identity.deviceType = sim::kTypeTwoSubnets;
    identity.firmwareMajor = 1;
    identity.firmwareMinor = 5;
    identity.mac = {0x02, 0x42, 0xAC, 0x11, 0x00, 0x0F};
    identity.remoteConfigAllowed = false;
    gateway.SetIdentity(identity);

    DeviceState device;
    device.DirectQueryMode = true;
    device.DeviceIpAddress = "127.0.0.1";
    DeviceSearch search(device, LoopbackTiming(gateway.Port()));
    EXPECT_EQ(search.Mode(), SearchMode::Direct);
    search.Start();
    EXPECT_FALSE(search.Searching());
    ASSERT_EQ(search.Found().size(), 1u);
    EXPECT_EQ(search.Found()[0], (FoundDevice{" 1", "QR850-XT-SP", "127.0.0.1", "02-42-ac-11-00-0f", "1.5",
                                              "Disable Remote Configuration"}));
    EXPECT_EQ(gateway.Received().size(), 1u);  // one query, no tries after it
    EXPECT_EQ(search.OnTick(), DeviceSearch::Tick::Idle);
    search.Refresh();  // the list is only filled again
    EXPECT_EQ(search.Found().size(), 1u);
}

// A short reply counts as no answer: after the single query the list stays empty.
TEST(DeviceSearch, DirectModeWithoutAnswerFindsNothing) {
    auto shorter = ThreeSubnetReply();
    shorter.pop_back();
    UdpResponder wrong({shorter});
    DeviceState device;
    device.DirectQueryMode = true;
    device.DeviceIpAddress = "127.0.0.1";
    DeviceSearch search(device, LoopbackTiming(wrong.Port()));
    search.Start();
    EXPECT_TRUE(search.Found().empty());
    EXPECT_EQ(wrong.Received().size(), 1u);
}

}  // namespace
