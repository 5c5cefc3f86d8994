/*
 * Checks the CONFIG constructor that snapshots a subnet. It copies the protocol and the four
 * parameter blocks, stores the node and command counts, and copies only the table entries below
 * those counts. Entries beyond them stay as in a default record, and counts outside 0..48 copy
 * only the entries that exist.
 */
#include <gtest/gtest.h>

#include "model/Config.h"
#include "support/SampleFrame.h"

namespace {

// Fills every node and command with distinct values, including byte 3 of each frame, so that any
// entry copied, missed or shifted shows up in a comparison.
struct Tables {
    std::array<NODE, kMaxNodes> nodes{};
    std::array<INSTRUCTION, kMaxCommands> commands{};
    Tables() {
        for (int i = 0; i < kMaxNodes; ++i)
            nodes[i] = {std::to_string(i + 1), std::string("Node-").append(std::to_string(i + 1))};
        for (int i = 0; i < kMaxCommands; ++i) {
            commands[i].m_strFunctionCode = std::to_string(101 + i);
            commands[i].m_strRespByteSwap = "No Swap";
            commands[i].m_strReserved3 = "reserved";
            commands[i].m_nNodeIndex = i + 1;
            commands[i].m_byFrame = SampleFrame();
            commands[i].m_byFrame[3] = static_cast<std::uint8_t>(i);
        }
    }
};

// Sets one recognisable field in each parameter block so the test can see that every block is
// passed through.
CONFIG Snapshot(const Tables& t, std::int32_t nodes, std::int32_t commands) {
    MASTERPARAM master;
    master.m_strBaudRate = "19200";
    master.m_strDemotionTime = "10000";
    SLAVEPARAM slave;
    slave.m_strReserved3 = "s";
    CUSTOMPARAM custom;
    custom.m_strByteSwap = "No Swap";
    USERPARAM user;
    user.m_strCommMode = "Receiving Only Mode ";
    return CONFIG("User Config", master, slave, custom, user, nodes, commands, t.nodes, t.commands);
}

}  // namespace

// Node index 2 lies beyond a count of 2 and stays empty, while commands 0..2 keep their own frame
// byte.
TEST(ConfigSnapshot, CopiesTheBlocksAndTheEntriesBelowTheCounts) {
    const Tables t;
    const CONFIG c = Snapshot(t, 2, 3);
    EXPECT_EQ(c.m_strProtocol, "User Config");
    EXPECT_EQ(c.m_master.m_strBaudRate, "19200");
    EXPECT_EQ(c.m_master.m_strDemotionTime, "10000");
    EXPECT_EQ(c.m_slave.m_strReserved3, "s");
    EXPECT_EQ(c.m_custom.m_strByteSwap, "No Swap");
    EXPECT_EQ(c.m_user.m_strCommMode, "Receiving Only Mode ");
    EXPECT_EQ(c.m_nNodeCount, 2);
    EXPECT_EQ(c.m_nCommandCount, 3);
    EXPECT_EQ(c.m_nFileVersion, 0);

    EXPECT_EQ(c.m_node[0], t.nodes[0]);
    EXPECT_EQ(c.m_node[1], t.nodes[1]);
    EXPECT_EQ(c.m_node[2], NODE{});
    for (int i = 0; i < 3; ++i) {
        EXPECT_EQ(c.m_command[i], t.commands[i]) << i;
        EXPECT_EQ(c.m_command[i].m_byFrame[3], i);
    }
    // Entries beyond the counts are those of a new record: empty texts, zero frames.
    EXPECT_EQ(c.m_command[3], INSTRUCTION{});
    EXPECT_EQ(c.m_command[47], INSTRUCTION{});
}

// A negative count copies nothing. A count past 48 is held to 48, the size of both tables, as the
// full comparison shows.
TEST(ConfigSnapshot, CountsOutsideTheTablesCopyOnlyWhatExists) {
    const Tables t;
    const CONFIG none = Snapshot(t, -1, 0);
    EXPECT_EQ(none.NodesInUse(), 0);
    EXPECT_EQ(none.m_node[0], NODE{});
    EXPECT_EQ(none.m_command[0], INSTRUCTION{});

    const CONFIG full = Snapshot(t, 48, 48);
    EXPECT_EQ(full.m_node, t.nodes);
    EXPECT_EQ(full.m_command, t.commands);

    const CONFIG over = Snapshot(t, 1000, 49);
    EXPECT_EQ(over.NodesInUse(), 48);
    EXPECT_EQ(over.CommandsInUse(), 48);
    EXPECT_EQ(over.m_command, t.commands);
}

// A default record has empty texts, zero counts and file version, and zeroed frames.
TEST(ConfigSnapshot, NewRecordIsEmpty) {
    const CONFIG c;
    EXPECT_EQ(c.m_strProtocol, "");
    EXPECT_EQ(c.m_nNodeCount, 0);
    EXPECT_EQ(c.m_nCommandCount, 0);
    EXPECT_EQ(c.m_nFileVersion, 0);
    EXPECT_EQ(c.m_command[0].m_nNodeIndex, 0);
    EXPECT_EQ(c.m_command[0].m_byFrame, FrameBytes{});
}
