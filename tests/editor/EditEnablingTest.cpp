/*
 * Checks which edit commands EnablingFor switches on for the selected tree item, given the project
 * and what has been copied. Each case builds a fresh NodeEditFixture, shapes it with its setup
 * lambda, and compares the result with an eleven-character flag string that Flags reads. PrintTo
 * writes a result back in the same string form, so a failure shows both strings digit by digit.
 * The cases cover item kinds, protocols, User Config modes, the bus type, paste within and across
 * protocols, and node limits on the two-subnet model.
 */
#include <gtest/gtest.h>

#include <functional>

#include "NodeEditFixture.h"
#include "editor/EditEnabling.h"

namespace {

// Flags in the order: menu shown, context add node, delete node, add command, delete command,
// copy, paste, then menu add node, delete node, add command, delete command.
EditEnabling Flags(const char* bits) {
    // Exactly eleven characters are read, so every flag string in the table must be eleven long.
    bool b[11] = {};
    // Any character other than '1' counts as off. For example, "11000001000" turns on only the
    // menu flag, context Add Node and menu Add Node.
    for (int i = 0; i < 11; ++i) b[i] = bits[i] == '1';
    // The braces fill EditEnabling's members in declaration order, which must match the order
    // PrintTo prints them in.
    return {b[0], b[1], b[2], b[3], b[4], b[5], b[6], b[7], b[8], b[9], b[10]};
}

}  // namespace

// Shown as the flag string of the table when a case fails.
void PrintTo(const EditEnabling& e, std::ostream* os) {
    // The fields are listed in the same order Flags reads them, so a failing case prints a string
    // that can be compared with the table entry.
    for (bool b : {e.showContextMenu, e.contextAddNode, e.contextDeleteNode, e.contextAddCommand,
                   e.contextDeleteCommand, e.copyNode, e.pasteNode, e.menuAddNode, e.menuDeleteNode,
                   e.menuAddCommand, e.menuDeleteCommand})
        *os << (b ? '1' : '0');
}

