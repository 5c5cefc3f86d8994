// The request frames, written to a pcap file, as Wireshark's PROFINET dissector reads them.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "DcpResponseFrames.h"
#include "netservices/DcpFrames.h"
#include "platform/PcapSavefile.h"
#include "support/CommandRun.h"
#include "support/FrameMacs.h"
#include "support/TempDir.h"

namespace {

// Discards the error stream, so only tshark's standard output is compared.
std::string Output(const std::string& command) {
    return RunCommand(command + " 2>/dev/null").out;
}

// Splits on newlines with no empty last element: "a\nb\n" gives {"a", "b"}, and text without a
// final newline keeps its last piece.
std::vector<std::string> Lines(const std::string& text) {
    std::vector<std::string> lines;
    std::size_t start = 0;
    while (start < text.size()) {
        const std::size_t end = text.find('\n', start);
        lines.push_back(text.substr(start, end - start));
        if (end == std::string::npos) break;
        start = end + 1;
    }
    return lines;
}

TEST(DcpTshark, FramesDecodeWithoutMalformedOrWarningItems) {
    // Without tshark on the PATH, the test is skipped rather than failed.
    if (std::system("tshark -v >/dev/null 2>&1") != 0)
        GTEST_SKIP() << "tshark is not installed (scripts/deps.sh)";
    TempDir dir;
    const std::string file = dir.File("dcp.pcap");
    const std::vector<ByteVector> frames = {
        BuildDcpIdentifyAllRequest(DCP_MULTICAST_MAC, kLocal),
        BuildDcpIdentifyAllRequest(kDevice, kLocal),
        BuildDcpGetRequest(kDevice, kLocal),
        BuildDcpSetIpRequest(kDevice, kLocal, {192, 168, 0, 20}, {255, 255, 255, 0}, {192, 168, 0, 1}),
        *BuildDcpSetNameRequest(kDevice, kLocal, ""),
        *BuildDcpSetNameRequest(kDevice, kLocal, "plant-1"),
        *BuildDcpSetNameRequest(kDevice, kLocal, "gateway-line-a-00001"),
        HexBytes(dcpframes::kTagged120),  // the hand-written response of the parser tests
    };
    ASSERT_TRUE(WritePcapFile(file, frames));

    // The display filter selects frames with malformed or warning-level expert items, so empty
    // output means tshark found none.
    EXPECT_EQ(Output("tshark -r " + file + " -Y '_ws.malformed || _ws.expert.severity >= warning'"), "");

    const std::string fields = Output(
        "tshark -r " + file +
        " -T fields -E separator=\";\" -e pn_dcp.service_id -e pn_dcp.service_type -e pn_dcp.data_length"
        " -e pn_dcp.block_length -e pn_dcp.suboption_device_nameofstation -e pn_dcp.suboption_ip_ip"
        " -e pn_dcp.suboption_vendor_id -e pn_dcp.suboption_device_id");
    // One line per frame, in the order the frames were written; repeated fields are comma-joined.
    // The name block's length is the name's length plus 2 (7 gives 9, 20 gives 22). The data
    // length is the name's length plus 12, with one pad byte after the odd 7-character name: 20,
    // not 19.
    EXPECT_EQ(Lines(fields), (std::vector<std::string>{
                                 "5;0;4;0;;;;",
                                 "5;0;4;0;;;;",
                                 "3;0;4;;;;;",
                                 "4;0;18;14;;192.168.0.20;;",
                                 "4;0;12;2,2;;;;",
                                 "4;0;20;9,2;plant-1;;;",
                                 "4;0;32;22,2;gateway-line-a-00001;;;",
                                 "5;1;82;14,7,6,4,14,12;gw-01;192.168.0.20;0x0b1e;0x0301",
                             }));
}

}  // namespace
