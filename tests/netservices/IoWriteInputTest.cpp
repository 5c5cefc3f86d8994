/*
 * Checks how the write dialog's address and data texts become either a write request or the number
 * of a message to show. A case with fault -1 must give a write with the expected location and byte
 * count.
 */
#include <gtest/gtest.h>

#include <string>

#include "netservices/IoWriteInput.h"
#include "res/NetText.h"

namespace {

// Joins n copies of the pair with single spaces, so Bytes(3, "5A") is "5A 5A 5A". The cases use it
// to reach the 240-byte limit and to go one byte past it.
std::string Bytes(int n, const char* pair) {
    std::string text;
    for (int i = 0; i < n; ++i) text += std::string(i ? " " : "") + pair;
    return text;
}

TEST(IoWriteInput, ChecksOfAddressAndData) {
    const struct {
        std::string address;
        std::string data;
        int fault;  // -1: accepted
        IoLocation at;
        std::size_t bytes;
    } cases[] = {
        {"3FF", "AA", -1, {IoArea::Input, 1023}, 1},
        {"3FF", "AA BB", NetText::WritePastArea, {}, 0},
        {"4000", Bytes(240, "5A"), -1, {IoArea::Output, 0}, 240},
        {"4000", Bytes(241, "5A"), NetText::WriteDataTooLong, {}, 0},
        {"4000", "ABC", NetText::WriteDataWrong, {}, 0},
        {"4000", "   ", 0, {}, 0},
        {"4000", "", 0, {}, 0},
        {"400", "AA", NetText::WriteAddressWrong, {}, 0},
        {"400", "ABC", NetText::WriteAddressWrong, {}, 0},
        {"3FFF", "AA", NetText::WriteAddressWrong, {}, 0},
        {"4400", "AA", NetText::WriteAddressWrong, {}, 0},
        {"43FF", "aa", -1, {IoArea::Output, 1023}, 1},
        {"4320", Bytes(240, "01"), NetText::WritePastArea, {}, 0},
        {"4310", Bytes(240, "01"), -1, {IoArea::Output, 0x310}, 240},
        {"10", "0a1F 2", NetText::WriteDataWrong, {}, 0},
        {"10", "0a 1F  20", -1, {IoArea::Input, 0x10}, 3},
        // Only hex digits become bytes: a dot or a pasted letter is refused.
        {"10", "1.", NetText::WriteDataWrong, {}, 0},
        {"10", "0G", NetText::WriteDataWrong, {}, 0},
        {"", "01", -1, {IoArea::Input, 0}, 1},
    };
    // 0x4320 plus 240 bytes would end at 0x4410, past the area's end at 0x4400. 0x4310 plus 240
    // ends exactly at 0x4400 and is accepted. An empty address is taken as input offset 0.
    for (const auto& c : cases) {
        const auto checked = CheckWriteInput(c.address, c.data);
        // Only the first 12 data characters go into the label, so a failure in a 240-byte case
        // stays readable.
        const std::string label = c.address + " / " + c.data.substr(0, 12);
        // A fault of 0 also takes this branch: blank data gives the int 0 rather than a write, so
        // it is neither a write nor a message.
        if (c.fault >= 0) {
            ASSERT_TRUE(std::holds_alternative<int>(checked)) << label;
            EXPECT_EQ(std::get<int>(checked), c.fault) << label;
            continue;
        }
        ASSERT_TRUE(std::holds_alternative<IoWrite>(checked)) << label;
        const IoWrite& write = std::get<IoWrite>(checked);
        EXPECT_EQ(write.at, c.at) << label;
        EXPECT_EQ(write.data.size(), c.bytes) << label;
    }
    // Beyond the byte count, checks the bytes themselves: lower-case hex is accepted, and a run of
    // spaces only separates bytes.
    const auto write = std::get<IoWrite>(CheckWriteInput("10", "0a 1F  20"));
    EXPECT_EQ(write.data, (ByteVector{0x0A, 0x1F, 0x20}));
}

TEST(IoWriteInput, AddressMessageNamesBothRanges) {
    EXPECT_EQ(WriteAddressMessage(),
              "Error filling the write buffer address!\r\nCorrect ranged : [0,0x03FF],[0x4000,0x43FF]");
}

}  // namespace
