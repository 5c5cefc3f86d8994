/*
 * Checks that CopyNode and PasteNode work together to copy a node and paste it into a subnet.
 * CopyNode turns a node item into a NodeCopy. PasteNode then appends a node to the target subnet,
 * carries over the commands of the copied node and reports through the fixture's scripted prompt.
 * The cases cover renumbering of pasted commands in Modbus Master and User Config subnets, the
 * command limit of a subnet, and pastes that are refused and leave every table as it was.
 */
#include <gtest/gtest.h>

#include "NodeEditFixture.h"
#include "editor/NodeCopyPaste.h"

namespace {

// Expected text of the single message PasteNode gives when the target subnet cannot take every
// pasted command.
const char* const kCommandOverflow = "The  command number overflowed! ";

}  // namespace

TEST(NodeCopyPaste, CopyRemembersTheFullAddress) {
    NodeEditFixture f;
    f.Nodes(1, {"2", "12"});
    // Node(1, 2) is 1-based, so it names the second node, address "12"; the expected copy carries
    // true, slot 1 and that address.
    EXPECT_EQ(CopyNode(f.project, NodeEditFixture::Node(1, 2)), (NodeCopy{true, 1, "12"}));
    // A subnet item, a command item and node position 3, past the two nodes, all give the empty
    // NodeCopy.
    EXPECT_EQ(CopyNode(f.project, NodeEditFixture::Subnet(1)), NodeCopy{});
    EXPECT_EQ(CopyNode(f.project, NodeEditFixture::CommandItem(1, 1)), NodeCopy{});
    EXPECT_EQ(CopyNode(f.project, NodeEditFixture::Node(1, 3)), NodeCopy{});
}

TEST(NodeCopyPaste, PastesTheCommandsOfTheCopiedAddressOnly) {
    NodeEditFixture f;
    f.Nodes(1, {"2", "12"});
    // This command belongs to node 1, address "2", which is the address the pasted node receives,
    // yet it must not be carried over.
    f.Command(1, 1, "3").m_strMappingAddress = "from 2";
    INSTRUCTION& first = f.Command(1, 2, "4");
    first.m_strMappingAddress = "20";
    first.m_strStartAddress = "100";
    first.m_strDataCount = "8";
    first.m_strCheckType = "CRC";
    f.Command(1, 2, "16").m_strMappingAddress = "4020";
    // Slot 2 already uses address "1", so the pasted node is expected at address "2".
    f.Nodes(2, {"1"});

    const NodeCopy copy = CopyNode(f.project, NodeEditFixture::Node(1, 2));
    // The target is a subnet item: select stays on it while expand names the new second node of
    // slot 2.
    const EditOutcome outcome = PasteNode(f.edit, NodeEditFixture::Subnet(2), copy);
    EXPECT_TRUE(outcome.changed);
    EXPECT_EQ(outcome.select, NodeEditFixture::Subnet(2));
    EXPECT_EQ(outcome.expand, NodeEditFixture::Node(2, 2));  // the pasted node opens
    EXPECT_FALSE(outcome.wholeTree);
    const CONFIG& target = f.project.m_Config[2];
    ASSERT_EQ(target.m_nNodeCount, 2);
    EXPECT_EQ(target.m_node[1].m_strAddress, "2");
    ASSERT_EQ(target.m_nCommandCount, 2);
    EXPECT_EQ(target.m_command[0].m_strFunctionCode, "4");
    EXPECT_EQ(target.m_command[0].m_strMappingAddress, "20");
    EXPECT_EQ(target.m_command[0].m_strStartAddress, "100");
    EXPECT_EQ(target.m_command[0].m_strDataCount, "8");
    EXPECT_EQ(target.m_command[0].m_strCheckType, "CRC");
    EXPECT_EQ(target.m_command[1].m_strFunctionCode, "16");
    // Both pasted commands are rebound to the new node, node index 2 with its address "2" as slave
    // address in place of "12".
    for (int i = 0; i < 2; ++i) {
        EXPECT_EQ(target.m_command[i].m_nNodeIndex, 2);
        EXPECT_EQ(target.m_command[i].m_strSlaveAddress, "2");
        EXPECT_EQ(target.m_command[i].m_strIndexValue, std::to_string(i));  // numbered afresh
    }
    EXPECT_EQ(f.project.m_Config[1].m_nCommandCount, 3);  // the source is untouched
}

