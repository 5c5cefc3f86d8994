/*
 * Tests DcpSearch against savefile-backed adapters: each adapter's received frames are read from a
 * pcap file written into a temporary directory, and FixedAdapters supplies the adapter list, eth-a
 * and eth-b. Start opens one capture per usable adapter, sends an Identify on each and reports the
 * capture count and a message id. Wait lets the captures read their files to the end before the
 * table is checked. RecordingEthernet replaces the savefiles where a test needs captures that run
 * until Stop, or a count of opens. The responses come from DcpResponseFrames.h, built block by
 * block so that a single block can be changed or left out.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <atomic>
#include <chrono>
#include <thread>

#include "DcpResponseFrames.h"
#include "netservices/DcpSearch.h"
#include "platform/PcapSavefile.h"
#include "res/NetText.h"
#include "support/FakeNetwork.h"
#include "support/TempDir.h"

namespace {

using namespace dcpframes;
using namespace std::chrono_literals;
using Bytes = std::vector<std::uint8_t>;

// n's high and low bytes become the last two MAC bytes, so DeviceMac(2) is listed as
// 02-42-52-4B-00-02.
std::string DeviceMac(int n) {
    char text[20];
    std::snprintf(text, sizeof text, "02 42 52 4B %02X %02X", n >> 8, n & 0xFF);
    return text;
}

// A complete gateway response from device n, named and addressed after it.
Bytes Gateway(int n, bool tagged = true) {
    // The name ends in n's three decimal digits, padded with zeros, so Gateway(2) is listed as
    // gw-002 and Gateway(100) as gw-100.
    char name[64];
    std::snprintf(name, sizeof name, "02 02 00 08 00 00 67 77 2D %02X %02X %02X", '0' + n / 100,
                  '0' + n / 10 % 10, '0' + n % 10);
    char ip[80];
    // n's two bytes fill the last two address octets, so Gateway(2) is listed at 10.0.0.2.
    std::snprintf(ip, sizeof ip, "01 02 00 0E 00 01 0A 00 %02X %02X FF FF FF 00 0A 00 00 01", n >> 8,
                  n & 0xFF);
    return Response(tagged, {kVendorBlock, name, kDeviceIdBlock, kRoleBlock, ip, kOptionsBlock}, "",
                    DeviceMac(n));
}

std::vector<std::string> Names(const DcpDeviceTable& table) {
    std::vector<std::string> names;
    for (const DcpDevice& d : table.Snapshot()) names.push_back(d.stationName);
    // Sorted, since captures on two adapters can enter rows in either order.
    std::sort(names.begin(), names.end());
    return names;
}

class DcpSearchTest : public ::testing::Test {
protected:
    std::string File(const std::string& name, const std::vector<Bytes>& frames) {
        const std::string path = dir.File(name);
        // Returns the path even if the write failed; that failure is reported through EXPECT_TRUE.
        EXPECT_TRUE(WritePcapFile(path, frames));
        return path;
    }

    TempDir dir;
    PcapSavefileEthernet raw;
    // The adapter MACs end in 0xA1 and 0xB1, so the sent frames and each row's adapterMac can be
    // traced to their adapter.
    FixedAdapters adapters{{EthernetAdapter("eth-a", 0xA1), EthernetAdapter("eth-b", 0xB1)}};
};

TEST_F(DcpSearchTest, SavefilesThroughTheCaptureLoopEnterOnlyCompleteGatewaysOnce) {
    // Same source MAC as kTagged120, but without the role block and with a shorter options block.
    Bytes hundred = Response(
        true, {kVendorBlock, kNameBlock, kDeviceIdBlock, kIpBlock, "02 05 00 08 00 00 01 02 02 01 02 02"});
    Bytes cut =
        Response(true, {kVendorBlock, kNameBlock, kDeviceIdBlock, kRoleBlock, kOptionsBlock, kIpBlock});
    // With no trailer, the last 8 bytes belong to kIpBlock, so cutting them leaves the IP block
    // truncated.
    cut.resize(cut.size() - 8);
    const std::vector<Bytes> first = {
        HexBytes(kTagged120),  // gw-01, entered
        hundred,
        Gateway(2, false),     // untagged, entered
        HexBytes(kTagged120),  // the same MAC again
        Response(true, {kVendorBlock, kNameBlock, kDeviceIdBlock, kRoleBlock, kOptionsBlock, kOptionsBlock},
                 "",
                 DeviceMac(3)),  // no IP block
        Response(true,
                 {kVendorBlock, "02 02 00 02 00 00", kDeviceIdBlock, kRoleBlock, kIpBlock, kOptionsBlock}, "",
                 DeviceMac(4)),  // empty name
        Response(
            true,
            {kVendorBlock, kNameBlock, "02 03 00 06 00 00 00 2A 03 01", kRoleBlock, kIpBlock, kOptionsBlock},
            "", DeviceMac(5)),  // other vendor
        Response(
            true,
            {kVendorBlock, kNameBlock, "02 03 00 06 00 00 0B 1E 03 02", kRoleBlock, kIpBlock, kOptionsBlock},
            "", DeviceMac(6)),  // other device
        cut,
    };
    // eth-b sees gw-01 again, so the same MAC arriving on another adapter must still give one row.
    const std::vector<Bytes> second = {HexBytes(kTagged120), Gateway(7)};
    raw.AddAdapter("eth-a", File("a.pcap", first));
    raw.AddAdapter("eth-b", File("b.pcap", second));

    DcpSearch search(raw, adapters);
    std::atomic<int> found{0};
    // The callback runs once per entered row and is counted in an atomic, since the captures call
    // it.
    const SearchStart started = search.Start([&] { ++found; });
    EXPECT_EQ(started.captures, 2);
    // messageId 0 means no message, because at least one capture opened.
    EXPECT_EQ(started.messageId, 0);
    search.Wait();

    // Of the eleven frames, only gw-01, gw-002 and gw-007 are complete gateways with distinct
    // MACs.
    EXPECT_EQ(Names(search.Table()), (std::vector<std::string>{"gw-002", "gw-007", "gw-01"}));
    EXPECT_EQ(found, 3);
    const auto rows = search.Table().Snapshot();
    const auto gw2 =
        std::find_if(rows.begin(), rows.end(), [](const DcpDevice& d) { return d.stationName == "gw-002"; });
    ASSERT_NE(gw2, rows.end());
    EXPECT_EQ(gw2->MacText(), "02-42-52-4B-00-02");
    EXPECT_EQ(gw2->ip, "10.0.0.2");
    EXPECT_EQ(gw2->mask, "255.255.255.0");
    EXPECT_EQ(gw2->gateway, "10.0.0.1");
    EXPECT_EQ(gw2->adapter, "eth-a");
    // EthernetAdapter("eth-a", 0xA1) gives this MAC; it is taken from the adapter that received
    // the frame.
    EXPECT_EQ(gw2->adapterMac, (MacAddress{0x02, 0, 0, 0, 0, 0xA1}));
}

TEST_F(DcpSearchTest, EachAdapterSendsItsIdentifyWithItsOwnAddress) {
    raw.AddAdapter("eth-a", File("a.pcap", {}));
    raw.AddAdapter("eth-b", File("b.pcap", {}));
    DcpSearch search(raw, adapters);
    search.Start({});
    search.Wait();
    // With empty savefiles nothing is received, so Sent holds only the Identify requests, one per
    // adapter, in adapter order.
    const auto sent = raw.Sent();
    ASSERT_EQ(sent.size(), 2u);
    EXPECT_EQ(sent[0].adapter, "eth-a");
    // The two expected frames differ only in the last byte of the source address, A1 or B1, which
    // is each adapter's own MAC.
    EXPECT_EQ(sent[0].bytes,
              HexBytes("01 0E CF 00 00 00 02 00 00 00 00 A1 81 00 00 00 88 92 FE FE 05 00 01 00 00 01"
                       "01 00 00 04 FF FF 00 00"));
    EXPECT_EQ(sent[1].adapter, "eth-b");
    EXPECT_EQ(sent[1].bytes,
              HexBytes("01 0E CF 00 00 00 02 00 00 00 00 B1 81 00 00 00 88 92 FE FE 05 00 01 00 00 01"
                       "01 00 00 04 FF FF 00 00"));
}

TEST_F(DcpSearchTest, OnlyUsableEthernetAdaptersAreOpened) {
    NetworkAdapter loopback = EthernetAdapter("lo", 0);
    loopback.loopback = true;
    NetworkAdapter down = EthernetAdapter("down0", 0xC1);
    down.up = false;
    NetworkAdapter tunnel = EthernetAdapter("tun0", 0xD1);
    tunnel.ethernet = false;
    // Only eth-b is up, Ethernet and not loopback.
    FixedAdapters mixed({loopback, down, tunnel, EthernetAdapter("eth-b", 0xB1)});
    RecordingEthernet recording;
    DcpSearch search(recording, mixed);
    EXPECT_EQ(search.Start({}).captures, 1);
    // Opens() returning 1 shows the other three adapters are never opened, not merely left without
    // a capture.
    EXPECT_EQ(recording.Opens(), 1);
    // RecordingEthernet captures run until stopped, so the search is stopped explicitly.
    search.Stop();
}

TEST_F(DcpSearchTest, FailedSendStillCaptures) {
    raw.AddAdapter("eth-a", File("a.pcap", {HexBytes(kTagged120)}));
    raw.AddAdapter("eth-b", File("b.pcap", {}));
    // eth-a's Identify send fails, yet its capture still reads the savefile and enters gw-01.
    raw.FailSends("eth-a");
    DcpSearch search(raw, adapters);
    EXPECT_EQ(search.Start({}).captures, 2);
    search.Wait();
    EXPECT_EQ(search.Table().Count(), 1);
}

TEST_F(DcpSearchTest, HundredAndFirstDeviceIsRefused) {
    std::vector<Bytes> many;
    // 101 distinct gateways arrive on one adapter.
    for (int n = 1; n <= 101; ++n) many.push_back(Gateway(n));
    raw.AddAdapter("eth-a", File("a.pcap", many));
    raw.AddAdapter("eth-b", File("b.pcap", {}));
    DcpSearch search(raw, adapters);
    search.Start({});
    search.Wait();
    ASSERT_EQ(search.Table().Count(), DcpDeviceTable::kMaxDevices);
    // At keeps arrival order: the 100th frame, Gateway(100), holds the last slot, and index 100
    // gives nothing.
    EXPECT_EQ(search.Table().At(99)->stationName, "gw-100");
    EXPECT_FALSE(search.Table().At(100));
}

TEST_F(DcpSearchTest, NoOpenableAdapterOrNoAdapterListIsAMessage) {
    DcpSearch unopened(raw, adapters);  // no savefile: neither adapter opens
    const SearchStart none = unopened.Start({});
    EXPECT_EQ(none.captures, 0);
    EXPECT_EQ(none.messageId, NetText::NoCaptureAdapter);
    // One failure entry for each adapter that could not be opened.
    EXPECT_EQ(unopened.Failures().size(), 2u);
    const std::string text = SearchMessageText(none.messageId);
    EXPECT_NE(text.find("CAP_NET_RAW"), std::string::npos) << text;
    EXPECT_NE(text.find("setcap cap_net_raw,cap_net_admin+ep /"), std::string::npos) << text;

    // A failing adapter list gives a different message than adapters that fail to open.
    FixedAdapters failing({});
    failing.fail = true;
    DcpSearch unlisted(raw, failing);
    EXPECT_EQ(unlisted.Start({}).messageId, NetText::AdapterListFailed);
}

TEST_F(DcpSearchTest, StopEndsEveryCaptureAndANewSearchJoinsThePrevious) {
    RecordingEthernet recording;
    DcpSearch search(recording, adapters);
    EXPECT_EQ(search.Start({}).captures, 2);
    const auto waitFor = [&](int running) {
        // Polls up to 500 times at 2 ms intervals, about one second in all.
        for (int i = 0; i < 500 && recording.CapturesRunning() != running; ++i)
            std::this_thread::sleep_for(2ms);
        return recording.CapturesRunning();
    };
    EXPECT_EQ(waitFor(2), 2);
    // A second start ends the first search's captures before its own begin.
    EXPECT_EQ(search.Start({}).captures, 2);
    // Still 2 and not 4, so the first search's captures have ended.
    EXPECT_EQ(waitFor(2), 2);
    const auto before = std::chrono::steady_clock::now();
    search.Stop();
    // Checked right after Stop returns: by then every capture has ended.
    EXPECT_EQ(recording.CapturesRunning(), 0);
    EXPECT_LT(std::chrono::steady_clock::now() - before, 1s);
}

}  // namespace
