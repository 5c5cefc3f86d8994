/*
 * Checks Automap on projects built by the fixture helpers. It checks where each Modbus command's
 * mapping address, byte count and bit offset land, and how status words, receive-only blocks and
 * user-config poll frames share the input cursor, which starts at 0, and the output cursor, which
 * starts at 4000; addresses come out as hex text. It checks which pre-check refuses a project,
 * with which code, message, slot and command, and that a refusal leaves the project as it was. The
 * last tests cover the silent setting, the modified flag, a project without commands and a second
 * run over its own output.
 */
#include <gtest/gtest.h>

#include <functional>
#include <vector>

#include "mapping/Automap.h"
#include "model/NumberText.h"
#include "model/ValueText.h"
#include "res/MappingText.h"
#include "res/StringTable.h"
#include "res/TextFormat.h"
#include "support/MappingFixtures.h"
#include "support/ScriptedPrompt.h"

using namespace fixture;

namespace {

// Mapping address and byte count of one Modbus command after Automap.
struct Mapped {
    int slot;
    int command;
    const char* address;
    const char* bytes;
    const char* bitOffset;
};

// Looks up each expected command by slot and index and compares all three strings, so a command
// left out of the list goes unchecked.
void ExpectMapped(const Project& p, const std::vector<Mapped>& expected) {
    for (const auto& e : expected) {
        const INSTRUCTION& cmd = p.m_Config[e.slot].m_command[e.command];
        EXPECT_EQ(cmd.m_strMappingAddress, e.address) << "slot " << e.slot << " command " << e.command;
        EXPECT_EQ(cmd.m_strByteCount, e.bytes) << "slot " << e.slot << " command " << e.command;
        EXPECT_EQ(cmd.m_strBitOffset, e.bitOffset) << "slot " << e.slot << " command " << e.command;
    }
}

constexpr const char* kOutOfRange = "Mapping address is out of range, please reconfigure!";

}  // namespace

// Both subnets ask for a status word, so the master's commands start behind the status bytes of
// slot 1 and slot 2 together.
TEST(Automap, SeventeenCommandsTakeTwoStatusWordsAndSlaveOneMore) {
    Project p = EmptyProject();
    CONFIG& master = Subnet(p, 1, ValueText::ModbusMaster, true);
    AddNode(master, "1");
    for (int i = 0; i < 17; ++i) AddCommand(master, "1", "3", "1");
    Subnet(p, 2, ValueText::ModbusSlave, true);

    // Worked number: the last of the 17 one-register commands starts at 6 + 16 × 2 = 38, written
    // "26" in hex.
    const MappingResult r = Automap(p, false);
    ASSERT_TRUE(r.Passed()) << r.message;
    // 4 + 2 status bytes: the first register lands at 6, each takes 2 bytes.
    ExpectMapped(p, {{1, 0, "6", "2", ""}, {1, 1, "8", "2", ""}, {1, 16, "26", "2", ""}});
}

// Commands are placed node by node in AddNode order, each node taking its commands in list order.
// A command naming node "9", which was never added, is left alone.
TEST(Automap, MixedMasterSlaveAndReceiveOnlySubnets) {
    Project p = EmptyProject();
    CONFIG& master = Subnet(p, 1, ValueText::ModbusMaster, true);
    AddNode(master, "5");
    AddNode(master, "7");
    AddCommand(master, "7", "3", "4");
    AddCommand(master, "5", "1", "10", "3");
    // A coil write given no bit offset comes out with "0", while register commands keep an empty
    // bit offset.
    AddCommand(master, "5", "15", "3");
    AddCommand(master, "7", "6", "1");
    AddCommand(master, "9", "4", "2", "", "0").m_strByteCount = "untouched";
    Subnet(p, 2, ValueText::ModbusSlave, true);
    CONFIG& receive = Subnet(p, 3, ValueText::UserConfig, false, ValueText::ReceivingOnlyMode);
    // The length is decimal text. The block follows slot 1 on the input cursor: 4 + 2 + 8 = 14,
    // written "e".
    receive.m_user.m_strMapLength = "20";

    const MappingResult r = Automap(p, false);
    ASSERT_TRUE(r.Passed()) << r.message;
    // Status words 2 + 2 = 4. Node "5" first: coils (10+3+7)/8 = 2 bytes at 4,
    // coil write (3+0+7)/8 = 1 byte at 4000; then node "7": 8 bytes at 6, 2 at 4001.
    ExpectMapped(p, {{1, 1, "4", "2", "3"},
                     {1, 2, "4000", "1", "0"},
                     {1, 0, "6", "8", ""},
                     {1, 3, "4001", "2", ""},
                     {1, 4, "0", "untouched", ""}});
    EXPECT_EQ(receive.m_user.m_strMapAddress, "e");
}