TEST(NodeCopyPaste, PastingIntoTheSourceSubnetCopiesEachCommandOnce) {
    NodeEditFixture f;
    f.Nodes(1, {"1"});
    f.Command(1, 1, "3").m_strIndexValue = "0";
    f.Command(1, 1, "16").m_strIndexValue = "1";
    // Snapshot used to show the two original commands, index values included, come through
    // unchanged.
    const Project before = f.project;
    // Source and target are the same subnet, reached through its node item; the commands the paste
    // appends must not be copied again, so two commands become exactly four.
    EXPECT_TRUE(
        PasteNode(f.edit, NodeEditFixture::Node(1, 1), CopyNode(f.project, NodeEditFixture::Node(1, 1)))
            .changed);
    const CONFIG& config = f.project.m_Config[1];
    EXPECT_EQ(config.m_nNodeCount, 2);
    ASSERT_EQ(config.m_nCommandCount, 4);
    EXPECT_EQ(config.m_command[0], before.m_Config[1].m_command[0]);
    EXPECT_EQ(config.m_command[1], before.m_Config[1].m_command[1]);
    EXPECT_EQ(config.m_command[2].m_nNodeIndex, 2);
    EXPECT_EQ(config.m_command[3].m_nNodeIndex, 2);
    // A paste that fits raises no message.
    EXPECT_TRUE(f.prompt.asked.empty());
}

TEST(NodeCopyPaste, GeneralCommandsContinueAfterTheTargetsHighestNumber) {
    NodeEditFixture f;
    f.UserConfig(1);
    f.UserConfig(2);
    f.Nodes(1, {"4"});
    // Its frame bytes and mapping address show which fields travel with a pasted User Config
    // command.
    INSTRUCTION& one = f.Command(1, 1, "101");
    one.m_byFrame[4] = 1;
    one.m_strMappingAddress = "30";
    f.Command(1, 1, "102").m_byFrame[5] = 2;
    f.Command(1, 1, "3");  // a Modbus command has no place in a User Config subnet
    f.Nodes(2, {"1"});
    f.Command(2, 1, "105");

    // The target's highest command number is 105, so the pasted 101 and 102 become 106 and 107;
    // the code 3 command is left out, giving three commands.
    PasteNode(f.edit, NodeEditFixture::Subnet(2), CopyNode(f.project, NodeEditFixture::Node(1, 1)));
    const CONFIG& target = f.project.m_Config[2];
    ASSERT_EQ(target.m_nCommandCount, 3);
    EXPECT_EQ(target.m_command[1].m_strFunctionCode, "106");
    EXPECT_EQ(target.m_command[2].m_strFunctionCode, "107");
    // Frame bytes are copied as they are, while the mapping address "30" is cleared and the slave
    // address follows the new node, "2".
    EXPECT_EQ(target.m_command[1].m_byFrame, one.m_byFrame);
    EXPECT_EQ(target.m_command[2].m_byFrame, f.project.m_Config[1].m_command[1].m_byFrame);
    EXPECT_EQ(target.m_command[1].m_strMappingAddress, "");
    EXPECT_EQ(target.m_command[1].m_strSlaveAddress, "2");
}

