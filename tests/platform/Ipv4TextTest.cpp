/*
 * Tests the IPv4 text helpers. ParseIpv4Address must accept exactly what inet_aton accepts,
 * including shortened, hexadecimal and octal forms, except 255.255.255.255. ParseDottedIpv4
 * accepts only four decimal parts of at most 255, with no leading zero such as 010, no sign and no
 * spaces. FormatIpv4 writes the dotted form back.
 */
#include <arpa/inet.h>
#include <gtest/gtest.h>

#include <cstring>
#include <string>

#include "platform/Ipv4Text.h"

namespace {

// The system's inet_aton is the reference for the forms inet_addr accepts.
std::optional<Ipv4Bytes> Reference(const std::string& text) {
    in_addr address{};
    // INADDR_NONE is all ones, the same value inet_addr returns on error, so the reference also
    // rejects 255.255.255.255.
    if (inet_aton(text.c_str(), &address) == 0 || address.s_addr == INADDR_NONE) return std::nullopt;
    Ipv4Bytes bytes;
    std::memcpy(bytes.data(), &address.s_addr, 4);
    return bytes;
}

TEST(Ipv4Text, AgreesWithTheSocketsLibrary) {
    const char* texts[] = {
        "192.168.0.10",
        "0.0.0.0",
        "255.255.255.0",
        "255.255.255.255",
        "10.1",
        "10.1.2",
        "3232235530",
        "0x7f.1",
        "0X7F.0.0.1",
        "010.0.0.1",
        "08.0.0.1",
        "0x",
        "1.2.3.4 ",
        "1.2.3.4x",
        "1.2.3.4 extra",
        "1.2.3.256",
        "1.2.3.4.5",
        "256.1.1.1",
        "1.256.1.1",
        "1.0xffff",
        "1.0x10000",
        "1.2.0xffff",
        "1.2.0x10000",
        "",
        " 1.2.3.4",
        "1..2.3",
        "1.2.3.",
        "abc",
        "-1",
        "+1.2.3.4",
        "4294967295",
        "4294967296",
        "99999999999999999999",
        "0xffffffff",
        "0x100000000",
        "1.2.3.04",
        "1.2.3.0xff",
        "01.02.03.077",
    };
    // Quoting the text makes leading and trailing spaces visible in a failure message.
    for (const char* text : texts) EXPECT_EQ(ParseIpv4Address(text), Reference(text)) << '"' << text << '"';
}

TEST(Ipv4Text, PlainAddresses) {
    EXPECT_EQ(ParseIpv4Address("192.168.0.10"), (Ipv4Bytes{192, 168, 0, 10}));
    EXPECT_EQ(ParseIpv4Address("127.0.0.1"), (Ipv4Bytes{127, 0, 0, 1}));
    EXPECT_FALSE(ParseIpv4Address("255.255.255.255"));
    // The view is 8 bytes: a zero byte, then a valid address, which must not be found behind it.
    EXPECT_FALSE(
        ParseIpv4Address(std::string_view("\0"
                                          "1.2.3.4",
                                          8)));
}

// Typed addresses are four plain decimal parts: nothing that inet_addr would read as
// another address than the text shows.
TEST(Ipv4Text, DottedAddressesAreReadStrictly) {
    // An empty optional marks text that must be refused.
    const struct {
        const char* text;
        std::optional<Ipv4Bytes> address;
    } cases[] = {
        {"192.168.0.10", Ipv4Bytes{192, 168, 0, 10}},
        {"0.0.0.0", Ipv4Bytes{0, 0, 0, 0}},
        {"10.0.0.255", Ipv4Bytes{10, 0, 0, 255}},
        {"255.255.255.0", Ipv4Bytes{255, 255, 255, 0}},
        {"255.255.255.255", std::nullopt},
        {"1.2.3.256", std::nullopt},
        {"1.2.3", std::nullopt},
        {"10.1", std::nullopt},
        {"3232235530", std::nullopt},
        {"010.0.0.1", std::nullopt},
        {"0x7f.0.0.1", std::nullopt},
        {"1.2.3.4.5", std::nullopt},
        {"1.2.3.4 ", std::nullopt},
        {" 1.2.3.4", std::nullopt},
        {"1..2.3", std::nullopt},
        {"1.2.3.", std::nullopt},
        {"+1.2.3.4", std::nullopt},
        {"1.2.3.1000", std::nullopt},
        {"", std::nullopt},
    };
    for (const auto& c : cases) EXPECT_EQ(ParseDottedIpv4(c.text), c.address) << '"' << c.text << '"';
    // FormatIpv4 prints plain decimals with no padding.
    EXPECT_EQ(FormatIpv4({10, 0, 0, 255}), "10.0.0.255");
}

}  // namespace
