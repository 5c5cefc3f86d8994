/*
 * Checks the tree model. BuildTreeRoots picks the root items from bus type, gateway model and port
 * layout. BuildTree fills each shown subnet with its nodes and their commands, ItemLabel gives the
 * label of a single item and RenumberCommands rewrites the index values of commands. Subnet items
 * refer to slots, node and command items carry 1-based positions in their slot's tables, and
 * whether a subnet shows children follows SubnetShowsChildren. The helpers turn trees into label
 * lists and make RootShape comparable and printable.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "editor/TreeModel.h"
#include "support/ItemRefs.h"
#include "support/SampleProjects.h"

namespace {

// Label and reference of a root item without its children, so whole root lists can be compared in
// one expectation.
struct RootShape {
    std::string label;
    ItemRef ref;
};

std::vector<RootShape> RootShapes(const std::vector<TreeItem>& roots) {
    std::vector<RootShape> shapes;
    for (const auto& r : roots) shapes.push_back({r.label, r.ref});
    return shapes;
}

bool operator==(const RootShape& a, const RootShape& b) {
    return a.label == b.label && a.ref == b.ref;
}

// Found by GoogleTest through argument-dependent lookup, so a failed comparison prints each
// RootShape readably.
void PrintTo(const RootShape& s, std::ostream* os) {
    *os << '"' << s.label << "\" kind " << static_cast<int>(s.ref.kind) << " slot " << s.ref.slot << " index "
        << s.ref.index;
}

// Labels of a subnet's items as "node" or "node/command", depth first.
std::vector<std::string> Branch(const TreeItem& subnet) {
    std::vector<std::string> out;
    for (const auto& node : subnet.children) {
        out.push_back(node.label);
        for (const auto& command : node.children) out.push_back(node.label + "/" + command.label);
    }
    return out;
}

// The root item has kind Root with slot and index 0 for every bus type shown here.
constexpr ItemRef RootRef{ItemKind::Root, 0, 0};

}  // namespace

TEST(TreeModel, RootsFollowBusTypeModelAndLayout) {
    struct Case {
        int busType, model, layout;
        std::vector<RootShape> roots;
    } cases[] = {
        {2,
         0,
         0,
         {{"Ethernet", RootRef},
          {"Subnet 1", SubnetItem(1)},
          {"Subnet 2", SubnetItem(2)},
          {"Subnet 3", SubnetItem(3)}}},
        {2,
         0,
         2,
         {{"Ethernet", RootRef},
          {"Subnet 1", SubnetItem(1)},
          {"Subnet 2", SubnetItem(2)},
          {"Subnet 3", SubnetItem(3)}}},
        {2,
         1,
         1,
         {{"Ethernet", RootRef}, {"Subnet1-RS232", SubnetItem(1)}, {"Subnet2-RS485", SubnetItem(2)}}},
        {2,
         1,
         2,
         {{"Ethernet", RootRef}, {"Subnet1-RS485", SubnetItem(1)}, {"Subnet2-RS232", SubnetItem(2)}}},
        {0, 0, 1, {{"Field Bus", RootRef}, {"Subnet", SubnetItem(0)}}},
        {1, 1, 2, {{"Field Bus", RootRef}, {"Subnet", SubnetItem(0)}}},
        {3, 0, 1, {{"Field Bus", RootRef}, {"Subnet", SubnetItem(0)}}},
        {4, 0, 1, {{"Ethernet", RootRef}, {"__1", SubnetItem(0)}, {"__2", SubnetItem(1)}}},
        {9, 0, 1, {}},
        {-1, 0, 1, {}},
    };
    // Bus type 2 shows three subnets under model 0 whatever the layout, and under model 1 two
    // subnets whose RS232/RS485 order follows the layout. Bus types 0, 1 and 3 show one subnet on
    // slot 0 whatever the model, bus type 4 puts its two subnets on slots 0 and 1, and the unknown
    // types 9 and -1 give no roots.
    for (const auto& c : cases) {
        ProjectState state;
        state.BusType = c.busType;
        state.GatewayModel = c.model;
        state.PortLayout = c.layout;
        auto roots = BuildTreeRoots(state);
        EXPECT_EQ(RootShapes(roots), c.roots) << "bus " << c.busType << " model " << c.model;
        // BuildTreeRoots sets up the roots only; none has children yet.
        for (const auto& r : roots) EXPECT_TRUE(r.children.empty());
    }
}

TEST(TreeModel, ExampleProjectShowsEveryNodeWithItsTwoCommands) {
    for (int model : {kModelThreeSubnets, kModelTwoSubnets}) {
        const Project p = sample::Example(model, 2);
        const auto tree = BuildTree(p);
        // The three-subnet tree has four roots and the two-subnet tree three, the first being the
        // root item with no children.
        ASSERT_EQ(tree.size(), model == kModelThreeSubnets ? 4u : 3u);
        EXPECT_TRUE(tree[0].children.empty());
        for (size_t i = 1; i < tree.size(); ++i) {
            const int slot = static_cast<int>(i);
            // Command labels are the two-digit function code followed by the function's name.
            EXPECT_EQ(Branch(tree[i]), (std::vector<std::string>{"Node-1", "Node-1/03 Read Holding Register",
                                                                 "Node-1/16 Preset Multiple Registers"}));
            const TreeItem& node = tree[i].children[0];
            // The node is the first of its slot, and its two commands are the first and second
            // entries of the command table.
            EXPECT_EQ(node.ref, (ItemRef{ItemKind::Node, slot, 1}));
            EXPECT_FALSE(node.expanded);  // Modbus nodes stay closed
            EXPECT_EQ(node.children[0].ref, (ItemRef{ItemKind::Command, slot, 1}));
            EXPECT_EQ(node.children[1].ref, (ItemRef{ItemKind::Command, slot, 2}));
        }
    }
}

TEST(TreeModel, OnlyPollingSubnetsShowChildren) {
    struct Case {
        const char* protocol;
        const char* commMode;
        bool children;
    } cases[] = {
        {"Modbus Master", "Receiving Only Mode ", true},
        {"Modbus Slave", "Poll Mode", false},
        {"Custom Protocol", "Poll Mode", false},
        {"User Config", "Receiving Only Mode ", false},
        {"User Config", "Poll Mode", true},
        {"User Config", "Receiving Only Mode", true},  // without the trailing blank it is not receive-only
        {"modbus master", "Poll Mode", false},
    };
    for (const auto& c : cases) {
        Project p = sample::Example();
        p.m_Config[2].m_strProtocol = c.protocol;
        p.m_Config[2].m_user.m_strCommMode = c.commMode;
        // SubnetShowsChildren and BuildTree must agree: Modbus Master shows children in any comm
        // mode, Modbus Slave and Custom Protocol never, and User Config unless its comm mode is
        // exactly the receive-only string; protocol names are matched case sensitively.
        EXPECT_EQ(SubnetShowsChildren(p, 2), c.children) << c.protocol << "/" << c.commMode;
        EXPECT_EQ(!BuildTree(p)[2].children.empty(), c.children) << c.protocol << "/" << c.commMode;
    }
}

TEST(TreeModel, UserConfigCommandsShowTheirNumberUnderAnOpenNode) {
    Project p = sample::Example();
    CONFIG& subnet = p.m_Config[1];
    subnet.m_strProtocol = "User Config";
    subnet.m_nCommandCount = 0;
    sample::AddNode(subnet, "2");
    sample::AddCommand(subnet, 2, "105", "");
    sample::AddCommand(subnet, 1, "100", "");  // not a general command: hidden
    sample::AddCommand(subnet, 1, "3", "");
    sample::AddCommand(subnet, 2, "101", "");
    // In User Config, 105 and 101 show as Command-5 and Command-1, their number minus 100, in
    // table order; 100 and the Modbus code 3 stay hidden, which leaves node 1 without children.
    const auto tree = BuildTree(p);
    EXPECT_EQ(Branch(tree[1]),
              (std::vector<std::string>{"Node-1", "Node-2", "Node-2/Command-5", "Node-2/Command-1"}));
    // Node 1, with nothing visible, stays closed while node 2 opens.
    EXPECT_FALSE(tree[1].children[0].expanded);
    EXPECT_TRUE(tree[1].children[1].expanded);
    // Refs keep the positions in the command table: 105 is entry 1 and 101 entry 4.
    EXPECT_EQ(tree[1].children[1].children[0].ref, (ItemRef{ItemKind::Command, 1, 1}));
    EXPECT_EQ(tree[1].children[1].children[1].ref, (ItemRef{ItemKind::Command, 1, 4}));
}

TEST(TreeModel, CommandsWithoutNodeOrKnownFunctionGetNoItem) {
    Project p = sample::Example();
    CONFIG& subnet = p.m_Config[3];
    sample::AddCommand(subnet, 1, "7", "");
    sample::AddCommand(subnet, 1, "5", "").m_nNodeIndex = 0;
    sample::AddCommand(subnet, 1, "6", "").m_nNodeIndex = 2;  // one node only
    sample::AddCommand(subnet, 1, "6", "").m_nNodeIndex = -3;
    sample::AddCommand(subnet, 1, "1", "");
    // Only the function 1 command shows: 7 is no known code, and node indexes 0, 2 and -3 fall
    // outside the slot's single node.
    const auto tree = BuildTree(p);
    EXPECT_EQ(Branch(tree[3]), (std::vector<std::string>{"Node-1", "Node-1/03 Read Holding Register",
                                                         "Node-1/16 Preset Multiple Registers",
                                                         "Node-1/01 Read Coil Status"}));
    // The example's two commands plus the five added make the function 1 command the seventh
    // entry, hence ref index 7.
    EXPECT_EQ(tree[3].children[0].children[2].ref.index, 7);
}

TEST(TreeModel, FunctionNamesOfTheEightCodes) {
    const char* names[] = {"01 Read Coil Status",      "02 Read Input Status",
                           "03 Read Holding Register", "04 Read Input Register",
                           "05 Force Single Coil",     "06 Preset Single Register",
                           "15 Force Multiple Coils",  "16 Preset Multiple Registers"};
    const char* codes[] = {"1", "2", "3", "4", "5", "6", "15", "16"};
    Project p = sample::Example();
    CONFIG& subnet = p.m_Config[1];
    subnet.m_nCommandCount = 0;
    // One command per code in code order, all on node 1, so the children line up with the expected
    // names.
    for (const char* code : codes) sample::AddCommand(subnet, 1, code, "0");
    const auto tree = BuildTree(p);
    const auto& node = tree[1].children[0];
    ASSERT_EQ(node.children.size(), 8u);
    for (size_t i = 0; i < 8; ++i) EXPECT_EQ(node.children[i].label, names[i]);
}

TEST(TreeModel, TwoSubnetModelLeavesSlotThreeOut) {
    const auto tree = BuildTree(sample::Example(kModelTwoSubnets, 1));
    // Slot 3 gets no root in the two-subnet model; the last root is slot 2, labelled as the RS485
    // subnet, with its one node.
    ASSERT_EQ(tree.size(), 3u);
    EXPECT_EQ(tree[2].label, "Subnet2-RS485");
    EXPECT_EQ(tree[2].children.size(), 1u);
}

TEST(TreeModel, OtherFamiliesShowTheirSubnetBySlotZero) {
    Project p = sample::Example();
    sample::AddNode(p.m_Config[0], "4");
    sample::AddCommand(p.m_Config[0], 1, "4", "0");
    p.m_State.BusType = 4;
    p.m_Config[1].m_strProtocol = "Modbus Slave";  // slot 1 follows slot 0's protocol
    // Root 1 shows slot 0 with node "4" and its command; root 2 shows slot 1's example node and
    // two commands, three labels in all, with refs into slot 1.
    auto tree = BuildTree(p);
    ASSERT_EQ(tree.size(), 3u);
    EXPECT_EQ(Branch(tree[1]), (std::vector<std::string>{"Node-4", "Node-4/04 Read Input Register"}));
    EXPECT_EQ(Branch(tree[2]).size(), 3u);
    EXPECT_EQ(tree[2].children[0].ref, (ItemRef{ItemKind::Node, 1, 1}));

    p.m_Config[0].m_strProtocol = "User Config";
    tree = BuildTree(p);
    // With slot 0 on User Config neither subnet shows children here.
    EXPECT_TRUE(tree[1].children.empty());
    EXPECT_TRUE(tree[2].children.empty());

    p.m_State.BusType = 1;
    p.m_Config[0].m_strProtocol = "Modbus Master";
    tree = BuildTree(p);
    // Bus type 1 has a single subnet root, filled from slot 0.
    ASSERT_EQ(tree.size(), 2u);
    EXPECT_EQ(Branch(tree[1]), (std::vector<std::string>{"Node-4", "Node-4/04 Read Input Register"}));
}

TEST(TreeModel, CountsOutsideTheTablesAreClamped) {
    Project p = sample::Example();
    p.m_Config[1].m_nNodeCount = 1000;
    p.m_Config[1].m_nCommandCount = 1000;
    p.m_Config[2].m_nNodeCount = -5;
    p.m_Config[2].m_nCommandCount = -5;
    const auto tree = BuildTree(p);
    // 1000 nodes give kMaxNodes children, and a negative count gives none.
    EXPECT_EQ(tree[1].children.size(), static_cast<size_t>(kMaxNodes));
    EXPECT_TRUE(tree[2].children.empty());
    RenumberCommands(p);  // must stay inside the tables
}

TEST(TreeModel, RenumberCountsCommandsInNodeOrder) {
    Project p = sample::Example();
    CONFIG& subnet = p.m_Config[1];
    subnet.m_nCommandCount = 0;
    sample::AddNode(subnet, "2");
    sample::AddCommand(subnet, 2, "3", "0");
    sample::AddCommand(subnet, 1, "3", "0");
    sample::AddCommand(subnet, 2, "16", "4000");
    sample::AddCommand(subnet, 1, "3", "0").m_strSlaveAddress = "9";  // matches no node
    subnet.m_command[3].m_strIndexValue = "77";
    // Numbering goes node by node, matching commands by slave address: node 1 has entry 1,
    // numbered 0; node 2 has entries 0 and 2, numbered 1 and 2; entry 3 belongs to node 1 but
    // names slave "9", so it matches no node and keeps "77".
    RenumberCommands(p);
    std::vector<std::string> indexes;
    for (int j = 0; j < 4; ++j) indexes.push_back(subnet.m_command[j].m_strIndexValue);
    EXPECT_EQ(indexes, (std::vector<std::string>{"1", "0", "2", "77"}));
}

TEST(TreeModel, RenumberByProtocol) {
    struct Case {
        const char* protocol;
        const char* commMode;
        std::vector<std::string> indexes;  // commands: node 1 FC 101, node 1 FC 3, node 1 FC 102
    } cases[] = {
        {"Modbus Master", "Poll Mode", {"0", "1", "2"}},
        {"User Config", "Poll Mode", {"0", "x", "1"}},
        {"User Config", "Receiving Only Mode ", {"x", "x", "x"}},
        {"Modbus Slave", "Poll Mode", {"x", "x", "x"}},
        {"Custom Protocol", "Poll Mode", {"x", "x", "x"}},
    };
    for (const auto& c : cases) {
        Project p = sample::Example();
        CONFIG& subnet = p.m_Config[2];
        subnet.m_strProtocol = c.protocol;
        subnet.m_user.m_strCommMode = c.commMode;
        subnet.m_nCommandCount = 0;
        for (const char* code : {"101", "3", "102"})
            sample::AddCommand(subnet, 1, code, "").m_strIndexValue = "x";
        // Modbus Master numbers all three from 0. User Config in poll mode numbers only 101 and
        // 102, as 0 and 1, and leaves the code 3 command alone. Receive-only User Config, Modbus
        // Slave and Custom Protocol leave every "x" in place.
        RenumberCommands(p);
        for (int j = 0; j < 3; ++j)
            EXPECT_EQ(subnet.m_command[j].m_strIndexValue, c.indexes[j]) << c.protocol << " command " << j;
    }
}

// The label of one item, as a commit that renamed it asks the tree for.
TEST(TreeModel, ItemLabelOfEveryKind) {
    Project p = sample::Example();
    // Slot 2 becomes User Config, with its first command numbered 105 and its second 100.
    p.m_Config[2].m_strProtocol = "User Config";
    p.m_Config[2].m_command[0].m_strFunctionCode = "105";
    p.m_Config[2].m_command[1].m_strFunctionCode = "100";  // no general command number
    struct Case {
        ItemRef item;
        std::string label;
    } cases[] = {
        {{ItemKind::Root, 0, 0}, "Ethernet"},
        {{ItemKind::Subnet, 1, 0}, "Subnet 1"},
        {{ItemKind::Node, 1, 1}, "Node-1"},
        {{ItemKind::Command, 1, 1}, "03 Read Holding Register"},
        {{ItemKind::Command, 2, 1}, "Command-5"},
        {{ItemKind::Command, 2, 2}, ""},
        {{ItemKind::Node, 1, 2}, ""},     // beyond the node count
        {{ItemKind::Command, 1, 3}, ""},  // beyond the command count
        {{ItemKind::Node, 4, 1}, ""},
        {{ItemKind::Subnet, 0, 0}, ""},  // slot 0 has no root on the PROFINET gateway
    };
    // ItemLabel gives an empty string for the items it cannot resolve here: positions past a
    // count, slot 4, slot 0 and a command numbered 100.
    for (const auto& c : cases)
        EXPECT_EQ(ItemLabel(p, c.item), c.label) << "kind " << static_cast<int>(c.item.kind) << " slot "
                                                 << c.item.slot << " index " << c.item.index;
    // The tree shows the same labels.
    const std::vector<TreeItem> tree = BuildTree(p);
    EXPECT_EQ(tree[2].children[0].children[0].label, ItemLabel(p, {ItemKind::Command, 2, 1}));
}
