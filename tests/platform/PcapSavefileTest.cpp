/*
 * Tests PcapSavefileEthernet, which serves named adapters from pcap files, and checks its links
 * without a live network. Frames written with WritePcapFile come back through ReceiveLoop in
 * order, only those the filter passes, until the file ends or a stop is requested. Sends are
 * recorded until FailSends makes them fail. The last test reads the host's real adapter list.
 */
#include <gtest/gtest.h>

#include <vector>

#include "platform/AdapterList.h"
#include "platform/PcapSavefile.h"
#include "support/HexBytes.h"
#include "support/TempDir.h"

namespace {

using Bytes = std::vector<std::uint8_t>;

// Matches EtherType 0x8892 either at byte 12 of an untagged frame or at byte 16 behind a 4-byte
// VLAN tag. The tagged frame has 81 00 at 12 and 88 92 at 16, so both it and the untagged frame
// pass, while the ARP frame with 08 06 does not.
const char* const kFilter = "ether[12:2] == 0x8892 || ether[16:2] == 0x8892";

// Opens the adapter, sets the filter and collects every frame ReceiveLoop hands over; a failed
// open records a test failure and returns no frames.
std::vector<Bytes> Capture(PcapSavefileEthernet& raw, const std::string& adapter, const std::string& filter,
                           std::stop_token stop = {}) {
    std::vector<Bytes> frames;
    RawOpenResult opened = raw.Open(adapter);
    EXPECT_TRUE(opened.link);
    if (!opened.link) return frames;
    EXPECT_TRUE(opened.link->SetFilter(filter));
    opened.link->ReceiveLoop(
        stop, [&](std::span<const std::uint8_t> f) { frames.emplace_back(f.begin(), f.end()); });
    return frames;
}

TEST(PcapSavefile, CaptureLoopHandsOverFilteredFramesUntilTheFileEnds) {
    TempDir dir;
    const Bytes tagged = HexBytes("01 0E CF 00 00 00 02 00 00 00 00 01 81 00 00 00 88 92 FE FE 05 00");
    const Bytes untagged = HexBytes("02 00 00 00 00 01 02 00 00 00 00 0A 88 92 FE FF 05 01");
    const Bytes arp = HexBytes("FF FF FF FF FF FF 02 00 00 00 00 0A 08 06 00 01 08 00 06 04 00 01");
    const std::string file = dir.File("a.pcap");
    ASSERT_TRUE(WritePcapFile(file, {tagged, arp, untagged}));
    PcapSavefileEthernet raw;
    raw.AddAdapter("eth-a", file);
    EXPECT_EQ(Capture(raw, "eth-a", kFilter), (std::vector<Bytes>{tagged, untagged}));
    // A second Open of the same adapter reads the file from its start, so the arp filter finds the
    // ARP frame.
    EXPECT_EQ(Capture(raw, "eth-a", "arp"), (std::vector<Bytes>{arp}));

    std::stop_source stopped;
    stopped.request_stop();
    // A stop requested before the loop starts yields no frames.
    EXPECT_TRUE(Capture(raw, "eth-a", kFilter, stopped.get_token()).empty());
}

TEST(PcapSavefile, UnknownAdapterBadFilterAndSends) {
    TempDir dir;
    const std::string file = dir.File("empty.pcap");
    ASSERT_TRUE(WritePcapFile(file, {}));
    PcapSavefileEthernet raw;
    raw.AddAdapter("eth-a", file);
    EXPECT_EQ(raw.Open("eth-b").error, RawOpenError::NoSuchAdapter);

    RawOpenResult opened = raw.Open("eth-a");
    ASSERT_TRUE(opened.link);
    // The expression is cut off, so SetFilter must fail and leave an error text.
    EXPECT_FALSE(opened.link->SetFilter("ether[12:2] =="));
    EXPECT_FALSE(opened.link->LastError().empty());
    const Bytes frame = HexBytes("01 02 03");
    EXPECT_TRUE(opened.link->Send(frame));
    raw.FailSends("eth-a");
    EXPECT_FALSE(opened.link->Send(frame));
    // Only the send made before FailSends is recorded.
    EXPECT_EQ(raw.Sent(), (std::vector<PcapSavefileEthernet::SentFrame>{{"eth-a", frame}}));
}

TEST(AdapterList, LoopbackIsListedButNotUsableForDcp) {
    SystemAdapterList list;
    const auto adapters = list.List();
    ASSERT_TRUE(adapters);
    const auto lo =
        std::find_if(adapters->begin(), adapters->end(), [](const NetworkAdapter& a) { return a.loopback; });
    ASSERT_NE(lo, adapters->end());
    EXPECT_TRUE(lo->up);
    EXPECT_FALSE(lo->UsableForDcp());
    EXPECT_EQ(lo->ipv4, (Ipv4Bytes{127, 0, 0, 1}));
}

}  // namespace
