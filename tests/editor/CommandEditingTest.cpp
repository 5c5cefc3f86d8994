/*
 * Tests for adding, numbering, routing and deleting commands in a node tree, and for the check
 * that reports commands mapped over the status words. Each case builds a fresh NodeEditFixture,
 * fills subnet slots with nodes and commands, then calls an editing function through `f.edit`. It
 * checks the project tables, the outcome's selection, the prompt texts and the ConfigModified
 * flag. Refused edits are expected to leave the tables equal to a copy taken beforehand.
 */
#include <gtest/gtest.h>

#include "NodeEditFixture.h"
#include "editor/CommandEditing.h"
#include "editor/StatusWordOverlap.h"

namespace {

// Exact prompt text expected when a node's command table is full, compared character for character
// with what the prompt records.
const char* const kCommandOverflow = "The  command number overflowed! ";

}  // namespace

// Each table row maps to a fixed function code, and only codes 5 and 6 get data and byte counts
// filled in. The name id is checked to follow from the stored code rather than from the row.
TEST(CommandEditing, ModbusRowsGiveTheirFunction) {
    struct Case {
        int row;
        const char* functionCode;
        const char* dataCount;
        const char* byteCount;
        int nameId;
    } cases[] = {
        {0, "1", "", "", 188},   {1, "2", "", "", 189},   {2, "3", "", "", 190},  {3, "4", "", "", 191},
        {4, "5", "1", "1", 192}, {5, "6", "1", "2", 193}, {6, "15", "", "", 200}, {7, "16", "", "", 201},
    };
    for (const auto& c : cases) {
        NodeEditFixture f;
        // One existing command makes the new one land at position 1, so the appended slot and its
        // index value "1" are both checked.
        f.Nodes(2, {"7"});
        f.Command(2, 1, "3");
        const EditOutcome outcome = AddModbusCommand(f.edit, NodeEditFixture::Node(2, 1), c.row);
        EXPECT_TRUE(outcome.changed);
        // After adding, the selection stays on the node that received the command.
        EXPECT_EQ(outcome.select, NodeEditFixture::Node(2, 1));
        const CONFIG& config = f.project.m_Config[2];
        ASSERT_EQ(config.m_nCommandCount, 2);
        const INSTRUCTION& added = config.m_command[1];
        EXPECT_EQ(added.m_strFunctionCode, c.functionCode) << c.row;
        EXPECT_EQ(added.m_strDataCount, c.dataCount) << c.row;
        EXPECT_EQ(added.m_strByteCount, c.byteCount) << c.row;
        EXPECT_EQ(ModbusFunctionNameId(added.m_strFunctionCode), c.nameId);
        EXPECT_EQ(added.m_nNodeIndex, 1);
        EXPECT_EQ(added.m_strSlaveAddress, "7");
        EXPECT_EQ(added.m_strIndexValue, "1");
        EXPECT_EQ(added.m_strMappingAddress, "");
        EXPECT_EQ(added.m_strByteSwap, "No Swap");
        EXPECT_EQ(added.m_strScanType, "Fast Scan");
        EXPECT_EQ(added.m_strTimeoutAction, "Clear");
        EXPECT_TRUE(f.project.m_State.ConfigModified);
    }
}

// The data filter flag alone decides the default byte swap: "Full Word" when on, "No Swap" when
// off.
TEST(CommandEditing, ByteSwapFollowsTheDataFilter) {
    for (bool filter : {false, true}) {
        NodeEditFixture f;
        f.project.m_State.DataFilterMode = filter;
        f.Nodes(1, {"1"});
        AddModbusCommand(f.edit, NodeEditFixture::Node(1, 1), 2);
        EXPECT_EQ(f.project.m_Config[1].m_command[0].m_strByteSwap, filter ? "Full Word" : "No Swap");
    }
}

