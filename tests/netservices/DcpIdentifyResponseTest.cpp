/*
 * Tests ParseDcpIdentifyResponse, which turns a captured frame, tagged or untagged, into a
 * DcpIdentifyResponse with MAC, IP parameters, station name and two identifiers, and
 * IsFamilyGateway, which accepts only complete responses from devices of the family. Frames are
 * built from hex blocks by Response, whose first argument selects the VLAN tag. The parser refuses
 * short or malformed frames outright, but leaves fields empty for blocks it does not reach;
 * IsFamilyGateway then decides on what was read.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "DcpResponseFrames.h"
#include "netservices/DcpIdentifyResponse.h"

namespace {

using namespace dcpframes;
using Bytes = std::vector<std::uint8_t>;

// The expected result of the full block set: all IP parameters, name gw-01 and identifiers 0x0B1E
// and 0x0301.
const DcpIdentifyResponse kGw01{{0x02, 0x42, 0x52, 0x4B, 0x00, 0x10},
                                "192.168.0.20",
                                "255.255.255.0",
                                "192.168.0.1",
                                "gw-01",
                                0x0B1E,
                                0x0301};

TEST(DcpIdentifyResponse, ReadsTaggedResponseWithOddNameBlock) {
    const Bytes frame = HexBytes(kTagged120);
    ASSERT_EQ(frame.size(), 120u);
    const auto response = ParseDcpIdentifyResponse(frame);
    ASSERT_TRUE(response);
    // The DeviceID block after the 7-byte name block is found one padding byte further.
    EXPECT_EQ(*response, kGw01);
    EXPECT_TRUE(IsFamilyGateway(*response));
}

TEST(DcpIdentifyResponse, ReadsUntaggedResponse) {
    const Bytes frame = Response(false, AllBlocks());
    ASSERT_EQ(frame.size(), 108u);
    // Without the tag the same blocks start 4 bytes earlier and still parse to the same values.
    EXPECT_EQ(ParseDcpIdentifyResponse(frame), kGw01);
}

TEST(DcpIdentifyResponse, FramesOfHundredBytesOrLessAreNotResponses) {
    // Without the role block and with two option pairs fewer: exactly 100 bytes.
    const std::vector<std::string> blocks = {kVendorBlock, kNameBlock, kDeviceIdBlock, kIpBlock,
                                             "02 05 00 08 00 00 01 02 02 01 02 02"};
    const Bytes hundred = Response(true, blocks);
    ASSERT_EQ(hundred.size(), 100u);
    EXPECT_FALSE(ParseDcpIdentifyResponse(hundred));
    // The length rule is strictly greater than 100: one byte more and the same blocks parse.
    EXPECT_EQ(ParseDcpIdentifyResponse(Response(true, blocks, "00")), kGw01);
}

TEST(DcpIdentifyResponse, OtherFramesAreNotResponses) {
    Bytes identifyRequest = HexBytes(kTagged120);
    identifyRequest[19] = 0xFE;  // FE FE: an Identify request
    // Only responses are read; a request with otherwise valid blocks is refused.
    EXPECT_FALSE(ParseDcpIdentifyResponse(identifyRequest));
    Bytes otherType = HexBytes(kTagged120);
    otherType[17] = 0x00;  // EtherType 0x8800
    EXPECT_FALSE(ParseDcpIdentifyResponse(otherType));
    // 120 zero bytes are long enough but carry no DCP EtherType.
    EXPECT_FALSE(ParseDcpIdentifyResponse(Bytes(120, 0)));
}

TEST(DcpIdentifyResponse, BlockRunningPastTheCapturedBytesDropsTheFrame) {
    // The IP block comes last and is cut after 10 of its 18 bytes: 104 bytes captured.
    Bytes cut =
        Response(true, {kVendorBlock, kNameBlock, kDeviceIdBlock, kRoleBlock, kOptionsBlock, kIpBlock});
    cut.resize(cut.size() - 8);
    ASSERT_EQ(cut.size(), 104u);
    // A block running past the captured bytes drops the whole frame rather than returning what
    // came before it.
    EXPECT_FALSE(ParseDcpIdentifyResponse(cut));

    Bytes huge = Response(true, AllBlocks());
    // Blocks start at byte 30 and bytes 2-3 of a block are its length.
    huge[30 + 2] = 0xFF;  // the vendor block claims 65535 bytes
    huge[30 + 3] = 0xFF;
    EXPECT_FALSE(ParseDcpIdentifyResponse(huge));
}

TEST(DcpIdentifyResponse, WalkStopsAtDataLengthAndBeyondByte200) {
    // Blocks behind DCPDataLength are not read: here the IP block.
    Bytes shortData = Response(true, AllBlocks());
    // Only the low byte of DCPDataLength is set, to 48, which ends the walk just before the IP
    // block.
    shortData[29] = 18 + 12 + 10 + 8;
    const auto limited = ParseDcpIdentifyResponse(shortData);
    ASSERT_TRUE(limited);
    EXPECT_TRUE(limited->ip.empty());
    EXPECT_EQ(limited->stationName, "gw-01");
    // The frame still parses, but without IP parameters it is not a family gateway.
    EXPECT_FALSE(IsFamilyGateway(*limited));

    // A 180-byte vendor block value pushes the next block to byte 214.
    std::string vendor = "02 01 00 B4 00 00";
    // 0xB4 is 180 bytes: 2 block bytes shown plus 178 filler bytes; 30 + 4 + 180 puts the next
    // block at 214.
    for (int i = 0; i < 178; ++i) vendor += " 41";
    const auto far = ParseDcpIdentifyResponse(Response(true, {vendor, kIpBlock, kNameBlock, kDeviceIdBlock}));
    ASSERT_TRUE(far);
    // Blocks starting past byte 200 are skipped, not refused, so the frame parses with empty
    // fields.
    EXPECT_TRUE(far->ip.empty());
    EXPECT_TRUE(far->stationName.empty());
}

struct Refusal {
    const char* name;
    std::vector<std::string> blocks;
};

TEST(DcpIdentifyResponse, OnlyCompleteGatewaysOfTheFamilyAreAccepted) {
    const Refusal cases[] = {
        {"no IP block", {kVendorBlock, kNameBlock, kDeviceIdBlock, kRoleBlock, kOptionsBlock, kOptionsBlock}},
        {"short IP block",
         {kVendorBlock, kNameBlock, kDeviceIdBlock, kRoleBlock, kOptionsBlock,
          "01 02 00 0A 00 01 C0 A8 00 14 FF FF FF 00"}},
        {"empty name",
         {kVendorBlock, "02 02 00 02 00 00", kDeviceIdBlock, kRoleBlock, kIpBlock, kOptionsBlock}},
        {"no name", {kVendorBlock, kVendorBlock, kDeviceIdBlock, kRoleBlock, kIpBlock, kOptionsBlock}},
        {"other vendor",
         {kVendorBlock, kNameBlock, "02 03 00 06 00 00 00 2A 03 01", kRoleBlock, kIpBlock, kOptionsBlock}},
        {"other device",
         {kVendorBlock, kNameBlock, "02 03 00 06 00 00 0B 1E 03 02", kRoleBlock, kIpBlock, kOptionsBlock}},
        {"no device id", {kVendorBlock, kNameBlock, kVendorBlock, kRoleBlock, kIpBlock, kOptionsBlock}},
    };
    for (const Refusal& c : cases) {
        const Bytes frame = Response(true, c.blocks);
        // Every case stays above 100 bytes, so a refusal comes from IsFamilyGateway and not from
        // the length rule.
        ASSERT_GT(frame.size(), 100u) << c.name;
        const auto response = ParseDcpIdentifyResponse(frame);
        // Each of these frames parses; only the gateway check refuses it.
        ASSERT_TRUE(response) << c.name;
        EXPECT_FALSE(IsFamilyGateway(*response)) << c.name;
    }
    // The second vendor identifier of the family is accepted.
    const auto second =
        ParseDcpIdentifyResponse(Response(true, {kVendorBlock, kNameBlock, "02 03 00 06 00 00 0B 1F 03 01",
                                                 kRoleBlock, kIpBlock, kOptionsBlock}));
    ASSERT_TRUE(second);
    EXPECT_TRUE(IsFamilyGateway(*second));
}

}  // namespace
