// The I/O monitor's requests and the checks of the gateway's replies.
#include <gtest/gtest.h>

#include <string>

#include "netservices/IoBufferReply.h"
#include "netservices/IoBufferRequest.h"
#include "support/HexBytes.h"

namespace {

// Yields "none" for a refused request, so the failure message shows which case built nothing.
std::string Hex(const std::optional<ByteVector>& bytes) {
    return bytes ? ToHexText(*bytes) : "none";
}

// The expected bytes give the layout: 4-byte command F0, a 4-byte length of what follows, then
// 2-byte operation (0 read, 1 write), area (0 input, 1 output), offset and count, and any data. A
// read's length is 8. Writing two bytes gives 8 + 2 = 10 (0x0A).
TEST(IoBufferRequest, ReadAndWriteRequestsAreByteExact) {
    const ByteVector two{0xAA, 0xBB};
    const ByteVector one{0xAA};
    const struct {
        const char* name;
        std::optional<ByteVector> built;
        const char* bytes;
    } cases[] = {
        {"read input 0x10, 240", BuildIoReadRequest({IoArea::Input, 0x10}, 240),
         "00 00 00 F0 | 00 00 00 08 | 00 00 | 00 00 | 00 10 | 00 F0"},
        {"read output 0x3F0, 16", BuildIoReadRequest({IoArea::Output, 0x3F0}, 16),
         "00 00 00 F0 | 00 00 00 08 | 00 00 | 00 01 | 03 F0 | 00 10"},
        {"write output 0, 2", BuildIoWriteRequest({IoArea::Output, 0}, two),
         "00 00 00 F0 | 00 00 00 0A | 00 01 | 00 01 | 00 00 | 00 02 | AA BB"},
        {"write input 0x3FF, 1", BuildIoWriteRequest({IoArea::Input, 0x3FF}, one),
         "00 00 00 F0 | 00 00 00 09 | 00 01 | 00 00 | 03 FF | 00 01 | AA"},
    };
    for (const auto& c : cases) EXPECT_EQ(Hex(c.built), ToHexText(HexBytes(c.bytes))) << c.name;

    // The largest write is 240 bytes: the length field is 8 + 240 = 248 (0xF8), and the request is
    // 16 + 240 = 256 bytes.
    const ByteVector full(240, 0x5A);
    const auto write = BuildIoWriteRequest({IoArea::Output, 0}, full);
    ASSERT_TRUE(write);
    ASSERT_EQ(write->size(), 256u);
    EXPECT_EQ(ToHexText(ByteVector(write->begin(), write->begin() + 17)),
              ToHexText(HexBytes("00 00 00 F0 | 00 00 00 F8 | 00 01 | 00 01 | 00 00 | 00 F0 | 5A")));
}

// A count must be 1 to 240, and offset plus count must stay within 1024. Example: 1000 + 25 = 1025
// is refused, while 1000 + 24 = 1024 is built. 1023 + 2 is refused, as are an empty write and 241
// bytes.
TEST(IoBufferRequest, NothingOutsideTheAreaIsEverBuilt) {
    const ByteVector data(241, 0);
    EXPECT_FALSE(BuildIoReadRequest({IoArea::Input, 0}, 0));
    EXPECT_FALSE(BuildIoReadRequest({IoArea::Input, 0}, 241));
    EXPECT_FALSE(BuildIoReadRequest({IoArea::Input, 1000}, 25));
    EXPECT_FALSE(BuildIoReadRequest({IoArea::Input, -1}, 1));
    EXPECT_FALSE(BuildIoReadRequest({IoArea::Output, 1024}, 1));
    EXPECT_TRUE(BuildIoReadRequest({IoArea::Output, 1000}, 24));
    EXPECT_FALSE(BuildIoWriteRequest({IoArea::Input, 0}, {}));
    EXPECT_FALSE(BuildIoWriteRequest({IoArea::Input, 0}, data));
    EXPECT_FALSE(BuildIoWriteRequest({IoArea::Output, 1023}, ByteVector{1, 2}));
}

// 0x0000-0x03FF maps to input offsets 0-1023, and 0x4000-0x43FF maps to output offsets. The gap
// between them, addresses past 0x43FF and negative addresses give no location.
TEST(IoBufferRequest, MonitorAddressesOfBothAreas) {
    const struct {
        std::int64_t address;
        std::optional<IoLocation> at;
    } cases[] = {
        {0x0000, IoLocation{IoArea::Input, 0}},
        {0x03FF, IoLocation{IoArea::Input, 1023}},
        {0x0400, std::nullopt},
        {0x3FFF, std::nullopt},
        {0x4000, IoLocation{IoArea::Output, 0}},
        {0x4010, IoLocation{IoArea::Output, 16}},
        {0x43FF, IoLocation{IoArea::Output, 1023}},
        {0x4400, std::nullopt},
        {-1, std::nullopt},
    };
    for (const auto& c : cases) EXPECT_EQ(MapMonitorAddress(c.address), c.at) << std::hex << c.address;
}

// Only the whole prefix decides the kind. A changed echo byte, a different byte 2 or a different
// first byte gives 0. An 8-byte header without data still counts as an I/O buffer reply.
TEST(IoBufferReply, KindOfAReply) {
    const struct {
        const char* name;
        const char* bytes;
        std::uint8_t kind;
    } cases[] = {
        {"I/O buffer", "00 00 00 F0 00 00 00 04 00 00 00 00", kReplyIoBuffer},
        {"I/O buffer header only", "00 00 00 F0 00 00 00 00", kReplyIoBuffer},
        {"gateway type", "00 08 00 01 00 00 00 08 03 00", kReplyGatewayType},
        {"status", "00 05 00 43 00 00 00 00", kReplyStatus},
        {"wrong echo", "00 00 00 F1 00 00 00 04 00 00 00 00", 0},
        {"another command ending in F0", "00 00 01 F0 00 00 00 04 00 00 00 00", 0},
        {"gateway type with another byte 1", "00 07 00 01 00 00 00 08 03 00", 0},
        {"short", "00 00 00 F0", 0},
        {"empty", "", 0},
    };
    for (const auto& c : cases) EXPECT_EQ(CheckReply(HexBytes(c.bytes)), c.kind) << c.name;
}

// The data count sits in the 4 bytes after the header, and 4 bytes were asked for. A reply is
// refused when its count exceeds what it holds or what was asked. Bytes after the counted data are
// ignored.
TEST(IoBufferReply, DataOfAReadReply) {
    const struct {
        const char* name;
        const char* bytes;
        const char* data;  // nullptr: no data
    } cases[] = {
        {"four of four", "00 00 00 F0 00 00 00 08 00 00 00 04 AA BB CC DD", "AA BB CC DD"},
        {"fewer than asked", "00 00 00 F0 00 00 00 06 00 00 00 02 AA BB", "AA BB"},
        {"bytes behind the data", "00 00 00 F0 00 00 00 09 00 00 00 04 AA BB CC DD EE", "AA BB CC DD"},
        {"none", "00 00 00 F0 00 00 00 04 00 00 00 00", ""},
        {"short of its n", "00 00 00 F0 00 00 00 07 00 00 00 04 AA BB CC", nullptr},
        {"n past the buffer", "00 00 00 F0 00 00 00 08 00 00 00 FF AA BB CC DD", nullptr},
        {"more than asked", "00 00 00 F0 00 00 00 09 00 00 00 05 AA BB CC DD EE", nullptr},
        {"no count", "00 00 00 F0 00 00 00 03 00 00 00", nullptr},
        {"wrong echo", "00 00 00 0F 00 00 00 08 00 00 00 04 AA BB CC DD", nullptr},
    };
    // A reply without data must yield no value, rather than an empty one. The "none" case expects
    // an empty value, not a missing one.
    for (const auto& c : cases) {
        const ByteVector reply = HexBytes(c.bytes);
        const auto data = IoReplyData(reply, 4);
        ASSERT_EQ(data.has_value(), c.data != nullptr) << c.name;
        if (data) {
            EXPECT_EQ(ToHexText(ByteVector(data->begin(), data->end())), ToHexText(HexBytes(c.data)))
                << c.name;
        }
    }
}

}  // namespace
