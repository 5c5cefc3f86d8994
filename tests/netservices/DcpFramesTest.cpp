/*
 * Compares the DCP requests the builders produce byte for byte with golden frames: Identify to the
 * multicast address or one device, Get, Set IP and Set name. Each frame has 30 bytes of header,
 * VLAN tag included, before its blocks. The name Set pads an odd-length name to an even size and
 * is refused past kMaxDcpStationName.
 */
#include <gtest/gtest.h>

#include <string>

#include "netservices/DcpFrames.h"
#include "support/FrameMacs.h"
#include "support/HexBytes.h"

namespace {

struct GoldenFrame {
    const char* name;
    ByteVector built;
    const char* bytes;
};

TEST(DcpFrames, RequestsAreByteExact) {
    // The multicast and unicast Identify differ only in their destination MAC.
    const GoldenFrame cases[] = {
        {"identify multicast", BuildDcpIdentifyAllRequest(DCP_MULTICAST_MAC, kLocal),
         "01 0E CF 00 00 00 | 02 00 00 00 00 01 | 81 00 00 00 | 88 92 | FE FE 05 00 | 01 00 00 01 | 01 00 | "
         "00 04 |"
         "FF FF 00 00"},
        {"identify unicast", BuildDcpIdentifyAllRequest(kDevice, kLocal),
         "02 00 00 00 00 0A | 02 00 00 00 00 01 | 81 00 00 00 | 88 92 | FE FE 05 00 | 01 00 00 01 | 01 00 | "
         "00 04 |"
         "FF FF 00 00"},
        {"get", BuildDcpGetRequest(kDevice, kLocal),
         "02 00 00 00 00 0A | 02 00 00 00 00 01 | 81 00 00 00 | 88 92 | FE FD 03 00 | 01 00 00 01 | 00 00 | "
         "00 04 |"
         "01 02 03 3D"},
        {"set ip",
         BuildDcpSetIpRequest(kDevice, kLocal, {192, 168, 0, 20}, {255, 255, 255, 0}, {192, 168, 0, 1}),
         "02 00 00 00 00 0A | 02 00 00 00 00 01 | 81 00 00 00 | 88 92 | FE FD 04 00 | 01 00 00 01 | 00 00 | "
         "00 12 |"
         "01 02 00 0E | 00 01 | C0 A8 00 14 | FF FF FF 00 | C0 A8 00 01"},
        {"set name n=0", *BuildDcpSetNameRequest(kDevice, kLocal, ""),
         "02 00 00 00 00 0A | 02 00 00 00 00 01 | 81 00 00 00 | 88 92 | FE FD 04 00 | 01 00 00 01 | 00 00 | "
         "00 0C |"
         "02 02 00 02 00 01 | 05 02 00 02 00 00"},
        // Odd length: one padding byte after the name, DCPDataLength n + 13.
        {"set name n=7", *BuildDcpSetNameRequest(kDevice, kLocal, "plant-1"),
         "02 00 00 00 00 0A | 02 00 00 00 00 01 | 81 00 00 00 | 88 92 | FE FD 04 00 | 01 00 00 01 | 00 00 | "
         "00 14 |"
         "02 02 00 09 00 01 | 70 6C 61 6E 74 2D 31 | 00 | 05 02 00 02 00 00"},
        {"set name n=20", *BuildDcpSetNameRequest(kDevice, kLocal, "gateway-line-a-00001"),
         "02 00 00 00 00 0A | 02 00 00 00 00 01 | 81 00 00 00 | 88 92 | FE FD 04 00 | 01 00 00 01 | 00 00 | "
         "00 20 |"
         "02 02 00 16 00 01 | 67 61 74 65 77 61 79 2D 6C 69 6E 65 2D 61 2D 30 30 30 30 31 | 05 02 00 02 00 "
         "00"},
    };
    // Comparing hex texts prints both frames readably when they differ.
    for (const GoldenFrame& c : cases) EXPECT_EQ(ToHexText(c.built), ToHexText(HexBytes(c.bytes))) << c.name;
}

TEST(DcpFrames, SetNameSizesAndEndTransactionOffset) {
    const auto seven = BuildDcpSetNameRequest(kDevice, kLocal, "plant-1");
    ASSERT_TRUE(seven);
    // 30 header bytes plus 7 + 13 data bytes give 50.
    ASSERT_EQ(seven->size(), 50u);
    EXPECT_EQ((*seven)[43], 0x00);  // the padding byte
    EXPECT_EQ((*seven)[44], 0x05);  // End Transaction starts on an even offset
    // An even 8-character name needs no padding and also gives 50 bytes.
    EXPECT_EQ(BuildDcpSetNameRequest(kDevice, kLocal, "gw-0001x")->size(), 50u);
    EXPECT_EQ(BuildDcpSetNameRequest(kDevice, kLocal, std::string(kMaxDcpStationName, 'a'))->size(), 282u);
    // One character past the maximum yields no frame.
    EXPECT_FALSE(BuildDcpSetNameRequest(kDevice, kLocal, std::string(kMaxDcpStationName + 1, 'a')));
}

}  // namespace