// Boundary cases: a Modbus subnet accepts a 48th command but not a 49th, and a user-config subnet
// accepts a 30th but not a 31st. A refused add prompts once and leaves the tables as they were.
TEST(CommandEditing, CommandLimits) {
    struct Case {
        bool general;
        int existing;
        bool added;
    } cases[] = {{false, 47, true}, {false, 48, false}, {true, 29, true}, {true, 30, false}};
    for (const auto& c : cases) {
        NodeEditFixture f;
        if (c.general) f.UserConfig(1);
        f.Nodes(1, {"1"});
        // General commands are given distinct numbers from 101 upward, so the limit is reached
        // without colliding numbers.
        for (int i = 0; i < c.existing; ++i) f.Command(1, 1, c.general ? std::to_string(101 + i) : "3");
        const Project before = f.project;
        const bool added = c.general ? AddGeneralCommand(f.edit, NodeEditFixture::Node(1, 1)).has_value()
                                     : AddModbusCommand(f.edit, NodeEditFixture::Node(1, 1), 0).changed;
        EXPECT_EQ(added, c.added) << c.existing;
        EXPECT_EQ(f.project.m_Config[1].m_nCommandCount, c.existing + (c.added ? 1 : 0));
        if (!c.added) {
            ASSERT_EQ(f.prompt.asked.size(), 1u);
            EXPECT_EQ(f.prompt.asked[0].text, kCommandOverflow);
            EXPECT_TRUE(SameTables(f.project, before));
        }
    }
}

// The existing numbers 101, 102, 104 and 104 leave 103 as the smallest free one. The duplicate 104
// does not stop the search. The new command goes to table position 4, so its index value is "4".
TEST(CommandEditing, GeneralCommandTakesTheSmallestFreeNumber) {
    NodeEditFixture f;
    f.UserConfig(3);
    f.Nodes(3, {"1", "5"});
    f.Command(3, 1, "101");
    f.Command(3, 2, "102");
    f.Command(3, 1, "104");
    // The duplicate's frame byte is set to show that the new command starts from an all-zero frame
    // rather than copying a neighbour's.
    f.Command(3, 1, "104").m_byFrame[9] = 1;
    auto added = AddGeneralCommand(f.edit, NodeEditFixture::Node(3, 2));
    ASSERT_TRUE(added);
    // The returned item points at the fifth command entry, and the same item must open the frame
    // dialog.
    EXPECT_EQ(added->command, NodeEditFixture::CommandItem(3, 5));
    EXPECT_EQ(added->dialogTitle, "Node-5 Command-3");
    const INSTRUCTION& command = f.project.m_Config[3].m_command[4];
    EXPECT_EQ(command.m_strFunctionCode, "103");
    EXPECT_EQ(command.m_nNodeIndex, 2);
    EXPECT_EQ(command.m_strSlaveAddress, "5");
    EXPECT_EQ(command.m_strIndexValue, "4");
    EXPECT_EQ(command.m_byFrame, FrameBytes{});
    EXPECT_TRUE(f.project.m_State.ConfigModified);
    EXPECT_TRUE(OpensFrameDialog(f.project, added->command));
    EXPECT_EQ(FrameDialogTitle(command), "Node-5 Command-3");
}

// Subnet 2 is user-config and subnet 1 is not. A subnet item or a node that does not exist gives
// no route.
TEST(CommandEditing, RouteOfAddCommand) {
    NodeEditFixture f;
    f.UserConfig(2);
    f.Nodes(1, {"1"});
    f.Nodes(2, {"1"});
    EXPECT_EQ(RouteOfAddCommand(f.project, NodeEditFixture::Node(1, 1)), AddCommandRoute::CommandSelect);
    EXPECT_EQ(RouteOfAddCommand(f.project, NodeEditFixture::Node(2, 1)), AddCommandRoute::General);
    EXPECT_EQ(RouteOfAddCommand(f.project, NodeEditFixture::Subnet(2)), AddCommandRoute::None);
    EXPECT_EQ(RouteOfAddCommand(f.project, NodeEditFixture::Node(2, 2)), AddCommandRoute::None);
    // With BusType 0, a user-config subnet also falls back to the command-select route.
    f.project.m_State.BusType = 0;
    EXPECT_EQ(RouteOfAddCommand(f.project, NodeEditFixture::Node(2, 1)), AddCommandRoute::CommandSelect);
}