TEST(NodeCopyPaste, PastedCommandNumbersStayWithin255) {
    NodeEditFixture f;
    f.UserConfig(1);
    f.Nodes(1, {"1"});
    f.Command(1, 1, "355");
    f.Command(1, 1, "101");
    // 355 is above 255 and does not set the starting number; the highest valid number is 101, so
    // the two copies, taken in table order, become 102 and 103.
    PasteNode(f.edit, NodeEditFixture::Subnet(1), CopyNode(f.project, NodeEditFixture::Node(1, 1)));
    const CONFIG& config = f.project.m_Config[1];
    ASSERT_EQ(config.m_nCommandCount, 4);
    EXPECT_EQ(config.m_command[2].m_strFunctionCode, "102");
    EXPECT_EQ(config.m_command[3].m_strFunctionCode, "103");
}

TEST(NodeCopyPaste, AFullSubnetGivesTheLimitMessageOnce) {
    NodeEditFixture f;
    f.UserConfig(1);
    f.UserConfig(2);
    f.Nodes(1, {"1"});
    f.Command(1, 1, "101");
    f.Command(1, 1, "102");
    f.Command(1, 1, "103");
    f.Nodes(2, {"1"});
    // Fills slot 2 with 29 commands, numbered 110 to 138.
    for (int i = 0; i < 29; ++i) f.Command(2, 1, std::to_string(110 + i));
    // Only one of the three copied commands fits, 29 + 1 = 30. The paste still counts as a change
    // and adds the node, and the overflow is reported in one message rather than one per dropped
    // command.
    EXPECT_TRUE(
        PasteNode(f.edit, NodeEditFixture::Subnet(2), CopyNode(f.project, NodeEditFixture::Node(1, 1)))
            .changed);
    EXPECT_EQ(f.project.m_Config[2].m_nCommandCount, 30);
    EXPECT_EQ(f.project.m_Config[2].m_nNodeCount, 2);
    ASSERT_EQ(f.prompt.asked.size(), 1u);
    EXPECT_EQ(f.prompt.asked[0].text, kCommandOverflow);
}

TEST(NodeCopyPaste, RefusedPastesChangeNothing) {
    // Each case gives the target slot, whether slot 1 first becomes a full RS232 subnet, and the
    // one expected message, or nullptr for a refusal without a message.
    struct Case {
        const char* name;
        int targetSlot;
        bool twoSubnetRs232Full;
        const char* message;
    } cases[] = {
        {"other protocol", 3, false, nullptr},
        {"RS232 subnet already has its node", 1, true, "Subnet 1-RS232 can only add one node"},
    };
    for (const auto& c : cases) {
        NodeEditFixture f;
        // Slot 3 runs a protocol other than the Modbus Master source in slot 2, so a paste there
        // is refused without a message.
        f.project.m_Config[3].m_strProtocol = "Modbus Slave";
        f.Nodes(2, {"1"});
        f.Command(2, 1, "3");
        if (c.twoSubnetRs232Full) {
            // Two-subnet layout 1 makes slot 1 the RS232 subnet, which then already holds its one
            // node.
            f.TwoSubnets(1);
            f.Nodes(1, {"1"});
        }
        const Project before = f.project;
        EXPECT_FALSE(PasteNode(f.edit, NodeEditFixture::Subnet(c.targetSlot),
                               CopyNode(f.project, NodeEditFixture::Node(2, 1)))
                         .changed)
            << c.name;
        // SameTables compares nodes and commands of every slot, so neither the node nor any
        // command may have gone in before the refusal.
        EXPECT_TRUE(SameTables(f.project, before)) << c.name;
        EXPECT_EQ(f.prompt.asked.size(), c.message ? 1u : 0u) << c.name;
        // Guarded so that a missing message fails the size check above instead of reading an empty
        // list.
        if (c.message && !f.prompt.asked.empty()) {
            EXPECT_EQ(f.prompt.asked[0].text, c.message);
        }
    }
    NodeEditFixture none;
    none.Nodes(1, {"1"});
    // An empty NodeCopy, as CopyNode returns for anything but a node in use, pastes nothing.
    EXPECT_FALSE(PasteNode(none.edit, NodeEditFixture::Subnet(1), NodeCopy{}).changed);
}