// Slot 2's block is 10 bytes ("10" read as decimal) at 6, so slot 3 starts input at 16, written
// "10". Its coil read takes (9 + 0 + 7) / 8 = 2 bytes there, and its coil write (1 + 7 + 7) / 8 =
// 1 byte at 4004.
TEST(Automap, ReceiveOnlyBlockTakesItsTurnBetweenMasters) {
    Project p = EmptyProject();
    CONFIG& first = Subnet(p, 1, ValueText::ModbusMaster);
    AddNode(first, "1");
    AddCommand(first, "1", "4", "3");
    AddCommand(first, "1", "16", "2");
    Subnet(p, 2, ValueText::UserConfig, false, ValueText::ReceivingOnlyMode).m_user.m_strMapLength = "10";
    CONFIG& third = Subnet(p, 3, ValueText::ModbusMaster);
    AddNode(third, "2");
    AddCommand(third, "2", "2", "9");
    AddCommand(third, "2", "5", "1", "7");

    ASSERT_TRUE(Automap(p, false).Passed());
    // 0..5 and 4000..4003 for slot 1, the block 6..15, then slot 3 continues both cursors.
    ExpectMapped(
        p, {{1, 0, "0", "6", ""}, {1, 1, "4000", "4", ""}, {3, 0, "10", "2", "0"}, {3, 1, "4004", "1", "7"}});
    EXPECT_EQ(p.m_Config[2].m_user.m_strMapAddress, "6");
}

TEST(Automap, UserConfigPollFramesGetBigEndianAddresses) {
    // The two-subnet model, so slot 3 is outside the walk.
    Project p = EmptyProject(kModelTwoSubnets);
    CONFIG& user = Subnet(p, 1, ValueText::UserConfig, true, ValueText::PollMode);
    AddNode(user, "1");
    INSTRUCTION& c0 = AddFrame(user, "1", "101", {UserFrame::Bytes, 4}, {UserFrame::Bytes, 10});
    INSTRUCTION& c1 = AddFrame(user, "1", "102", {UserFrame::Bits, 12, 5}, {UserFrame::Bits, 3, 6});
    // Frames "100" and "103" keep the addresses the fixture set; only the general frames get new
    // ones.
    INSTRUCTION& notGeneral = AddFrame(user, "1", "100", {UserFrame::Bytes, 1, 0, 0xABCD}, {});
    INSTRUCTION& noData = AddFrame(user, "1", "103", {}, {UserFrame::NoData, 5, 0, 0x1234});
    c0.m_byFrame[UserFrame::Sum] = 0x5A;
    CONFIG& master = Subnet(p, 2, ValueText::ModbusMaster);
    AddNode(master, "2");
    AddCommand(master, "2", "4", "3");
    AddCommand(master, "2", "16", "2");
    // Slot 3 is not part of the two-subnet model.
    CONFIG& hidden = Subnet(p, 3, ValueText::ModbusMaster, true);
    AddNode(hidden, "1");
    AddCommand(hidden, "1", "3", "1", "", "77");

    // The master in slot 2 continues both cursors after the frames: input 12 + 2 = 14 ("e"),
    // output 4004 + 3 = 4007.
    ASSERT_TRUE(Automap(p, false).Passed());
    // 4 commands: 2 status bytes. Request bytes 13-14, response bytes 42-43.
    EXPECT_EQ(c0.m_byFrame[13], 0x40);
    EXPECT_EQ(c0.m_byFrame[14], 0x00);
    EXPECT_EQ(c0.m_byFrame[42], 0x00);
    EXPECT_EQ(c0.m_byFrame[43], 0x02);
    EXPECT_EQ(c0.m_byFrame[UserFrame::Sum], 0x5A) << "the sum is rebuilt by the download, not here";
    EXPECT_EQ(c1.m_byFrame[13], 0x40);  // out 4004 after 4 bytes
    EXPECT_EQ(c1.m_byFrame[14], 0x04);
    EXPECT_EQ(c1.m_byFrame[42], 0x00);  // in 2 + 10 = 12
    EXPECT_EQ(c1.m_byFrame[43], 0x0C);
    EXPECT_EQ(FrameAddress(notGeneral, UserFrame::Request), 0xABCD);
    EXPECT_EQ(FrameAddress(noData, UserFrame::Response), 0x1234);
    // Bits: request (12+5+7)/8 = 3 bytes, response (3+6+7)/8 = 2 bytes.
    ExpectMapped(p, {{2, 0, "e", "6", ""}, {2, 1, "4007", "4", ""}, {3, 0, "77", "", ""}});
}

