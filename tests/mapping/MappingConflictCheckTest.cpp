/*
 * Drives CheckMappingConflict through table-driven cases and also exercises OccupancyMap directly.
 * Each case builds a fresh project with the fixture helpers, runs the check, and compares the
 * result's code, slot and command index. For failing codes it also compares the message that
 * RunCases expects. The cases place Modbus commands, user-config frames and receive-only blocks
 * into an input map or an output map, and cover bit-level neighbours, overflowing texts and which
 * gateway model's slots are checked. The OccupancyMap tests pin the counter rules the check relies
 * on: a refused run marks nothing, and only counters below kTestedCounters raise double use.
 */
#include <gtest/gtest.h>

#include <functional>

#include "mapping/DownloadChecks.h"
#include "mapping/OccupancyMap.h"
#include "model/ValueText.h"
#include "res/MappingText.h"
#include "support/MappingFixtures.h"

using namespace fixture;

namespace {

// One table row: the callback fills an empty project, and the expected slot and command are -1
// when the code is Passed.
struct ConflictCase {
    const char* name;
    std::function<void(Project&)> build;
    MappingCode code;
    int slot;
    int command;
};

// Every case gets its own EmptyProject, so no marks carry over between cases, and SCOPED_TRACE
// tags each failure with the case name.
void RunCases(const std::vector<ConflictCase>& cases) {
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        Project p = EmptyProject();
        c.build(p);
        const MappingResult r = CheckMappingConflict(p);
        EXPECT_EQ(r.code, c.code);
        EXPECT_EQ(r.slot, c.slot);
        EXPECT_EQ(r.command, c.command);
        // Conflict and MarkOutsideMap both expect the same MappingConflict id and English text;
        // only a pass expects message id 0.
        if (c.code == MappingCode::Passed) {
            EXPECT_EQ(r.messageId, 0);
        } else {
            EXPECT_EQ(r.messageId, MappingText::MappingConflict);
            EXPECT_EQ(r.message, "Mapping address conflict, download failed!");
        }
    }
}

// Slot 1 with status words off is the default, so most cases state only what differs.
CONFIG& Master(Project& p, int slot = 1, bool statusWord = false) {
    return Subnet(p, slot, ValueText::ModbusMaster, statusWord);
}

}  // namespace

TEST(CheckMappingConflict, ModbusCommands) {
    RunCases({
        {"read over the status words",
         [](Project& p) {
             // With status words on, a one-register read at 0 collides as command 0, while the
             // same read at 2 passes, so the status words lie within bytes 0 and 1.
             CONFIG& c = Master(p, 1, true);
             AddCommand(c, "1", "3", "1", "", "0");
             AddCommand(c, "1", "16", "1", "", "4000");
         },
         MappingCode::Conflict, 1, 0},
        {"read behind the status words",
         [](Project& p) {
             CONFIG& c = Master(p, 1, true);
             AddCommand(c, "1", "3", "1", "", "2");
             AddCommand(c, "1", "16", "1", "", "4000");
         },
         MappingCode::Passed, -1, -1},
        {"two writes overlapping by one byte",
         [](Project& p) {
             CONFIG& c = Master(p);
             // A register takes two bytes: 0x4000..0x4001 and 0x4001..0x4002 share 0x4001, and the
             // later command is the one reported.
             AddCommand(c, "1", "6", "1", "", "4000");
             AddCommand(c, "1", "6", "1", "", "4001");
         },
         MappingCode::Conflict, 1, 1},
        {"coils at bit offsets 0 and 1 of one byte",
         [](Project& p) {
             CONFIG& c = Master(p);
             // Bits 0 and 1 of byte 0x4000 share a byte but no bit, so marking is per bit.
             AddCommand(c, "1", "5", "1", "0", "4000");
             AddCommand(c, "1", "5", "1", "1", "4000");
         },
         MappingCode::Passed, -1, -1},
        {"bit neighbours: bits 86..89 and 8a",
         [](Project& p) {
             CONFIG& c = Master(p);
             // Address 0x10 bit 6 is bit 0x10×8+6 = 0x86, and four bits run to 0x89; the next
             // command at 0x11 bit 2 starts at 0x8a, right after it.
             AddCommand(c, "1", "1", "4", "6", "10");
             AddCommand(c, "1", "2", "1", "2", "11");
         },
         MappingCode::Passed, -1, -1},
        {"bit neighbours sharing bit 89",
         [](Project& p) {
             CONFIG& c = Master(p);
             AddCommand(c, "1", "1", "4", "6", "10");
             // Offset 1 at 0x11 is bit 0x89, the last bit of the first run, and one shared bit is
             // enough for a conflict.
             AddCommand(c, "1", "2", "1", "1", "11");
         },
         MappingCode::Conflict, 1, 1},
        {"registers count 16 bits each whatever their byte handling",
         [](Project& p) {
             CONFIG& c = Master(p);
             // The input register at 0x20 fills 0x20 and 0x21 despite its byte-swap text, so a
             // discrete input at bit 0 of 0x21 collides.
             AddCommand(c, "1", "4", "1", "", "20").m_strByteSwap = "Low Byte";
             AddCommand(c, "1", "1", "1", "0", "21");
         },
         MappingCode::Conflict, 1, 1},
        {"commands of different slots",
         [](Project& p) {
             // Slots share one map: four registers at 0 take bytes 0..7, so slot 3's register at
             // 6..7 collides and is reported as slot 3 command 0.
             AddCommand(Master(p, 1), "1", "3", "4", "", "0");
             AddCommand(Master(p, 3), "1", "4", "1", "", "6");
         },
         MappingCode::Conflict, 3, 0},
        {"commands without a node are marked too",
         [](Project& p) {
             CONFIG& c = Master(p);
             // Only node 1 exists, yet the node-9 command at byte 1 still collides with the read
             // of 0..1.
             AddNode(c, "1");
             AddCommand(c, "1", "3", "1", "", "0");
             AddCommand(c, "9", "3", "1", "", "1");
         },
         MappingCode::Conflict, 1, 1},
    });
}

