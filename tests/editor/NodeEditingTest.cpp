/*
 * Checks AddNode and DeleteNode against the fixture project. AddNode resolves a subnet or node
 * item to its subnet and applies the node limits. It then either shows exactly one message and
 * changes nothing, or appends a node at the smallest free address and marks the configuration
 * modified. DeleteNode removes one node in use together with its commands and shifts the node
 * indexes of later commands down.
 */
#include <gtest/gtest.h>

#include <functional>

#include "NodeEditFixture.h"
#include "editor/NodeEditing.h"

namespace {

// Layout 1 makes slot 1 the RS232 subnet, layout 2 makes it slot 2; each may hold a single node.
const char* const kRs232One = "Subnet 1-RS232 can only add one node";
const char* const kRs232Two = "Subnet 2-RS232 can only add one node";
// Given when the two subnets of layout 1 already hold four nodes between them.
const char* const kFourNodes =
    "The maximum number of nodes in Subnt 1-RS232 and Subnet 2-RS485 is 4. Please delete extra nodes and "
    "download again!";
// Given when a subnet already holds 48 nodes.
const char* const kNodesOverflow = "The number of nodes overflow!";

}  // namespace

TEST(NodeEditing, AddNode) {
    struct Case {
        const char* name;
        std::function<void(NodeEditFixture&)> setup;
        ItemRef target;
        const char* message;  // nullptr: the node is added
        int slot;
        const char* address;
    } cases[] = {
        {"smallest free address, appended",
         [](NodeEditFixture& f) {
             // Addresses 1, 2 and 4 are taken, so 3 is the smallest free one; the new node still
             // goes to the end, after "4".
             f.Nodes(1, {"1", "2", "4"});
         },
         NodeEditFixture::Subnet(1), nullptr, 1, "3"},
        {"from a node item to its subnet", [](NodeEditFixture& f) { f.Nodes(2, {"2"}); },
         NodeEditFixture::Node(2, 1), nullptr, 2, "1"},
        {"not-filled address blocks nothing", [](NodeEditFixture& f) { f.Nodes(1, {"-1"}); },
         NodeEditFixture::Subnet(1), nullptr, 1, "1"},
        {"48th node", [](NodeEditFixture& f) { f.NodeCount(3, 47); }, NodeEditFixture::Subnet(3), nullptr, 3,
         "48"},
        {"49th node", [](NodeEditFixture& f) { f.NodeCount(3, 48); }, NodeEditFixture::Subnet(3),
         kNodesOverflow, 3, nullptr},
        {"RS232 subnet full, layout 1",
         [](NodeEditFixture& f) {
             // Slot 1 is the RS232 subnet and already has its node, so a second one is refused
             // both from the subnet item and, in the next case, from its node item.
             f.TwoSubnets(1);
             f.Nodes(1, {"1"});
         },
         NodeEditFixture::Subnet(1), kRs232One, 1, nullptr},
        {"node of the RS232 subnet, layout 1",
         [](NodeEditFixture& f) {
             f.TwoSubnets(1);
             f.Nodes(1, {"1"});
         },
         NodeEditFixture::Node(1, 1), kRs232One, 1, nullptr},
        {"RS232 subnet full, layout 2",
         [](NodeEditFixture& f) {
             f.TwoSubnets(2);
             f.Nodes(2, {"1"});
         },
         NodeEditFixture::Subnet(2), kRs232Two, 2, nullptr},
        {"RS485 subnet of layout 2 takes more nodes",
         [](NodeEditFixture& f) {
             // In layout 2 slot 1 is the RS485 subnet, so two nodes do not stop a third at address
             // "3".
             f.TwoSubnets(2);
             f.Nodes(1, {"1", "2"});
         },
         NodeEditFixture::Subnet(1), nullptr, 1, "3"},
        {"empty RS232 subnet, four nodes in all",
         [](NodeEditFixture& f) {
             // The RS232 subnet is empty, yet 0 + 4 nodes already reach the joint limit of four.
             f.TwoSubnets(1);
             f.NodeCount(2, 4);
         },
         NodeEditFixture::Subnet(1), kFourNodes, 1, nullptr},
        {"RS485 subnet at four nodes in all",
         [](NodeEditFixture& f) {
             f.TwoSubnets(1);
             // 1 + 3 = 4 nodes, so the RS485 subnet refuses another even though it alone holds
             // three.
             f.NodeCount(1, 1);
             f.NodeCount(2, 3);
         },
         NodeEditFixture::Node(2, 1), kFourNodes, 2, nullptr},
        {"three-subnet model has no such limit", [](NodeEditFixture& f) { f.NodeCount(1, 4); },
         NodeEditFixture::Subnet(1), nullptr, 1, "5"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        NodeEditFixture f;
        c.setup(f);
        // Snapshot so that a refusal can be shown to leave every table untouched.
        const Project before = f.project;
        const EditOutcome outcome = AddNode(f.edit, c.target);
        const CONFIG& config = f.project.m_Config[c.slot];
        // A refused add shows exactly one message and leaves ConfigModified unset; an accepted one
        // shows none.
        if (c.message) {
            ASSERT_EQ(f.prompt.asked.size(), 1u);
            EXPECT_EQ(f.prompt.asked[0].text, c.message);
            EXPECT_FALSE(outcome.changed);
            EXPECT_TRUE(SameTables(f.project, before));
            EXPECT_FALSE(f.project.m_State.ConfigModified);
        } else {
            EXPECT_TRUE(f.prompt.asked.empty());
            EXPECT_TRUE(outcome.changed);
            // select echoes the target as given, node items included, and no whole-tree rebuild is
            // asked for.
            EXPECT_EQ(outcome.select, c.target);
            EXPECT_FALSE(outcome.wholeTree);
            EXPECT_EQ(config.m_nNodeCount, before.m_Config[c.slot].m_nNodeCount + 1);
            // The new node is the last entry, named "Node-" followed by its address.
            const NODE& added = config.m_node[config.m_nNodeCount - 1];
            EXPECT_EQ(added.m_strAddress, c.address);
            EXPECT_EQ(added.m_strName, std::string("Node-") + c.address);
            EXPECT_TRUE(f.project.m_State.ConfigModified);
        }
    }
}

TEST(NodeEditing, AddNodeIgnoresItemsThatAreNoSubnetOrNode) {
    // Root, slot 0, a command item and slot 7 are all turned away; only slot 1 is checked
    // afterwards.
    for (ItemRef target : {ItemRef{ItemKind::Root, 0, 0}, NodeEditFixture::Subnet(0),
                           NodeEditFixture::CommandItem(1, 1), ItemRef{ItemKind::Subnet, 7, 0}}) {
        NodeEditFixture f;
        EXPECT_FALSE(AddNode(f.edit, target).changed);
        EXPECT_EQ(f.project.m_Config[1].m_nNodeCount, 0);
    }
}

TEST(NodeEditing, DeleteNodeTakesItsCommandsAlong) {
    NodeEditFixture f;
    f.Nodes(1, {"1", "2", "3"});
    f.Command(1, 1, "3").m_strMappingAddress = "a";
    f.Command(1, 2, "3");
    f.Command(1, 3, "16").m_strMappingAddress = "c";
    f.Command(1, 2, "16");
    f.Command(1, 3, "4").m_strMappingAddress = "e";

    // Node 2 owns the second and fourth commands. After deletion the three remaining commands keep
    // their order, and those of node 3 move to node index 2 while keeping slave address "3".
    const EditOutcome outcome = DeleteNode(f.edit, NodeEditFixture::Node(1, 2));
    EXPECT_TRUE(outcome.changed);
    // Nothing is selected afterwards, and the whole tree must be rebuilt because later node
    // positions shift.
    EXPECT_FALSE(outcome.select);
    EXPECT_TRUE(outcome.wholeTree);
    const CONFIG& config = f.project.m_Config[1];
    ASSERT_EQ(config.m_nNodeCount, 2);
    EXPECT_EQ(config.m_node[0].m_strAddress, "1");
    EXPECT_EQ(config.m_node[1].m_strAddress, "3");
    EXPECT_EQ(config.m_node[1].m_strName, "Node-3");
    ASSERT_EQ(config.m_nCommandCount, 3);
    const struct {
        const char* mapping;
        int node;
        const char* slave;
    } expected[] = {{"a", 1, "1"}, {"c", 2, "3"}, {"e", 2, "3"}};
    for (int i = 0; i < 3; ++i) {
        EXPECT_EQ(config.m_command[i].m_strMappingAddress, expected[i].mapping) << i;
        EXPECT_EQ(config.m_command[i].m_nNodeIndex, expected[i].node) << i;
        EXPECT_EQ(config.m_command[i].m_strSlaveAddress, expected[i].slave) << i;
    }
    EXPECT_TRUE(f.project.m_State.ConfigModified);
}

TEST(NodeEditing, DeleteNodeNeedsANodeInUse) {
    NodeEditFixture f;
    f.Nodes(1, {"1"});
    // Node(1, 2) lies past the single node and Node(1, 0) is below the 1-based range; neither
    // these nor a subnet or command item delete anything.
    for (ItemRef target : {NodeEditFixture::Subnet(1), NodeEditFixture::Node(1, 2),
                           NodeEditFixture::Node(1, 0), NodeEditFixture::CommandItem(1, 1)})
        EXPECT_FALSE(DeleteNode(f.edit, target).changed);
    EXPECT_EQ(f.project.m_Config[1].m_nNodeCount, 1);
    EXPECT_FALSE(f.project.m_State.ConfigModified);
}
