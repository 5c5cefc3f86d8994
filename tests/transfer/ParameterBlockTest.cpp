/*
 * Checks that a fieldbus configuration and a module table become a configuration packet, and that
 * packets read back are checked before use. BuildParameterBlock refuses tables whose rows, starts
 * or sizes the packet cannot carry. Encode writes a command word, a length word and fixed fields,
 * then 12 bytes for each module. BuildModuleEntries turns the table's rows into those entries.
 * Decode must return a block equal to the one encoded, and refuses packets whose command, length
 * or module count disagree.
 */
#include <gtest/gtest.h>

#include "support/HexBytes.h"
#include "transfer/ConfigPacket.h"
#include "transfer/ParameterBlock.h"

namespace {

// In the expected packets these addresses appear in order as four bytes each: IP, mask, gateway,
// DNS1, DNS2.
FIELDBUS Ethernet() {
    FIELDBUS f;
    f.m_strIpMode = "Manually Assign";
    f.m_strIpAddress = "192.168.0.10";
    f.m_strSubnetMask = "255.255.255.0";
    f.m_strGateway = "192.168.0.1";
    f.m_strDns1 = "0.0.0.0";
    f.m_strDns2 = "8.8.8.8";
    f.m_strInputBytes = "0";
    f.m_strOutputBytes = "0";
    return f;
}

// Input 16, output 32, input+output 8, input 4; starts left apart as after a removal.
ModuleTable MixedModules() {
    ModuleTable t;
    // Rows 1 to 4 carry modules. In-blocks and out-blocks are listed in row order, so row 3's
    // input+output module owns InStart[1] and OutStart[1].
    t.RowCount = 5;
    t.RowKind[1] = ModuleInput;
    t.RowKind[2] = ModuleOutput;
    t.RowKind[3] = ModuleInputOutput;
    t.RowKind[4] = ModuleInput;
    t.InCount = 3;
    t.InStart[0] = 256, t.InSize[0] = 16;
    t.InStart[1] = 288, t.InSize[1] = 8;
    t.InStart[2] = 320, t.InSize[2] = 4;
    t.OutCount = 2;
    t.OutStart[0] = 256, t.OutSize[0] = 32;
    t.OutStart[1] = 304, t.OutSize[1] = 8;
    return t;
}

TEST(ParameterBlock, NoModules) {
    const auto block = BuildParameterBlock(Ethernet(), ModuleTable{});
    ASSERT_TRUE(block);
    // The length 0x28 = 40 counts the bytes after the length field: 4 + 3 + 1 + 5 × 4 address
    // bytes + 2 + 2 + 4, plus the 4-byte module count of 0.
    EXPECT_EQ(ToHexText(block->Encode(PKT_CONFIG_WRITE)),
              ToHexText(HexBytes("00 00 00 06 | 00 00 00 28 | 00 00 00 00 | 00 00 00 | 00 |"
                                 "C0 A8 00 0A | FF FF FF 00 | C0 A8 00 01 | 00 00 00 00 | 08 08 08 08 |"
                                 "00 00 | 00 00 | 00 00 00 00 | 00 00 00 00")));
}

TEST(ParameterBlock, OneInputModule) {
    ModuleTable t;
    t.RowCount = 2;
    t.RowKind[1] = ModuleInput;
    t.InCount = 1;
    t.InStart[0] = 256;
    t.InSize[0] = 16;
    const auto entries = BuildModuleEntries(t);
    ASSERT_EQ(entries.size(), 1u);
    std::vector<std::uint8_t> bytes(ModuleEntry::kSize);
    entries[0].EncodeTo(bytes.data());
    // The entry holds an identifier word, then row number 1, then the input start 0x0100 = 256 and
    // output start 0 as 16-bit words.
    EXPECT_EQ(ToHexText(bytes), "00 00 03 F8 00 00 00 01 01 00 00 00");
}

TEST(ParameterBlock, MixedModulesCarryIdentifiersAndStarts) {
    FIELDBUS f = Ethernet();
    f.m_strIpMode = "DHCP";
    f.m_strInputBytes = "28";
    f.m_strOutputBytes = "40";
    const auto block = BuildParameterBlock(f, MixedModules());
    ASSERT_TRUE(block);
    // Four entries add 48 bytes, so the length is 0x58 = 88 and the count M is 4. The byte counts
    // 28 and 40 become 00 1C and 00 28. Row 3's starts 01 20 and 01 30 are 288 and 304.
    EXPECT_EQ(ToHexText(block->Encode(PKT_CONFIG_WRITE)),
              ToHexText(HexBytes("00 00 00 06 | 00 00 00 58 | 00 00 00 00 | 00 00 00 | 01 |"
                                 "C0 A8 00 0A | FF FF FF 00 | C0 A8 00 01 | 00 00 00 00 | 08 08 08 08 |"
                                 "00 1C | 00 28 | 00 00 00 00 | 00 00 00 04 |"
                                 "00 00 03 F8 00 00 00 01 01 00 00 00 |"
                                 "00 00 07 F0 00 00 00 02 00 00 01 00 |"
                                 "00 00 0B C0 00 00 00 03 01 20 01 30 |"
                                 "00 00 03 EC 00 00 00 04 01 40 00 00")));
}

TEST(ParameterBlock, AddressesThatDoNotParseAreAllOnes) {
    const Ipv4Bytes ones{0xFF, 0xFF, 0xFF, 0xFF};
    for (const char* text : {"", "abc", "1.2.3.256", "1.2.3.4.5", "255.255.255.255", "-1"})
        EXPECT_EQ(AddressBytesForGateway(text), ones) << text;
    // A three-part text has its last part fill the low 16 bits, so "192.168.1" gives 192.168.0.1.
    EXPECT_EQ(AddressBytesForGateway("192.168.1"), (Ipv4Bytes{192, 168, 0, 1}));
    FIELDBUS f = Ethernet();
    f.m_strDns1 = "not an address";
    f.m_strIpMode = "dhcp";  // texts match exactly: mode 0
    const auto bytes = BuildParameterBlock(f, ModuleTable{})->Encode(PKT_CONFIG_WRITE);
    // Byte 15 is the IP-mode byte, which follows the two words and seven zero bytes. Bytes 28 to
    // 31 are DNS1, after the IP, mask and gateway at 16, 20 and 24.
    EXPECT_EQ(bytes[15], 0);
    EXPECT_EQ(ToHexText({bytes.begin() + 28, bytes.begin() + 32}), "FF FF FF FF");
}

TEST(ParameterBlock, MoreModulesThanTheConfigurationAllowsAreRefused) {
    ModuleTable t;
    for (int i = 0; i < kMaxModules; ++i) t.Add(ModuleInput, 1);
    EXPECT_TRUE(BuildParameterBlock(Ethernet(), t));
    // One row too many, an absurd row count and zero rows are all refused, though the blocks
    // themselves are unchanged.
    t.RowCount = kMaxModuleRows + 1;
    EXPECT_FALSE(BuildParameterBlock(Ethernet(), t));
    t.RowCount = kModuleEntries + 100;  // as a damaged file could say
    EXPECT_FALSE(BuildParameterBlock(Ethernet(), t));
    t.RowCount = 0;
    EXPECT_FALSE(BuildParameterBlock(Ethernet(), t));
}

// Blocks a damaged table may hold: no identifier overflows, and the packet is refused
// rather than sent with starts or sizes cut to 16 bits.
TEST(ParameterBlock, BlocksThePacketCannotCarryAreRefused) {
    ModuleTable t = MixedModules();
    t.OutSize[0] = INT32_MAX;  // row 2, an output module
    t.InSize[1] = INT32_MIN;   // row 3, an input+output module
    const auto entries = BuildModuleEntries(t);
    ASSERT_EQ(entries.size(), 4u);
    // Entries 1 and 2 are rows 2 and 3, the rows whose sizes were set out of range.
    EXPECT_EQ(entries[1].identifier, 0xFFFF);
    EXPECT_EQ(entries[2].identifier, 0xFFFF);
    EXPECT_FALSE(BuildParameterBlock(Ethernet(), t));

    const struct {
        const char* what;
        ModuleArray ModuleTable::*column;
        int block;
        std::int32_t value;
        bool carried;
    } cases[] = {
        {"input start 65535", &ModuleTable::InStart, 0, 65535, true},
        {"input start 65536", &ModuleTable::InStart, 0, 65536, false},
        {"output start -1", &ModuleTable::OutStart, 1, -1, false},
        {"input size 512", &ModuleTable::InSize, 2, 512, true},
        {"input size 513", &ModuleTable::InSize, 2, 513, false},
        {"output size 0", &ModuleTable::OutSize, 0, 0, true},
        {"output size -1", &ModuleTable::OutSize, 0, -1, false},
        {"block beyond the rows", &ModuleTable::InStart, 3, -1, true},
    };
    for (const auto& c : cases) {
        ModuleTable m = MixedModules();
        (m.*c.column)[c.block] = c.value;
        // Starts must fit 0 to 65535 and sizes 0 to 512. Block 3 lies past InCount = 3, so it is
        // never read and -1 there is carried.
        EXPECT_EQ(BuildParameterBlock(Ethernet(), m).has_value(), c.carried) << c.what;
    }
}

TEST(ParameterBlock, DecodeReadsWhatEncodeWrote) {
    const auto block = BuildParameterBlock(Ethernet(), MixedModules());
    const auto bytes = block->Encode(PKT_CONFIG_READ);
    const auto decoded = ParameterBlock::Decode(bytes, PKT_CONFIG_READ);
    ASSERT_TRUE(decoded);
    EXPECT_EQ(*decoded, *block);
}

TEST(ParameterBlock, DecodeRefusesInconsistentBlocks) {
    const auto good = BuildParameterBlock(Ethernet(), MixedModules())->Encode(PKT_CONFIG_READ);
    EXPECT_FALSE(ParameterBlock::Decode(good, PKT_CONFIG_WRITE)) << "other command";

    auto shorter = good;
    shorter.pop_back();
    EXPECT_FALSE(ParameterBlock::Decode(shorter, PKT_CONFIG_READ)) << "size below the length field";

    auto moreModules = good;
    // Byte 47 is the low byte of M, at offsets 44 to 47 after the 40 fixed bytes.
    moreModules[47] = 5;  // M says 5, the length says 4
    EXPECT_FALSE(ParameterBlock::Decode(moreModules, PKT_CONFIG_READ));

    // 33 modules with a consistent length: more than the configuration allows.
    ParameterBlock big;
    big.modules.resize(33);
    EXPECT_FALSE(ParameterBlock::Decode(big.Encode(PKT_CONFIG_READ), PKT_CONFIG_READ));

    // Command 5 is not the command asked for, so this is refused even with a length of 4 and no
    // modules.
    EXPECT_FALSE(ParameterBlock::Decode(HexBytes("00 00 00 05 00 00 00 04 00 00 00 00"), PKT_CONFIG_READ));
}

}  // namespace