TEST(CheckMappingConflict, ThreeCharacterWriteAddressCountsAsInput) {
    RunCases({
        {"write 3ff and read 3fe overlap in the input map",
         [](Project& p) {
             CONFIG& c = Master(p);
             // The three-character write text 3ff lands in the input map at 0x3ff, meeting the
             // read of 0x3fe..0x3ff.
             AddCommand(c, "1", "16", "1", "", "3ff");
             AddCommand(c, "1", "4", "1", "", "3fe");
         },
         MappingCode::Conflict, 1, 1},
        {"write 3ff and write 43ff lie in different maps",
         [](Project& p) {
             CONFIG& c = Master(p);
             AddCommand(c, "1", "16", "1", "", "3ff");
             // 43ff also reads as 0x3ff, but as a four-character text it goes to the output map,
             // apart from 3ff.
             AddCommand(c, "1", "16", "1", "", "43ff");
         },
         MappingCode::Passed, -1, -1},
        {"marks past the tested 1024 bytes are not counted",
         [](Project& p) {
             CONFIG& c = Master(p);
             // Two registers from 0x3ff take 0x3ff..0x402 and the write at 400 takes 0x400..0x401;
             // they share only 0x400 and 0x401, i.e. counters 1024 and up, which are not tested.
             AddCommand(c, "1", "16", "2", "", "3ff");
             AddCommand(c, "1", "6", "1", "", "400");
         },
         MappingCode::Passed, -1, -1},
    });
}

TEST(CheckMappingConflict, UserConfigFramesAndBlocks) {
    RunCases({
        {"request in the output area against a write",
         [](Project& p) {
             // A two-byte request at 0x4000 meets slot 2's register at 0x4001..0x4002, and the
             // later slot is reported.
             AddFrame(Subnet(p, 1, ValueText::UserConfig, false, ValueText::PollMode), "1", "101",
                      {UserFrame::Bytes, 2, 0, 0x4000}, {});
             AddCommand(Master(p, 2), "1", "16", "1", "", "4001");
         },
         MappingCode::Conflict, 2, 0},
        {"request below 4000 lies in the input map",
         [](Project& p) {
             AddFrame(Subnet(p, 1, ValueText::UserConfig, false, ValueText::PollMode), "1", "101",
                      {UserFrame::Bits, 3, 2, 0x10}, {});
             AddCommand(Master(p, 2), "1", "2", "1", "4", "10");
         },
         MappingCode::Conflict, 2, 0},
        {"response bits beside a request's bits",
         [](Project& p) {
             AddFrame(Subnet(p, 1, ValueText::UserConfig, false, ValueText::PollMode), "1", "101",
                      {UserFrame::Bits, 3, 0, 0x10}, {UserFrame::Bits, 5, 3, 0x10});
         },
         MappingCode::Passed, -1, -1},
        {"a count of 0 marks nothing",
         [](Project& p) {
             AddFrame(Subnet(p, 1, ValueText::UserConfig, false, ValueText::PollMode), "1", "101",
                      {UserFrame::Bytes, 0, 0, 0x4000}, {});
             // A zero-byte request leaves 0x4000 free for the single-register write.
             AddCommand(Master(p, 2), "1", "6", "1", "", "4000");
         },
         MappingCode::Passed, -1, -1},
        {"receive-only block over the status words",
         [](Project& p) {
             AddCommand(Master(p, 1, true), "1", "16", "1", "", "4000");
             // A receive-only block at 1 with length 4 covers bytes 1..4 and meets slot 1's status
             // words; a block has no command, so command is -1.
             CONFIG& u = Subnet(p, 2, ValueText::UserConfig, false, ValueText::ReceivingOnlyMode);
             u.m_user.m_strMapAddress = "1";
             u.m_user.m_strMapLength = "4";
         },
         MappingCode::Conflict, 2, -1},
        {"a block in a mode other than polling",
         [](Project& p) {
             // An empty mode text still marks the block: 0xa..0xd against a register at 0xc..0xd.
             CONFIG& u = Subnet(p, 1, ValueText::UserConfig, false, "");
             u.m_user.m_strMapAddress = "a";
             u.m_user.m_strMapLength = "4";
             AddCommand(Master(p, 2), "1", "4", "1", "", "c");
         },
         MappingCode::Conflict, 2, 0},
    });
}