// Four commands of 128 registers take 4 × 256 = 1024 bytes, filling either area exactly. A fifth
// one-byte command, or a 2-byte status word ahead of them, makes 1025 or 1026 bytes and is
// refused.
TEST(Automap, FillsAreasExactlyAndRefusesOneByteMore) {
    struct Case {
        const char* name;
        bool statusWord;
        const char* fc;
        const char* lastFc;  // a fifth command of one byte, or nullptr
        bool passes;
    } cases[] = {
        {"1024 input bytes", false, "3", nullptr, true},
        {"1025 input bytes", false, "3", "2", false},
        {"1024 input bytes behind a status word", true, "3", nullptr, false},
        {"1024 output bytes", false, "16", nullptr, true},
        {"1025 output bytes", false, "16", "5", false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        Project p = EmptyProject();
        CONFIG& master = Subnet(p, 1, ValueText::ModbusMaster, c.statusWord);
        AddNode(master, "1");
        for (int i = 0; i < 4; ++i) AddCommand(master, "1", c.fc, "128");
        if (c.lastFc) AddCommand(master, "1", c.lastFc, "1");
        // Copied so that a refusal can be shown to have written nothing.
        const Project before = p;

        const MappingResult r = Automap(p, false);
        EXPECT_EQ(r.Passed(), c.passes);
        if (c.passes) {
            const bool out = std::string(c.fc) == "16";
            // The fourth command starts at 3 × 256 = 768, written "300", or "4300" on the output
            // side.
            ExpectMapped(p, {{1, 0, out ? "4000" : "0", "256", ""}, {1, 3, out ? "4300" : "300", "256", ""}});
            continue;
        }
        EXPECT_EQ(r.code, MappingCode::OutOfRange);
        EXPECT_EQ(r.messageId, MappingText::MappingOutOfRange);
        EXPECT_EQ(r.message, kOutOfRange);
        EXPECT_EQ(r.slot, 1);
        EXPECT_TRUE(p == before) << "nothing is committed when the data do not fit";
    }
}

// Slot 1 is valid and slot 2 holds one good command before the spoiled one, so every report names
// slot 2 and command index 1.
TEST(Automap, PreCheckRefusesMissingAndUnusableValues) {
    struct Case {
        const char* name;
        std::function<void(INSTRUCTION&)> spoil;
        MappingCode code;
        int messageId;
        const char* message;
    } cases[] = {
        {"empty number of data", [](INSTRUCTION& c) { c.m_strDataCount = ""; }, MappingCode::DataCountEmpty,
         MappingText::AutomapDataCountEmpty,
         "Auto mapping fails. Reason: For Subnet 2 function code 1 , the number of data can not be empty. "
         "Please fill in the correct parameter!"},
        {"empty start address", [](INSTRUCTION& c) { c.m_strStartAddress = ""; },
         MappingCode::StartAddressEmpty, MappingText::AutomapStartAddressEmpty,
         "Auto mapping fails. Reason: For Subnet 2  function code 1 , the Modbus register start address can "
         "not be empty. Please fill in the correct parameter!"},
        {"number of data not filled in", [](INSTRUCTION& c) { c.m_strDataCount = "-1"; },
         MappingCode::DataCountInvalid, MappingText::AutomapDataCountEmpty,
         "Auto mapping fails. Reason: For Subnet 2 function code 1 , the number of data can not be empty. "
         "Please fill in the correct parameter!"},
        {"negative number of data", [](INSTRUCTION& c) { c.m_strDataCount = "-7"; },
         MappingCode::DataCountInvalid, MappingText::AutomapDataCountEmpty, nullptr},
        {"number of data without digits", [](INSTRUCTION& c) { c.m_strDataCount = "abc"; },
         MappingCode::DataCountInvalid, MappingText::AutomapDataCountEmpty, nullptr},
        {"bit offset not filled in", [](INSTRUCTION& c) { c.m_strBitOffset = "-1"; },
         MappingCode::BitOffsetInvalid, MappingText::AutomapBitOffsetInvalid,
         "Auto mapping fails. Reason: For Subnet 2 function code 1 , the bit offset must be a number not "
         "less "
         "than 0. Please fill in the correct parameter!"},
        {"bit offset without digits", [](INSTRUCTION& c) { c.m_strBitOffset = "x"; },
         MappingCode::BitOffsetInvalid, MappingText::AutomapBitOffsetInvalid, nullptr},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        Project p = EmptyProject();
        CONFIG& first = Subnet(p, 1, ValueText::ModbusMaster);
        AddNode(first, "1");
        AddCommand(first, "1", "3", "1");
        CONFIG& second = Subnet(p, 2, ValueText::ModbusMaster);
        AddNode(second, "1");
        AddCommand(second, "1", "3", "1");
        // The spoiled command is a coil read (function 1) of 8 with bit offset 2, so only the
        // field a case changes can break it.
        c.spoil(AddCommand(second, "1", "1", "8", "2"));
        const Project before = p;

        const MappingResult r = Automap(p, false);
        EXPECT_EQ(r.code, c.code);
        EXPECT_EQ(r.messageId, c.messageId);
        // Cases without text check only the code and the message id. A count of "-1" shares the
        // empty count's text but has its own code.
        if (c.message) {
            EXPECT_EQ(r.message, c.message);
        }
        EXPECT_EQ(r.slot, 2);
        EXPECT_EQ(r.command, 1);
        EXPECT_TRUE(p == before);
    }
}

// The command has an empty count and no node, so the pre-check refuses it wherever its slot is
// walked, though it would never be placed. The three-subnet model walks slots 0 and 3, the
// two-subnet model skips slot 3, and a User Config slot's command is not checked by this rule.
TEST(Automap, PreCheckCoversTheModelsSlotsOnly) {
    struct Case {
        std::int32_t model;
        int slot;
        const char* protocol;
        bool passes;
    } cases[] = {
        {kModelThreeSubnets, 0, "Modbus Master", false},  // slot 0 is walked too
        {kModelThreeSubnets, 3, "Modbus Master", false},
        {kModelTwoSubnets, 3, "Modbus Master", true},
        {kModelThreeSubnets, 1, "User Config", true},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.slot);
        Project p = EmptyProject(c.model);
        AddCommand(Subnet(p, c.slot, c.protocol), "1", "3", "");
        EXPECT_EQ(Automap(p, false).Passed(), c.passes);
    }
}

