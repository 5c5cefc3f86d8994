#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/IcmpEcho.h"
#include "platform/Pinger.h"
#include "support/HexBytes.h"

namespace {

// The 32 data bytes of every request: 0x20 ... 0x3F.
const std::string kData =
    "20 21 22 23 24 25 26 27 28 29 2A 2B 2C 2D 2E 2F 30 31 32 33 34 35 36 37 38 39 3A 3B 3C 3D 3E 3F";

std::vector<std::uint8_t> Bytes(const EchoRequest& r) {
    return {r.begin(), r.end()};
}

TEST(IcmpEcho, ChecksumFollowsRfc1071) {
    // RFC 1071's example: words 0001 f203 f4f5 f6f7 sum to ddf2, complement 220d.
    EXPECT_EQ(InternetChecksum(HexBytes("00 01 F2 03 F4 F5 F6 F7")), 0x0D22);  // bytes 22 0D in memory
    // A last odd byte counts as the low byte of its word: 0201 + 0003 = 0204.
    EXPECT_EQ(InternetChecksum(HexBytes("01 02 03")), 0xFDFB);
    EXPECT_EQ(InternetChecksum({}), 0xFFFF);
}

TEST(IcmpEcho, RequestBytes) {
    // Identifier 1, sequence 1, tick 0x12345678. Sum of the big-endian words with the checksum
    // field 0: 0800 + 0100 + 0100 + 0078 + 5634 + 1220 + (2122 ... 3D3E = 2C3D0) + 3F00 = 3759C,
    // folded 759F, complement 8A60.
    const auto expected = HexBytes("08 00 8A 60 01 00 01 00 00 78 56 34 12" + kData);
    ASSERT_EQ(expected.size(), kEchoRequestSize);
    const EchoRequest request = BuildEchoRequest(1, 1, 0x12345678);
    EXPECT_EQ(Bytes(request), expected);
    // The checksum over the whole request, its own field included, is 0.
    EXPECT_EQ(InternetChecksum(request), 0);
}

TEST(IcmpEcho, EachRequestCountsIdentifierAndSequenceOn) {
    Pinger pinger;
    // Tick 0: 0800 + 0100 + 0100 + 0020 + (2122 ... 3F00 = 302D0) = 30CF0 -> 0CF3 -> F30C;
    // the second request adds 0100 twice: 0EF3 -> F10C.
    EXPECT_EQ(Bytes(pinger.NextRequest(0)), HexBytes("08 00 F3 0C 01 00 01 00 00 00 00 00 00" + kData));
    EXPECT_EQ(Bytes(pinger.NextRequest(0)), HexBytes("08 00 F1 0C 02 00 02 00 00 00 00 00 00" + kData));
}

TEST(IcmpEcho, RepliesAreCheckedFieldByField) {
    // The reply to the request above: type 0, so the checksum grows by 0800: 9260.
    const auto reply = HexBytes("00 00 92 60 01 00 01 00 00 78 56 34 12" + kData);
    // A raw socket's datagram: the IP header first (its length field is not believed).
    const auto ipHeader = HexBytes("45 00 FF FF 00 00 00 00 40 01 00 00 7F 00 00 01 7F 00 00 01");
    const auto withOptions =
        HexBytes("46 00 00 41 00 00 00 00 40 01 00 00 7F 00 00 01 7F 00 00 01 01 01 01 00");
    const Ipv4Bytes loopback{127, 0, 0, 1};
    const EchoExpectation ours{{0x01, 0x00}, 1, loopback};

    auto join = [](std::vector<std::uint8_t> a, const std::vector<std::uint8_t>& b) {
        a.insert(a.end(), b.begin(), b.end());
        return a;
    };
    auto changed = [&](std::size_t offset, std::uint8_t value) {
        auto bytes = reply;
        bytes[offset] = value;
        return bytes;
    };
    auto shortened = [&](std::size_t size) {
        return std::vector<std::uint8_t>(reply.begin(), reply.begin() + size);
    };

    struct Case {
        const char* what;
        std::vector<std::uint8_t> datagram;
        bool withIpHeader;
        EchoExpectation expected;
        Ipv4Bytes from;
        EchoReplyCheck result;
    } cases[] = {
        {"the reply", reply, false, ours, loopback, EchoReplyCheck::Match},
        {"the reply after an IP header", join(ipHeader, reply), true, ours, loopback, EchoReplyCheck::Match},
        {"IP header with options", join(withOptions, reply), true, ours, loopback, EchoReplyCheck::Match},
        {"our own request", HexBytes("08 00 8A 60 01 00 01 00 00 78 56 34 12" + kData), false, ours, loopback,
         EchoReplyCheck::NotAReply},
        {"code 1", HexBytes("00 01 92 5F 01 00 01 00 00 78 56 34 12" + kData), false, ours, loopback,
         EchoReplyCheck::NotAReply},
        {"other identifier",
         reply,
         false,
         {{0x02, 0x00}, 1, loopback},
         loopback,
         EchoReplyCheck::OtherIdentifier},
        {"identifier bytes swapped",
         reply,
         false,
         {{0x00, 0x01}, 1, loopback},
         loopback,
         EchoReplyCheck::OtherIdentifier},
        {"other sequence",
         reply,
         false,
         {{0x01, 0x00}, 2, loopback},
         loopback,
         EchoReplyCheck::OtherSequence},
        {"other source", reply, false, ours, {127, 0, 0, 2}, EchoReplyCheck::OtherSource},
        {"a byte short", shortened(44), false, ours, loopback, EchoReplyCheck::WrongLength},
        {"header only", shortened(8), false, ours, loopback, EchoReplyCheck::WrongLength},
        {"less than a header", shortened(7), false, ours, loopback, EchoReplyCheck::WrongLength},
        {"nothing", {}, false, ours, loopback, EchoReplyCheck::WrongLength},
        {"a byte long", join(reply, {0x00}), false, ours, loopback, EchoReplyCheck::WrongLength},
        {"damaged data", changed(20, 0x99), false, ours, loopback, EchoReplyCheck::BadChecksum},
        {"IP header cut short", shortened(19), true, ours, loopback, EchoReplyCheck::BadIpHeader},
        {"IP header length 16", join(HexBytes("44 00 00 41 00 00 00 00 40 01 00 00 7F 00 00 01"), reply),
         true, ours, loopback, EchoReplyCheck::BadIpHeader},
        {"IP header longer than received", join(HexBytes("4F 00 00 41"), shortened(30)), true, ours, loopback,
         EchoReplyCheck::BadIpHeader},
        {"not IPv4", join(HexBytes("65 00 00 41 00 00 00 00 40 01 00 00 7F 00 00 01 7F 00 00 01"), reply),
         true, ours, loopback, EchoReplyCheck::BadIpHeader},
        {"reply read as if it had an IP header", reply, true, ours, loopback, EchoReplyCheck::BadIpHeader},
    };
    for (const Case& c : cases)
        EXPECT_EQ(CheckEchoReply(c.datagram, c.withIpHeader, c.from, c.expected), c.result) << c.what;
}

}  // namespace