// Marks that would fall outside a map fail the check instead of writing past it.
TEST(CheckMappingConflict, MarksOutsideTheirMapFail) {
    RunCases({
        {"read at 4000 whose node is missing",
         [](Project& p) {
             // Node 2 is missing, yet the read with text 4000 is still placed and refused as
             // outside its map rather than skipped.
             CONFIG& c = Master(p);
             AddNode(c, "1");
             AddCommand(c, "2", "3", "1", "", "4000");
         },
         MappingCode::MarkOutsideMap, 1, 0},
        {"four-character write text below 4000",
         [](Project& p) { AddCommand(Master(p), "1", "16", "1", "", "0100"); }, MappingCode::MarkOutsideMap,
         1, 0},
        {"five-character write text", [](Project& p) { AddCommand(Master(p), "1", "6", "1", "", "04000"); },
         MappingCode::MarkOutsideMap, 1, 0},
        {"response in the output area",
         [](Project& p) {
             // A response at 0x4000 is refused as outside, unlike a request at the same address in
             // the earlier case.
             AddFrame(Subnet(p, 1, ValueText::UserConfig, false, ValueText::PollMode), "1", "101", {},
                      {UserFrame::Bytes, 1, 0, 0x4000});
         },
         MappingCode::MarkOutsideMap, 1, 0},
        {"request at the top of the frame's address range",
         [](Project& p) {
             // A one-byte request at 0xFFFF is refused instead of wrapping.
             AddFrame(Subnet(p, 1, ValueText::UserConfig, false, ValueText::PollMode), "1", "101",
                      {UserFrame::Bytes, 1, 0, 0xFFFF}, {});
         },
         MappingCode::MarkOutsideMap, 1, 0},
        {"receive-only block past the map",
         [](Project& p) {
             // Address 7ff with length 2 puts the block's second byte at 0x800, past the map.
             CONFIG& u = Subnet(p, 2, ValueText::UserConfig, false, ValueText::ReceivingOnlyMode);
             u.m_user.m_strMapAddress = "7ff";
             u.m_user.m_strMapLength = "2";
         },
         MappingCode::MarkOutsideMap, 2, -1},
        {"huge number of data",
         [](Project& p) { AddCommand(Master(p), "1", "3", "99999999999999999999", "", "0"); },
         MappingCode::MarkOutsideMap, 1, 0},
        {"huge mapping address",
         [](Project& p) { AddCommand(Master(p), "1", "4", "1", "", "ffffffffffffffff"); },
         MappingCode::MarkOutsideMap, 1, 0},
        {"the first problem is reported",
         [](Project& p) {
             // The two writes conflict at command 1 before the third, outside, read is reached, so
             // only the first problem is returned.
             CONFIG& c = Master(p);
             AddCommand(c, "1", "6", "1", "", "4000");
             AddCommand(c, "1", "6", "1", "", "4000");
             AddCommand(c, "1", "3", "1", "", "4000");
         },
         MappingCode::Conflict, 1, 1},
    });
}