// A register read (function 3) with bit offset "-1" passes and keeps it. Function 8 is refused for
// its count of "-1" though it is never placed, and once counted it keeps empty fields.
TEST(Automap, RegisterCommandIgnoresItsBitOffset) {
    Project p = EmptyProject();
    CONFIG& master = Subnet(p, 1, ValueText::ModbusMaster);
    AddNode(master, "1");
    AddCommand(master, "1", "3", "2", "-1");
    AddCommand(master, "1", "8", "-1");  // not a mapped function: refused by the count rule all the same
    EXPECT_EQ(Automap(p, false).code, MappingCode::DataCountInvalid);
    master.m_command[1].m_strDataCount = "2";
    ASSERT_TRUE(Automap(p, false).Passed());
    ExpectMapped(p, {{1, 0, "0", "4", "-1"}, {1, 1, "", "", ""}});
}

// With node "1" listed twice, the command is placed twice, 2 bytes each time, and keeps the second
// placement, "2".
TEST(Automap, CommandOfSeveralNodesIsPlacedOncePerNode) {
    Project p = EmptyProject();
    CONFIG& master = Subnet(p, 1, ValueText::ModbusMaster);
    AddNode(master, "1");
    AddNode(master, "1");
    AddCommand(master, "1", "3", "1");
    AddCommand(master, "2", "3", "1", "", "9");  // no node: keeps its values
    ASSERT_TRUE(Automap(p, false).Passed());
    ExpectMapped(p, {{1, 0, "2", "2", ""}, {1, 1, "9", "", ""}});
}

