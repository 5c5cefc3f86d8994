/*
 * Checks the device query request and the decoding of the 68-byte device information reply. kReply
 * is written as groups of fields split by '|' and parsed by HexBytes. Decode accepts exactly 68
 * bytes whose first four bytes echo the query's command. It sets the remote-configuration flag for
 * one exact value only.
 */
#include <gtest/gtest.h>

#include "netservices/DeviceInfoReply.h"
#include "support/HexBytes.h"

namespace {

// Type 18101, firmware 2.0, MAC 02-42-52-4B-00-01, PLC connected, 192.168.0.20, remote configuration allowed.
const char* const kReply =
    "00 00 00 03 00 00 00 3C | 00 00 46 B5 | 00 00 00 00 00 00 00 00 00 00 00 00 | 00 02 00 00 |"
    "02 42 52 4B 00 01 | 01 | 00 | C0 A8 00 14 |"
    "00 00 00 00 00 00 00 00 00 00 00 00 00 00 00 00 00 00 00 00 00 00 00 00 | 00 00 00 01";

TEST(DeviceInfoReply, QueryRequestIsCommandThreeWithoutBody) {
    EXPECT_EQ(ToHexText(BuildDeviceQueryRequest()), "00 00 00 03 00 00 00 00");
}

// Each decoded field is compared with the values named in the comment above kReply.
TEST(DeviceInfoReply, DecodesTheFieldsOfAnExact68ByteReply) {
    const auto bytes = HexBytes(kReply);
    ASSERT_EQ(bytes.size(), 68u);
    const auto reply = DeviceInfoReply::Decode(bytes);
    ASSERT_TRUE(reply);
    EXPECT_EQ(reply->deviceType, DEVTYPE_TWO_SUBNET);
    EXPECT_EQ(reply->firmwareMajor, 2);
    EXPECT_EQ(reply->firmwareMinor, 0);
    EXPECT_EQ(reply->mac, (MacAddress{0x02, 0x42, 0x52, 0x4B, 0x00, 0x01}));
    EXPECT_EQ(reply->plcConnection, 1);
    EXPECT_EQ(reply->ip, (Ipv4Bytes{192, 168, 0, 20}));
    EXPECT_TRUE(reply->remoteConfigAllowed);
}

// Decode gives no reply when the length is one byte off in either direction. It also gives none
// when a single bit is flipped in any of bytes 0 to 3, the echoed command.
TEST(DeviceInfoReply, OtherSizesAndEchoesAreNoReply) {
    auto bytes = HexBytes(kReply);
    auto shorter = bytes;
    shorter.pop_back();
    auto longer = bytes;
    longer.push_back(0);
    EXPECT_FALSE(DeviceInfoReply::Decode(shorter));
    EXPECT_FALSE(DeviceInfoReply::Decode(longer));
    for (int at : {0, 1, 2, 3}) {
        auto echo = bytes;
        echo[at] ^= 0x01;
        EXPECT_FALSE(DeviceInfoReply::Decode(echo)) << at;
    }
    // Bytes 4-7 are not read; remote configuration needs exactly 00 00 00 01.
    bytes[5] = 0x7F;
    // Bytes 64 to 67 now read 01 00 00 01 instead of 00 00 00 01, so the flag must come out off.
    bytes[64] = 0x01;
    const auto reply = DeviceInfoReply::Decode(bytes);
    ASSERT_TRUE(reply);
    EXPECT_FALSE(reply->remoteConfigAllowed);
}

}  // namespace