// "-1" is an unfilled bit offset: such a command marks nothing, neither bit 7 of
// the byte before its address nor anything outside the map.
TEST(CheckMappingConflict, UnfilledBitOffsetMarksNothing) {
    RunCases({
        {"bit offset -1 at address 0", [](Project& p) { AddCommand(Master(p), "1", "1", "1", "-1", "0"); },
         MappingCode::Passed, -1, -1},
        {"bit offset -1 after a coil in bit 7 of the byte before",
         [](Project& p) {
             CONFIG& c = Master(p);
             // A coil in bit 7 of 0xf is bit 0x7f, the bit that offset -1 at 0x10 would reach if
             // taken as a number.
             AddCommand(c, "1", "2", "1", "7", "f");
             AddCommand(c, "1", "1", "2", "-1", "10");
         },
         MappingCode::Passed, -1, -1},
        {"output coils at bit offset -1 after a coil in bit 7 of the byte before",
         [](Project& p) {
             CONFIG& c = Master(p);
             AddCommand(c, "1", "5", "1", "7", "400f");
             AddCommand(c, "1", "15", "2", "-1", "4010");
         },
         MappingCode::Passed, -1, -1},
        {"the command's own bits are not marked either",
         [](Project& p) {
             CONFIG& c = Master(p);
             // Nine bits from 0x10 would cover bit 0 of 0x10 if marked, yet the coil there passes.
             AddCommand(c, "1", "1", "9", "-1", "10");
             AddCommand(c, "1", "2", "1", "0", "10");
         },
         MappingCode::Passed, -1, -1},
    });
}

TEST(CheckMappingConflict, OnlyTheModelsSlots) {
    // The two-subnet model leaves slot 3 out, so identical reads at 0 in slots 1 and 3 pass until
    // the model has three subnets.
    Project p = EmptyProject(kModelTwoSubnets);
    AddCommand(Master(p, 1), "1", "3", "1", "", "0");
    AddCommand(Master(p, 3), "1", "3", "1", "", "0");
    EXPECT_TRUE(CheckMappingConflict(p).Passed());
    p.m_State.GatewayModel = kModelThreeSubnets;
    EXPECT_EQ(CheckMappingConflict(p).code, MappingCode::Conflict);
}

TEST(OccupancyMap, MarksStayInsideTheMap) {
    // Add takes a start counter and a length. Zero or negative lengths mark nothing and succeed. A
    // run leaving the counters is refused whole, even with a length near the int64 maximum.
    OccupancyMap map;
    EXPECT_EQ(map.Add(0, 0), OccupancyMap::Mark::Done);
    EXPECT_EQ(map.Add(5, -3), OccupancyMap::Mark::Done);
    EXPECT_EQ(map.Add(-1, 1), OccupancyMap::Mark::Outside);
    EXPECT_EQ(map.Add(OccupancyMap::kCounters - 1, 2), OccupancyMap::Mark::Outside);
    EXPECT_EQ(map.Add(0, OccupancyMap::kCounters + 1), OccupancyMap::Mark::Outside);
    EXPECT_EQ(map.Add(0, std::numeric_limits<std::int64_t>::max()), OccupancyMap::Mark::Outside);
    EXPECT_FALSE(map.HasDoubleUse()) << "a refused run marks nothing";
    // The last counter takes two marks without DoubleUse because it lies past kTestedCounters. The
    // last tested counter raises DoubleUse on its second mark and then reads 2.
    EXPECT_EQ(map.Add(OccupancyMap::kCounters - 1, 1), OccupancyMap::Mark::Done);
    EXPECT_EQ(map.Add(OccupancyMap::kCounters - 1, 1), OccupancyMap::Mark::Done) << "not a tested counter";
    EXPECT_FALSE(map.HasDoubleUse());
    EXPECT_EQ(map.Add(OccupancyMap::kTestedCounters - 1, 1), OccupancyMap::Mark::Done);
    EXPECT_EQ(map.Add(OccupancyMap::kTestedCounters - 1, 1), OccupancyMap::Mark::DoubleUse);
    EXPECT_TRUE(map.HasDoubleUse());
    EXPECT_EQ(map.Counter(OccupancyMap::kTestedCounters - 1), 2);
}

TEST(OccupancyMap, BitRunFromANegativeOffsetMarksNothing) {
    // AddBits(byte, offset, count) addresses counter byte×8+offset. Offset -1 marks nothing,
    // neither counter 15 nor counter 16.
    OccupancyMap map;
    EXPECT_EQ(map.AddBits(2, -1, 4), OccupancyMap::Mark::Done);
    EXPECT_EQ(map.Counter(15), 0);
    EXPECT_EQ(map.Counter(16), 0);
    EXPECT_EQ(map.AddBits(2, 6, 4), OccupancyMap::Mark::Done);  // bits 6, 7 of byte 2, 0, 1 of byte 3
    EXPECT_EQ(map.Counter(21), 0);
    // Bits 22..25 are marked once, and their neighbours 21 and 26 stay at 0.
    EXPECT_EQ(map.Counter(22), 1);
    EXPECT_EQ(map.Counter(25), 1);
    EXPECT_EQ(map.Counter(26), 0);
    // Byte kCounters/8 bit 0 is counter kCounters, one past the last, so it is refused.
    EXPECT_EQ(map.AddBits(OccupancyMap::kCounters / 8, 0, 1), OccupancyMap::Mark::Outside);
}