// A receive-only block's length is a count like the number of data: "-1" (not
// filled in), a negative length or one without digits is refused by name before
// anything moves, not reported as a mapping out of range.
TEST(Automap, ReceiveOnlyLengthMustBeANumberNotBelowZero) {
    constexpr const char* kSubnet1 =
        "Auto mapping fails. Reason: For Subnet 1 , the mapping data length must be a number not less than "
        "0. "
        "Please fill in the correct parameter!";
    // Blank, a lone space and a lone sign are refused like "-1". The command index is -1, since no
    // command is at fault.
    for (const char* length : {"-1", "-20", "abc", "", " ", "-"}) {
        SCOPED_TRACE(length);
        Project p = EmptyProject();
        Subnet(p, 1, ValueText::UserConfig, false, ValueText::ReceivingOnlyMode).m_user.m_strMapLength =
            length;
        const Project before = p;
        const MappingResult r = Automap(p, false);
        EXPECT_EQ(r.code, MappingCode::MapLengthInvalid);
        EXPECT_EQ(r.messageId, MappingText::AutomapMapLengthInvalid);
        EXPECT_EQ(r.message, kSubnet1);
        EXPECT_EQ(r.slot, 1);
        EXPECT_EQ(r.command, -1);
        EXPECT_TRUE(p == before);
    }
    // A leading blank and a plus sign are accepted. Slot 3 starts right after slot 2's block, so
    // its address is the length in hex: "0", "c" for " 12", "3" for "+3".
    for (const char* length : {"0", " 12", "+3"}) {
        SCOPED_TRACE(length);
        Project p = EmptyProject();
        Subnet(p, 2, ValueText::UserConfig, false, ValueText::ReceivingOnlyMode).m_user.m_strMapLength =
            length;
        Subnet(p, 3, ValueText::UserConfig, false, ValueText::ReceivingOnlyMode).m_user.m_strMapLength = "1";
        ASSERT_TRUE(Automap(p, false).Passed());
        EXPECT_EQ(p.m_Config[2].m_user.m_strMapAddress, "0");
        EXPECT_EQ(p.m_Config[3].m_user.m_strMapAddress, FormatHex(ParseDecimal(length)));
    }
}

// The first slot in walk order that breaks a rule decides the report, whether the broken rule is a
// command's count or a block's length.
TEST(Automap, ReceiveOnlyLengthIsCheckedInSlotOrderWithTheCommands) {
    struct Case {
        const char* name;
        int masterSlot;  // holds a command without a number of data
        int receiveSlot;
        std::int32_t model;
        MappingCode code;
        int slot;
    } cases[] = {
        {"length of slot 1 before the command of slot 2", 2, 1, kModelThreeSubnets,
         MappingCode::MapLengthInvalid, 1},
        {"command of slot 1 before the length of slot 3", 1, 3, kModelThreeSubnets,
         MappingCode::DataCountEmpty, 1},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        Project p = EmptyProject(c.model);
        AddCommand(Subnet(p, c.masterSlot, ValueText::ModbusMaster), "1", "3", "");
        Subnet(p, c.receiveSlot, ValueText::UserConfig, false, ValueText::ReceivingOnlyMode)
            .m_user.m_strMapLength = "-1";
        const MappingResult r = Automap(p, false);
        EXPECT_EQ(r.code, c.code);
        EXPECT_EQ(r.slot, c.slot);
        if (c.code == MappingCode::MapLengthInvalid) {
            // The stored message is the length text filled with the slot number.
            EXPECT_EQ(r.message, FormatText(LoadString(MappingText::AutomapMapLengthInvalid), {"1"}));
        }
    }
    // Outside the model's slots a bad length is never read.
    Project p = EmptyProject(kModelTwoSubnets);
    Subnet(p, 3, ValueText::UserConfig, false, ValueText::ReceivingOnlyMode).m_user.m_strMapLength = "-1";
    EXPECT_TRUE(Automap(p, false).Passed()) << "slot 3 is not part of the two-subnet model";
}