// The frame dialog opens only for a general command in a user-config subnet while BusType is
// nonzero. Nodes, subnets and the item past the last command (2, 3) do not open it.
TEST(CommandEditing, OnlyGeneralCommandsOpenTheFrameDialog) {
    NodeEditFixture f;
    f.UserConfig(2);
    f.Nodes(1, {"1"});
    f.Nodes(2, {"1"});
    // Shows that the number alone is not enough, because the subnet's protocol also decides.
    f.Command(1, 1, "103");  // a general command number in a Modbus Master subnet
    f.Command(2, 1, "101");
    f.Command(2, 1, "3");
    EXPECT_TRUE(OpensFrameDialog(f.project, NodeEditFixture::CommandItem(2, 1)));
    EXPECT_FALSE(OpensFrameDialog(f.project, NodeEditFixture::CommandItem(2, 2)));
    EXPECT_FALSE(OpensFrameDialog(f.project, NodeEditFixture::CommandItem(1, 1)));
    EXPECT_FALSE(OpensFrameDialog(f.project, NodeEditFixture::Node(2, 1)));
    EXPECT_FALSE(OpensFrameDialog(f.project, NodeEditFixture::Subnet(2)));
    EXPECT_FALSE(OpensFrameDialog(f.project, NodeEditFixture::CommandItem(2, 3)));
    f.project.m_State.BusType = 0;
    EXPECT_FALSE(OpensFrameDialog(f.project, NodeEditFixture::CommandItem(2, 1)));
}

// Every refused call must leave the command count at 0 and ConfigModified unset.
TEST(CommandEditing, RefusedTargetsChangeNothing) {
    NodeEditFixture f;
    f.Nodes(1, {"1"});
    EXPECT_FALSE(AddModbusCommand(f.edit, NodeEditFixture::Node(1, 1), -1).changed);  // no row selected
    // Rows run from 0 to 7, so row 8 is out of range like -1.
    EXPECT_FALSE(AddModbusCommand(f.edit, NodeEditFixture::Node(1, 1), 8).changed);
    EXPECT_FALSE(AddModbusCommand(f.edit, NodeEditFixture::Subnet(1), 0).changed);
    EXPECT_FALSE(AddGeneralCommand(f.edit, NodeEditFixture::Node(1, 2)));
    EXPECT_FALSE(DeleteCommand(f.edit, NodeEditFixture::CommandItem(1, 1)).changed);
    EXPECT_FALSE(DeleteCommand(f.edit, NodeEditFixture::Node(1, 1)).changed);
    EXPECT_EQ(f.project.m_Config[1].m_nCommandCount, 0);
    EXPECT_FALSE(f.project.m_State.ConfigModified);
}

// Deleting the second command shifts the third into its place. Every field stays the same except
// the index value, which is renumbered to the new position.
TEST(CommandEditing, DeleteCommandMovesTheRestUp) {
    NodeEditFixture f;
    f.Nodes(1, {"1", "2"});
    f.Command(1, 1, "3").m_strMappingAddress = "0";
    f.Command(1, 2, "4").m_strMappingAddress = "10";
    INSTRUCTION& third = f.Command(1, 2, "16");
    third.m_strMappingAddress = "4000";
    third.m_strByteSwap = "Full Word";
    third.m_byFrame[20] = 0x42;
    INSTRUCTION thirdBefore = third;
    // The expected copy is adjusted to match the renumbering done by the delete.
    thirdBefore.m_strIndexValue = "1";  // the commands are numbered afresh

    const EditOutcome outcome = DeleteCommand(f.edit, NodeEditFixture::CommandItem(1, 2));
    EXPECT_TRUE(outcome.changed);
    // Selection moves to the node that owned the deleted command, and only that part of the tree
    // needs redrawing.
    EXPECT_EQ(outcome.select, NodeEditFixture::Node(1, 2));
    EXPECT_FALSE(outcome.wholeTree);
    const CONFIG& config = f.project.m_Config[1];
    EXPECT_EQ(config.m_nCommandCount, 2);
    EXPECT_EQ(config.m_command[0].m_strMappingAddress, "0");
    EXPECT_EQ(config.m_command[0].m_strIndexValue, "0");
    EXPECT_EQ(config.m_command[1], thirdBefore);
    EXPECT_TRUE(f.project.m_State.ConfigModified);
}