// Each row pairs a setup with a selected item and a copy state, and gives the flags expected back.
TEST(EditEnabling, ByItemKindAndProjectState) {
    using F = NodeEditFixture;
    // setup runs on a default fixture before the query, item is the selection passed to
    // EnablingFor, and copy is passed as the clipboard state ({} when nothing is copied).
    struct Case {
        const char* name;
        std::function<void(NodeEditFixture&)> setup;
        ItemRef item;
        NodeCopy copy;
        const char* flags;
    } cases[] = {
        {"field-bus item", [](F&) {}, {ItemKind::Root, 0, 0}, {}, "00000000000"},
        {"Modbus Master subnet", [](F&) {}, F::Subnet(1), {}, "11000001000"},
        {"Modbus Slave subnet",
         [](F& f) { f.project.m_Config[1].m_strProtocol = "Modbus Slave"; },
         F::Subnet(1),
         {},
         "00000000000"},
        {"node of a Custom Protocol subnet",
         [](F& f) {
             // A node of a Custom Protocol subnet gets no flags at all, not even the menu flag
             // that a plain node sets.
             f.project.m_Config[1].m_strProtocol = "Custom Protocol";
             f.Nodes(1, {"1"});
         },
         F::Node(1, 1),
         {},
         "00000000000"},
        {"User Config subnet polling", [](F& f) { f.UserConfig(2); }, F::Subnet(2), {}, "11000001000"},
        {"User Config subnet receiving only",
         [](F& f) { f.UserConfig(2, "Receiving Only Mode "); },
         F::Subnet(2),
         {},
         "10000000000"},
        {"User Config off the PROFINET gateway",
         [](F& f) {
             f.UserConfig(2);
             // Bus type 0 turns every flag off for a polling User Config subnet, which gives
             // "11000001000" on the default bus type.
             f.project.m_State.BusType = 0;
         },
         F::Subnet(2),
         {},
         "00000000000"},
        {"node", [](F& f) { f.Nodes(1, {"1"}); }, F::Node(1, 1), {}, "11110101110"},
        {"command",
         [](F& f) {
             f.Nodes(1, {"1"});
             f.Command(1, 1, "3");
         },
         F::CommandItem(1, 1),
         {true, 1, "1"},
         "10001000001"},
        {"paste onto a subnet of the copied protocol",
         [](F& f) { f.Nodes(1, {"1"}); },
         F::Subnet(2),
         {true, 1, "1"},
         "11000011000"},
        {"paste onto a node", [](F& f) { f.Nodes(2, {"1"}); }, F::Node(2, 1), {true, 1, "1"}, "11110111110"},
        {"no paste across protocols",
         [](F& f) {
             f.UserConfig(2);
             f.Nodes(1, {"1"});
         },
         F::Subnet(2),
         {true, 1, "1"},
         "11000001000"},
        {"no paste onto a receiving-only subnet",
         [](F& f) {
             f.UserConfig(1);
             f.UserConfig(2, "Receiving Only Mode ");
         },
         F::Subnet(2),
         {true, 1, "1"},
         "10000000000"},
        // Two-subnet model, layout 1: slot 1 is the RS-232 subnet.
        {"empty RS232 subnet, four nodes on RS485",
         [](F& f) {
             // The node counts below decide the outcome: the same RS-232 subnet offers Add Node
             // while it is empty but not once it holds its node.
             f.TwoSubnets(1);
             f.NodeCount(2, 4);
         },
         F::Subnet(1),
         {true, 2, "1"},
         "11000000000"},
        {"RS485 subnet at four nodes",
         [](F& f) {
             f.TwoSubnets(1);
             f.NodeCount(2, 4);
         },
         F::Subnet(2),
         {true, 2, "1"},
         "10000000000"},
        {"RS232 subnet with its node",
         [](F& f) {
             f.TwoSubnets(1);
             f.NodeCount(1, 1);
         },
         F::Subnet(1),
         {true, 1, "1"},
         "10000000000"},
        {"node of the RS232 subnet",
         [](F& f) {
             f.TwoSubnets(1);
             // Compared with the plain node case "11110101110", only context Add Node (the second
             // digit) drops.
             f.NodeCount(1, 1);
         },
         F::Node(1, 1),
         {true, 1, "1"},
         "10110101110"},  // the Edit menu's Add Node then says why not
        {"three nodes on slot 2: node",
         [](F& f) {
             f.TwoSubnets(1);
             // Three nodes on slot 2 still leave the subnet's context Add Node and paste on, while
             // four nodes turn both off.
             f.NodeCount(2, 3);
         },
         F::Node(2, 1),
         {true, 2, "1"},
         "10110101110"},
        {"three nodes on slot 2: its subnet",
         [](F& f) {
             f.TwoSubnets(1);
             f.NodeCount(2, 3);
         },
         F::Subnet(2),
         {true, 2, "1"},
         "11000011000"},
        {"layout 2: RS232 is slot 2",
         [](F& f) {
             f.TwoSubnets(2);
             f.NodeCount(2, 1);
         },
         F::Subnet(2),
         {true, 2, "1"},
         "10000000000"},
        {"four nodes in all: node menu entries",
         [](F& f) {
             // Four nodes across both slots also turn off menu Add Node. This is the eighth digit,
             // comparing "10110100110" with "10110101110".
             f.TwoSubnets(2);
             f.NodeCount(1, 3);
             f.NodeCount(2, 1);
         },
         F::Node(1, 1),
         {true, 1, "1"},
         "10110100110"},
    };
    // Each case gets its own fixture, so no setup leaks into the next case.
    for (const auto& c : cases) {
        NodeEditFixture f;
        c.setup(f);
        // The case name is streamed into the failure message, so a mismatch names its row.
        EXPECT_EQ(EnablingFor(f.project, c.item, c.copy), Flags(c.flags)) << c.name;
    }
}