// A count beyond any 64-bit value, or an INT64_MAX count plus an INT64_MAX bit offset, has to come
// out as out of range rather than wrap into a small size. After the first count is set to 1, the
// coil read alone must still be refused.
TEST(Automap, HugeCountIsOutOfRangeWithoutOverflow) {
    Project p = EmptyProject();
    CONFIG& master = Subnet(p, 1, ValueText::ModbusMaster);
    AddNode(master, "1");
    AddCommand(master, "1", "3", "99999999999999999999999");
    AddCommand(master, "1", "1", "9223372036854775807", "9223372036854775807");
    EXPECT_EQ(Automap(p, false).code, MappingCode::OutOfRange);
    master.m_command[0].m_strDataCount = "1";
    EXPECT_EQ(Automap(p, false).code, MappingCode::OutOfRange);
}

// 513 registers are 1026 bytes, one register past the 1024-byte area. A silent success neither
// reports nor marks the project modified. A refusal is reported whether silent or not and never
// marks it.
TEST(Automap, MessagesAndModifiedFlagFollowTheSilentSetting) {
    struct Case {
        bool silent;
        bool fits;
        int messageId;
        bool modified;
        PromptIcon icon;  // success is information, a refusal an exclamation mark
    } cases[] = {
        {false, true, MappingText::AutomapDone, true, PromptIcon::Information},
        {true, true, 0, false, PromptIcon::Information},
        {false, false, MappingText::MappingOutOfRange, false, PromptIcon::Exclamation},
        {true, false, MappingText::MappingOutOfRange, false, PromptIcon::Exclamation},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(testing::Message() << "silent " << c.silent << " fits " << c.fits);
        Project p = EmptyProject();
        CONFIG& master = Subnet(p, 1, ValueText::ModbusMaster);
        AddNode(master, "1");
        AddCommand(master, "1", "3", c.fits ? "1" : "513");
        const MappingResult r = Automap(p, c.silent);
        EXPECT_EQ(r.messageId, c.messageId);
        EXPECT_EQ(p.m_State.ConfigModified, c.modified);

        ScriptedPrompt prompt;
        // ShowMappingResult shows nothing for id 0 and otherwise one OK prompt.
        ShowMappingResult(prompt, r);
        if (c.messageId == 0) {
            EXPECT_TRUE(prompt.asked.empty());
        } else {
            ASSERT_EQ(prompt.asked.size(), 1u);
            EXPECT_EQ(prompt.asked[0].id, c.messageId);
            EXPECT_EQ(prompt.asked[0].buttons, PromptButtons::Ok);
            EXPECT_EQ(prompt.asked[0].icon, c.icon);
        }
    }
}

// Every slot is a Modbus master without commands. The only change is the modified flag, and the
// success text still comes back.
TEST(Automap, EmptyProjectReportsSuccessAndWritesNothing) {
    Project p = EmptyProject();
    for (int s = 0; s < kSlotCount; ++s) Subnet(p, s, ValueText::ModbusMaster);
    Project expected = p;
    expected.m_State.ConfigModified = true;
    const MappingResult r = Automap(p, false);
    EXPECT_EQ(r.message, "Automatic mapping is successful!");
    EXPECT_TRUE(p == expected);
}

// A second run over its own output gives the same project, so placement depends on nothing it
// wrote, including the preset "3ff" of a command that is placed again.
TEST(Automap, SecondRunGivesTheSameProject) {
    Project p = EmptyProject();
    CONFIG& master = Subnet(p, 1, ValueText::ModbusMaster, true);
    AddNode(master, "1");
    AddNode(master, "2");
    AddCommand(master, "2", "1", "10");
    AddCommand(master, "1", "16", "3");
    AddCommand(master, "1", "4", "5", "", "3ff");
    CONFIG& user = Subnet(p, 2, ValueText::UserConfig, true, ValueText::PollMode);
    AddNode(user, "4");
    AddFrame(user, "4", "101", {UserFrame::Bits, 9, 3}, {UserFrame::Bytes, 6});
    ASSERT_TRUE(Automap(p, false).Passed());
    const Project once = p;
    ASSERT_TRUE(Automap(p, false).Passed());
    EXPECT_TRUE(p == once);
}