// Adding to subnet 1 triggers the overlap check across all subnets. Subnet 2's command at mapping
// address 0 with index "0" is the one reported, while subnet 1's command at address 2 is not. The
// warning does not block the add.
TEST(StatusWordOverlap, ReportsTheFirstCommandInsideTheStatusWords) {
    NodeEditFixture f;
    f.project.m_Config[1].m_master.m_strStatusWord = "Enable";  // 2 bytes for up to 16 commands
    f.Nodes(1, {"1"});
    f.Nodes(2, {"9"});
    f.Command(1, 1, "3").m_strMappingAddress = "2";
    f.Command(2, 1, "3").m_strMappingAddress = "0";
    f.project.m_Config[2].m_command[0].m_strIndexValue = "0";
    EXPECT_TRUE(AddModbusCommand(f.edit, NodeEditFixture::Node(1, 1), 0).changed);
    ASSERT_EQ(f.prompt.asked.size(), 1u);
    EXPECT_EQ(f.prompt.asked[0].text,
              "Subnet2Node9Command index0Mapping address is out of range, please reconfigure!");
    EXPECT_EQ(f.project.m_Config[1].m_nCommandCount, 2);  // added all the same
}

// With 2 as the limit, a Modbus command mapped at "1" is reported and one at "2" is not. Empty,
// "-1" and "4000" addresses are never reported. For general commands, frame byte 44 selects the
// response unit and byte 43 the response address. Unit 1 at 1 and unit 2 at 0 are reported, while
// unit 0 or an address of 2 is not.
TEST(StatusWordOverlap, WhichCommandsCount) {
    struct Case {
        const char* name;
        bool userConfig;
        const char* mapping;
        std::uint8_t unit;
        std::uint16_t responseAddress;
        int slot;
        bool twoSubnets;
        bool reported;
    } cases[] = {
        {"mapped at 1", false, "1", 0, 0, 1, false, true},
        {"mapped behind the words", false, "2", 0, 0, 1, false, false},
        {"not mapped yet", false, "", 0, 0, 1, false, false},
        {"not filled in", false, "-1", 0, 0, 1, false, false},
        {"output command", false, "4000", 0, 0, 1, false, false},
        {"frame response in bytes at 1", true, "", 1, 1, 1, false, true},
        {"frame response in bits at 0", true, "", 2, 0, 3, false, true},
        {"frame without response data", true, "", 0, 0, 1, false, false},
        {"frame response behind the words", true, "", 1, 2, 1, false, false},
        {"slot 3 is not part of the two-subnet model", false, "0", 0, 0, 3, true, false},
    };
    for (const auto& c : cases) {
        NodeEditFixture f;
        // In the two-subnet setup, slot 3 lies outside the checked subnets even when mapped at 0.
        if (c.twoSubnets) f.TwoSubnets(1);
        if (c.userConfig) f.UserConfig(c.slot);
        f.Nodes(c.slot, {"1"});
        INSTRUCTION& command = f.Command(c.slot, 1, c.userConfig ? "101" : "3");
        command.m_strMappingAddress = c.mapping;
        command.m_byFrame[44] = c.unit;
        command.m_byFrame[43] = static_cast<std::uint8_t>(c.responseAddress);
        EXPECT_EQ(StatusWordOverlapMessage(f.project, 2).has_value(), c.reported) << c.name;
    }
    // A Modbus Slave subnet is skipped even with a command mapped at 0.
    NodeEditFixture slave;
    slave.project.m_Config[1].m_strProtocol = "Modbus Slave";
    slave.Nodes(1, {"1"});
    slave.Command(1, 1, "3").m_strMappingAddress = "0";
    EXPECT_FALSE(StatusWordOverlapMessage(slave.project, 2));
}
