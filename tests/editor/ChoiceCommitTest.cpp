/*
 * Commits a combo choice into a copy of sample::Example and checks three outputs: the field stored
 * in the subnet's or command's block, the CommitResult the grid reads back, and the message ids
 * the ScriptedPrompt recorded. CommitSelection stands for an item picked in the list,
 * CommitComboClose for the text the combo closed on, where an empty text means nothing selected.
 * Questions get their answers from the queue handed to the prompt.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "EditFixture.h"
#include "editor/ValueCommit.h"
#include "support/ScriptedPrompt.h"

namespace {

using Ids = std::vector<int>;

// Value-cell target of one row on a subnet page; subnets carry index 0.
EditTarget SubnetRow(int slot, int row) {
    return {ItemKind::Subnet, slot, 0, row, kValueCol};
}
// Commands count from 1 here: index 2 reaches m_command[1], as CommandRows reads it back.
EditTarget CommandRow(int slot, int index, int row) {
    return {ItemKind::Command, slot, index, row, kValueCol};
}

// Message id shown when a choice breaks the seven-bit rule; it is compared as a number.
constexpr int kSevenBit = 64089;

struct Serial {
    const char* dataBits;
    const char* parity;
    const char* stopBits;
    const char* transMode;
};

// Writes the same serial settings into the Master, Slave and Custom blocks of subnet 1, so the
// commit sees them whichever block the protocol picks; the Custom block gets no transmission mode.
Project WithSerial(const Serial& s, const char* protocol = "Modbus Master") {
    Project p = sample::Example();
    CONFIG& c = p.m_Config[1];
    c.m_strProtocol = protocol;
    for (auto* block : {&c.m_master.m_strDataBits, &c.m_slave.m_strDataBits, &c.m_custom.m_strDataBits})
        *block = s.dataBits;
    c.m_master.m_strParity = c.m_slave.m_strParity = c.m_custom.m_strParity = s.parity;
    c.m_master.m_strStopBits = c.m_slave.m_strStopBits = c.m_custom.m_strStopBits = s.stopBits;
    c.m_master.m_strTransMode = c.m_slave.m_strTransMode = s.transMode;
    return p;
}

}  // namespace

// The seven-bit rule on every serial row, by choice and by closing the combo.
TEST(ChoiceCommit, SevenBitRule) {
    // From the cases: a Modbus subnet takes 7 data bits only in ASCII mode and not with parity
    // None together with 1 stop bit, and a Custom Protocol subnet takes them in any mode. A
    // refused change keeps the stored value, puts it back in the cell and shows kSevenBit, whether
    // picked or closed on; closing on the stored value or on nothing asks nothing.
    struct Case {
        const char* name;
        Serial serial;
        const char* protocol;
        int row;
        const char* choice;
        bool select;  // a choice picked, or the combo closed on it
        const char* stored;
        Ids messages;
    } cases[] = {
        {"7 data bits on RTU", {"8", "Even", "1", "RTU"}, "Modbus Master", 2, "7", true, "8", {kSevenBit}},
        {"7 data bits on RTU, combo closed on 7",
         {"8", "Even", "1", "RTU"},
         "Modbus Master",
         2,
         "7",
         false,
         "8",
         {kSevenBit}},
        {"combo closed on the stored 8", {"8", "Even", "1", "RTU"}, "Modbus Master", 2, "8", false, "8", {}},
        {"combo closed with nothing selected",
         {"8", "Even", "1", "RTU"},
         "Modbus Master",
         2,
         "",
         false,
         "8",
         {}},
        {"7 data bits with None and 1 on ASCII",
         {"8", "None", "1", "ASCII"},
         "Modbus Master",
         2,
         "7",
         true,
         "8",
         {kSevenBit}},
        {"7 data bits with Even on ASCII",
         {"8", "Even", "1", "ASCII"},
         "Modbus Master",
         2,
         "7",
         true,
         "7",
         {}},
        {"7 data bits on a custom subnet ignore its mode",
         {"8", "Even", "1", "RTU"},
         "Custom Protocol",
         2,
         "7",
         true,
         "7",
         {}},
        {"parity None with 7 and 1 refused",
         {"7", "Even", "1", "ASCII"},
         "Modbus Master",
         3,
         "None",
         true,
         "Even",
         {kSevenBit}},
        {"parity Odd with 7 accepted",
         {"7", "Even", "1", "ASCII"},
         "Modbus Master",
         3,
         "Odd",
         true,
         "Odd",
         {}},
        {"parity None with 7 and 2 accepted",
         {"7", "Even", "2", "ASCII"},
         "Modbus Slave",
         3,
         "None",
         true,
         "None",
         {}},
        {"parity with 7 on RTU refused",
         {"7", "Even", "2", "RTU"},
         "Modbus Slave",
         3,
         "Odd",
         true,
         "Even",
         {kSevenBit}},
        {"parity with 7 on a custom subnet in RTU accepted",
         {"7", "Even", "2", "RTU"},
         "Custom Protocol",
         3,
         "Odd",
         true,
         "Odd",
         {}},
        {"stop bits 1 with 7 and None refused",
         {"7", "None", "2", "ASCII"},
         "Modbus Master",
         4,
         "1",
         true,
         "2",
         {kSevenBit}},
        {"stop bits 1 with 7 and Even accepted",
         {"7", "Even", "2", "ASCII"},
         "Modbus Master",
         4,
         "1",
         true,
         "1",
         {}},
        {"RTU with 7 refused",
         {"7", "Even", "1", "ASCII"},
         "Modbus Master",
         6,
         "RTU",
         true,
         "ASCII",
         {kSevenBit}},
        {"ASCII with 7, None and 1 refused",
         {"7", "None", "1", "RTU"},
         "Modbus Master",
         6,
         "ASCII",
         true,
         "RTU",
         {kSevenBit}},
        {"RTU with 8 accepted", {"8", "None", "1", "ASCII"}, "Modbus Master", 6, "RTU", true, "RTU", {}},
    };
    for (const auto& c : cases) {
        Project p = WithSerial(c.serial, c.protocol);
        ScriptedPrompt prompt;
        const EditTarget t = SubnetRow(1, c.row);
        const CommitResult r =
            c.select ? CommitSelection(p, t, c.choice, prompt) : CommitComboClose(p, t, c.choice, prompt);
        CONFIG& s = p.m_Config[1];
        // Rows 2, 3, 4 and 6 are data bits, parity, stop bits and transmission mode; the Custom
        // selector has no mode field, and no Custom case uses row 6.
        const std::string& custom = c.row == 2   ? s.m_custom.m_strDataBits
                                    : c.row == 3 ? s.m_custom.m_strParity
                                                 : s.m_custom.m_strStopBits;
        const std::string& slave = c.row == 2   ? s.m_slave.m_strDataBits
                                   : c.row == 3 ? s.m_slave.m_strParity
                                   : c.row == 4 ? s.m_slave.m_strStopBits
                                                : s.m_slave.m_strTransMode;
        const std::string& master = c.row == 2   ? s.m_master.m_strDataBits
                                    : c.row == 3 ? s.m_master.m_strParity
                                    : c.row == 4 ? s.m_master.m_strStopBits
                                                 : s.m_master.m_strTransMode;
        // Picks the block the protocol uses, e.g. Modbus Slave on row 3 reads
        // s.m_slave.m_strParity; every branch is an lvalue std::string, so the reference points
        // into the project, not at a copy.
        const std::string& stored = std::string(c.protocol) == "Custom Protocol" ? custom
                                    : std::string(c.protocol) == "Modbus Slave"  ? slave
                                                                                 : master;
        EXPECT_EQ(stored, c.stored) << c.name;
        // The cell text must follow what was stored, so a refused 7 shows the old 8 again.
        EXPECT_EQ(r.CellText(c.row), c.stored) << c.name;
        EXPECT_EQ(prompt.Ids(), c.messages) << c.name;
        // Every commit marks the project modified, refused ones included.
        EXPECT_TRUE(p.m_State.ConfigModified) << c.name;
    }
}

// Row 6 also rewrites the check type of each command of that subnet, LRC under ASCII and CRC under
// RTU, and back again when the mode returns; the sample's subnet 1 holds two commands.
TEST(ChoiceCommit, TransmissionModeSetsEveryCheckType) {
    Project p = sample::Example();
    ScriptedPrompt prompt;
    CommitSelection(p, SubnetRow(1, 6), "ASCII", prompt);
    EXPECT_EQ(p.m_Config[1].m_master.m_strTransMode, "ASCII");
    for (int i = 0; i < 2; ++i) EXPECT_EQ(p.m_Config[1].m_command[i].m_strCheckType, "LRC");
    EXPECT_EQ(p.m_Config[2].m_command[0].m_strCheckType, "CRC");  // other subnets keep theirs
    CommitSelection(p, SubnetRow(1, 6), "RTU", prompt);
    for (int i = 0; i < 2; ++i) EXPECT_EQ(p.m_Config[1].m_command[i].m_strCheckType, "CRC");
}

// Row 9 stores the output mode and sets fast output on the subnet's commands, Disable under Cycle
// or Forbidden and Enable under Change of Value. The result shades row 10 with flag true while the
// mode isn't Pulse Output, which matches RowGate, where row 10 opens only under Pulse Output.
TEST(ChoiceCommit, OutputMode) {
    struct Case {
        const char* choice;
        const char* fastOutput;
    } cases[] = {{"Cycle", "Disable"}, {"Forbidden", "Disable"}, {"Change of Value", "Enable"}};
    for (const auto& c : cases) {
        Project p = sample::Example();
        // Commands start at Enable so the Disable cases prove the commit wrote them.
        for (int i = 0; i < 2; ++i) p.m_Config[1].m_command[i].m_strFastOutput = "Enable";
        ScriptedPrompt prompt;
        const CommitResult r = CommitSelection(p, SubnetRow(1, 9), c.choice, prompt);
        EXPECT_EQ(p.m_Config[1].m_master.m_strOutputMode, c.choice);
        for (int i = 0; i < 2; ++i)
            EXPECT_EQ(p.m_Config[1].m_command[i].m_strFastOutput, c.fastOutput) << c.choice;
        EXPECT_EQ(r.pulseOutput, false) << c.choice;
        EXPECT_EQ(r.shades, (std::vector<CommitResult::Shade>{{10, true}})) << c.choice;
        EXPECT_EQ(r.CellText(9), c.choice);
    }
    // Closing the combo over a Pulse Output that no list offers keeps it.
    Project p = sample::Example();
    p.m_Config[1].m_master.m_strOutputMode = "Pulse Output";
    ScriptedPrompt prompt;
    // An empty closing text stores nothing; pulseOutput and the row 10 shade then follow the kept
    // Pulse Output.
    const CommitResult r = CommitComboClose(p, SubnetRow(1, 9), "", prompt);
    EXPECT_EQ(p.m_Config[1].m_master.m_strOutputMode, "Pulse Output");
    EXPECT_EQ(r.CellText(9), "Pulse Output");
    EXPECT_EQ(r.pulseOutput, true);
    EXPECT_EQ(r.shades, (std::vector<CommitResult::Shade>{{10, false}}));
}

// Row 0 on a subnet with nodes asks message 484 under caption 485, OK/Cancel with an exclamation
// icon; OK stores the protocol and empties the subnet, Cancel keeps protocol and nodes. The same
// protocol, a Slave subnet leaving Slave, or a subnet with no nodes ask nothing. Every case sets
// rebuildBranch, refillPage and the modified flag, Cancel included.
TEST(ChoiceCommit, ProtocolChange) {
    struct Case {
        const char* name;
        int slot;
        const char* from;
        const char* choice;
        std::deque<PromptAnswer> answers;
        const char* protocol;
        int nodes;
        Ids asked;
    } cases[] = {
        {"OK empties the subnet",
         1,
         "Modbus Master",
         "Modbus Slave",
         {PromptAnswer::Ok},
         "Modbus Slave",
         0,
         {484}},
        {"Cancel keeps protocol and nodes",
         1,
         "Modbus Master",
         "Modbus Slave",
         {PromptAnswer::Cancel},
         "Modbus Master",
         1,
         {484}},
        {"same protocol asks nothing", 1, "Modbus Master", "Modbus Master", {}, "Modbus Master", 1, {}},
        {"User Config to Master asks",
         1,
         "User Config",
         "Modbus Master",
         {PromptAnswer::Ok},
         "Modbus Master",
         0,
         {484}},
        {"Slave has no branch to lose", 1, "Modbus Slave", "Modbus Master", {}, "Modbus Master", 1, {}},
        {"a subnet without nodes asks nothing", 0, "Modbus Master", "User Config", {}, "User Config", 0, {}},
    };
    for (const auto& c : cases) {
        Project p = sample::Example();
        p.m_Config[c.slot].m_strProtocol = c.from;
        ScriptedPrompt prompt(c.answers);
        const CommitResult r = CommitSelection(p, SubnetRow(c.slot, 0), c.choice, prompt);
        const CONFIG& s = p.m_Config[c.slot];
        EXPECT_EQ(s.m_strProtocol, c.protocol) << c.name;
        EXPECT_EQ(r.CellText(0), c.protocol) << c.name;
        EXPECT_EQ(s.m_nNodeCount, c.nodes) << c.name;
        // Subnet 1 of the sample keeps one node with two commands, and emptying zeroes both
        // counts.
        EXPECT_EQ(s.m_nCommandCount, c.nodes == 0 ? 0 : 2) << c.name;
        EXPECT_EQ(prompt.Ids(), c.asked) << c.name;
        for (const auto& a : prompt.asked) {
            EXPECT_EQ(a.caption, 485) << c.name;
            EXPECT_EQ(a.icon, PromptIcon::Exclamation) << c.name;
            EXPECT_EQ(a.buttons, PromptButtons::OkCancel) << c.name;
        }
        EXPECT_TRUE(r.rebuildBranch) << c.name;
        EXPECT_TRUE(r.refillPage) << c.name;
        EXPECT_TRUE(p.m_State.ConfigModified) << c.name;
    }
}

// Row 12 of a User Config subnet is the communication mode; leaving Poll Mode while nodes exist
// asks 62024, OK empties the nodes and Cancel restores Poll Mode in the model and the cell. The
// trailing blank of "Receiving Only Mode " is part of the stored text.
TEST(ChoiceCommit, CommunicationModeChange) {
    struct Case {
        const char* name;
        bool nodes;
        const char* choice;
        std::deque<PromptAnswer> answers;
        const char* mode;
        int nodeCount;
        Ids asked;
    } cases[] = {
        {"OK empties the subnet",
         true,
         "Receiving Only Mode ",
         {PromptAnswer::Ok},
         "Receiving Only Mode ",
         0,
         {62024}},
        {"Cancel goes back to Poll Mode",
         true,
         "Receiving Only Mode ",
         {PromptAnswer::Cancel},
         "Poll Mode",
         1,
         {62024}},
        {"Poll Mode again asks nothing", true, "Poll Mode", {}, "Poll Mode", 1, {}},
        {"no nodes asks nothing", false, "Receiving Only Mode ", {}, "Receiving Only Mode ", 0, {}},
    };
    for (const auto& c : cases) {
        Project p = sample::Example();
        MakeUserConfig(p, 1);
        // Zeroing both counts builds a subnet without nodes, which asks nothing.
        if (!c.nodes) p.m_Config[1].m_nNodeCount = p.m_Config[1].m_nCommandCount = 0;
        ScriptedPrompt prompt(c.answers);
        const CommitResult r = CommitSelection(p, SubnetRow(1, 12), c.choice, prompt);
        EXPECT_EQ(p.m_Config[1].m_user.m_strCommMode, c.mode) << c.name;
        EXPECT_EQ(r.CellText(12), c.mode) << c.name;
        EXPECT_EQ(p.m_Config[1].m_nNodeCount, c.nodeCount) << c.name;
        EXPECT_EQ(prompt.Ids(), c.asked) << c.name;
        EXPECT_TRUE(r.refillPage) << c.name;
    }
}

// With ExtendedSubnetParams set, row 12 is the interface row: the choice lands in
// m_strCommInterface and the communication mode keeps the sample's Poll Mode.
TEST(ChoiceCommit, ExtendedInterfaceRowNeverTouchesTheCommunicationMode) {
    Project p = sample::Example();
    p.m_State.ExtendedSubnetParams = true;
    ScriptedPrompt prompt;
    CommitSelection(p, SubnetRow(1, 12), "RS232", prompt);
    EXPECT_EQ(p.m_Config[1].m_user.m_strCommInterface, "RS232");
    EXPECT_EQ(p.m_Config[1].m_user.m_strCommMode, "Poll Mode");
}

// Each row writes the block of the subnet's own protocol: as a Slave, subnet 3 stores baud rate
// and byte swap in its Slave block and its Master baud rate stays 19200.
TEST(ChoiceCommit, SubnetRowsWriteTheirField) {
    Project p = sample::Example();
    ScriptedPrompt prompt;
    CommitSelection(p, SubnetRow(1, 1), "9600", prompt);
    EXPECT_EQ(p.m_Config[1].m_master.m_strBaudRate, "9600");
    CommitSelection(p, SubnetRow(1, 15), "Enable", prompt);
    EXPECT_EQ(p.m_Config[1].m_master.m_strStatusWord, "Enable");

    // Auto Demotion shades rows 17 and 18 open (false) when enabled and closed (true) when
    // disabled.
    CommitResult r = CommitSelection(p, SubnetRow(2, 16), "Enable", prompt);
    EXPECT_EQ(p.m_Config[2].m_master.m_strAutoDemotion, "Enable");
    EXPECT_EQ(r.shades, (std::vector<CommitResult::Shade>{{17, false}, {18, false}}));
    r = CommitSelection(p, SubnetRow(2, 16), "Disable", prompt);
    EXPECT_EQ(r.shades, (std::vector<CommitResult::Shade>{{17, true}, {18, true}}));

    p.m_Config[3].m_strProtocol = "Modbus Slave";
    CommitSelection(p, SubnetRow(3, 1), "4800", prompt);
    CommitSelection(p, SubnetRow(3, 16), "Double-byte Swap", prompt);
    EXPECT_EQ(p.m_Config[3].m_slave.m_strBaudRate, "4800");
    EXPECT_EQ(p.m_Config[3].m_slave.m_strByteSwap, "Double-byte Swap");
    EXPECT_EQ(p.m_Config[3].m_master.m_strBaudRate, "19200");

    MakeUserConfig(p, 2);
    p.m_Config[2].m_user.m_strCommMode = "Receiving Only Mode ";
    CommitSelection(p, SubnetRow(2, 14), "Sum Check", prompt);
    CommitSelection(p, SubnetRow(2, 2), "7", prompt);  // user block: RTU, so back to 8
    EXPECT_EQ(p.m_Config[2].m_user.m_strCheckMode, "Sum Check");
    EXPECT_EQ(p.m_Config[2].m_user.m_strDataBits, "8");
    // The prompt is shared by every commit above, so only the refused 7 asked anything.
    EXPECT_TRUE(prompt.Ids() == Ids{kSevenBit});
}

// Each row writes one INSTRUCTION field, reached through a member pointer so one loop checks them
// all. Modbus commands take choices on rows 7, 9, 10 and 11; User Config commands on rows 1 to 4,
// mapped to other fields; no command row asks anything.
TEST(ChoiceCommit, CommandRows) {
    Project p = sample::Example();
    ScriptedPrompt prompt;
    struct Case {
        int row;
        const char* choice;
        std::string INSTRUCTION::*field;
    } modbus[] = {
        {7, "Four-byte Register Swap", &INSTRUCTION::m_strByteSwap},
        {9, "Slow Scan", &INSTRUCTION::m_strScanType},
        {10, "Enable", &INSTRUCTION::m_strFastOutput},
        {11, "Hold", &INSTRUCTION::m_strTimeoutAction},
    };
    for (const auto& c : modbus) {
        const CommitResult r = CommitSelection(p, CommandRow(1, 2, c.row), c.choice, prompt);
        EXPECT_EQ(p.m_Config[1].m_command[1].*c.field, c.choice) << c.row;
        EXPECT_EQ(r.CellText(c.row), c.choice) << c.row;
    }
    // Rows 1 to 4 of a Modbus command take no choice.
    const INSTRUCTION before = p.m_Config[1].m_command[0];
    CommitSelection(p, CommandRow(1, 1, 1), "Enable", prompt);
    // The whole command compares equal, so the choice on row 1 changed no field.
    EXPECT_EQ(p.m_Config[1].m_command[0], before);

    MakeUserConfig(p, 2);
    Case user[] = {
        {1, "Enable", &INSTRUCTION::m_strFastOutput},
        {2, "Double-byte Swap", &INSTRUCTION::m_strByteSwap},
        {3, "Four-byte Register Swap", &INSTRUCTION::m_strRespByteSwap},
        {4, "Hold", &INSTRUCTION::m_strTimeoutAction},
    };
    for (const auto& c : user) {
        CommitSelection(p, CommandRow(2, 1, c.row), c.choice, prompt);
        EXPECT_EQ(p.m_Config[2].m_command[0].*c.field, c.choice) << c.row;
    }
    EXPECT_TRUE(prompt.asked.empty());
}

// Under BusType 3 a User Config subnet uses other rows: 18 the interface, 17 CRC use and 12 the
// control mode, which leaves the communication mode at Poll Mode; the interface commit also
// reports row 19's cell text as RS485.
TEST(ChoiceCommit, OtherFamilyRows) {
    Project p = sample::Example();
    p.m_State.BusType = 3;
    p.m_Config[0].m_strProtocol = "User Config";
    ScriptedPrompt prompt;
    CommitResult r = CommitSelection(p, SubnetRow(0, 18), "RS232", prompt);
    EXPECT_EQ(p.m_Config[0].m_user.m_strCommInterface, "RS232");
    EXPECT_EQ(r.CellText(19), "RS485");
    r = CommitComboClose(p, SubnetRow(0, 17), "Enable", prompt);
    EXPECT_EQ(p.m_Config[0].m_user.m_strUseCrc, "Enable");
    r = CommitComboClose(p, SubnetRow(0, 17), "", prompt);  // nothing selected stores nothing
    EXPECT_EQ(p.m_Config[0].m_user.m_strUseCrc, "Enable");
    CommitSelection(p, SubnetRow(0, 12), "Number of bytes", prompt);
    EXPECT_EQ(p.m_Config[0].m_user.m_strControlMode, "Number of bytes");
    EXPECT_EQ(p.m_Config[0].m_user.m_strCommMode, "Poll Mode");
}

// On each listed row of subnet 2, closing on nothing leaves the configuration equal and asks
// nothing, yet the result and the project are still marked modified.
TEST(ChoiceCommit, ClosingWithoutAChoiceChangesNothing) {
    for (int row : {0, 1, 3, 4, 6, 9, 15, 16}) {
        Project p = sample::Example();
        const Project before = p;
        ScriptedPrompt prompt;
        const CommitResult r = CommitComboClose(p, SubnetRow(2, row), "", prompt);
        EXPECT_EQ(p.m_Config, before.m_Config) << row;
        EXPECT_TRUE(prompt.asked.empty()) << row;
        EXPECT_TRUE(r.modified) << row;
        EXPECT_TRUE(p.m_State.ConfigModified) << row;
    }
}
