/*
 * Drives CommitTypedValue with table-driven gtest cases against the sample project. For each typed
 * text it checks three things: the stored field string, the text CellAfter reports for the cell,
 * and the message ids the ScriptedPrompt recorded. Every case starts from a fresh sample::Example,
 * reshapes it with a Shape callback and commits through a prompt preloaded with scripted answers.
 * It then reads the result back through a Field accessor that returns a reference into the
 * project. The tables cover subnet rows, node addresses, user-config command numbers and Modbus
 * command rows at their range ends and on non-canonical text. Separate tests cover renaming,
 * byte-count follow-up, targets that no longer exist and rows that show no field.
 */
#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "EditFixture.h"
#include "editor/GridPages.h"
#include "editor/GridRowNames.h"
#include "editor/ValueCommit.h"
#include "support/SampleProjects.h"
#include "support/ScriptedPrompt.h"

namespace {

using Ids = std::vector<int>;
using Field = std::function<std::string&(Project&)>;
using Shape = std::function<void(Project&)>;

// Subnet targets carry item index 0 and take the row from the caller; like the other two builders
// it always edits kValueCol.
EditTarget SubnetCell(int slot, int row) {
    return {ItemKind::Subnet, slot, 0, row, kValueCol};
}
// Node indices are 1-based as these tests read them: NodeCell(1, 1) is checked against m_node[0],
// and NodeCell(1, 2) counts as a target that is gone.
EditTarget NodeCell(int slot, int index) {
    return {ItemKind::Node, slot, index, NodeRow::Address, kValueCol};
}
// The row number is read by the command's protocol, so callers pass a ModbusCommandRow or
// UserCommandRow value to suit the slot's configuration.
EditTarget CommandCell(int slot, int index, int row) {
    return {ItemKind::Command, slot, index, row, kValueCol};
}

// One typed value: what is stored afterwards, what the cell shows and which messages came.
struct Case {
    // Printed with every failed expectation so a table row can be found by name.
    const char* name;
    // Applied to the fresh sample project before the commit; sample::Nothing leaves it as built.
    Shape shape;
    EditTarget target;
    // Passed to CommitTypedValue verbatim, so blanks, leading zeros and trailing letters are part
    // of what is tested.
    std::string typed;
    // On a refused value this is simply what the shape left in the field, which is why shapes put
    // non-boundary values there first.
    std::string stored;
    // Can differ from the stored string: mapping addresses gain an "H" suffix, a stored "-1" shows
    // as an empty cell, and a user command number shows without its 100 offset.
    std::string cell;
    // Empty by default, meaning the commit must raise no question or message at all; otherwise the
    // exact ids in order.
    Ids messages = {};
    // Passed through as CommitTypedValue's fourth argument; the output-pulse rows show a typed
    // value is kept only when it is true.
    bool pulse = false;
};

// Each call builds its own project and prompt, so cases never see each other's edits; answers are
// consumed by the prompt in order when it asks something.
void Check(const Case& c, const Field& field, std::deque<PromptAnswer> answers = {}) {
    Project p = sample::Example();
    c.shape(p);
    ScriptedPrompt prompt(std::move(answers));
    const CommitResult r = CommitTypedValue(p, c.target, c.typed, c.pulse, prompt);
    // The field is read after the commit, through a reference into this call's project.
    EXPECT_EQ(field(p), c.stored) << c.name << " typed \"" << c.typed << '"';
    EXPECT_EQ(CellAfter(p, c.target, r, c.target.row), c.cell) << c.name << " typed \"" << c.typed << '"';
    EXPECT_EQ(prompt.Ids(), c.messages) << c.name << " typed \"" << c.typed << '"';
    // Even refused texts must report modified and set ConfigModified, so the tables assert that on
    // every row, accepted or not.
    EXPECT_TRUE(r.modified) << c.name;
    EXPECT_TRUE(p.m_State.ConfigModified) << c.name;
}

// Switches subnet 1 to user config in receive-only mode with map address 10 and map length 16, the
// values that refused user-row cases fall back to.
void ReceiveOnly(Project& p) {
    MakeUserConfig(p, 1);
    p.m_Config[1].m_user.m_strCommMode = "Receiving Only Mode ";
    p.m_Config[1].m_user.m_strMapAddress = "10";
    p.m_Config[1].m_user.m_strMapLength = "16";
}

}  // namespace

// Each range at min-1, min, max and max+1, and the texts that are not canonical.
TEST(TypedValueCommit, SubnetRowRanges) {
    // Turns a MASTERPARAM member pointer into a Field; the member is captured by value so the
    // returned lambda stays valid after the helper returns.
    auto master = [](auto member) {
        return [member](Project& p) -> std::string& { return p.m_Config[1].m_master.*member; };
    };
    // Same as master, for the user parameters of subnet 1.
    auto user = [](auto member) {
        return [member](Project& p) -> std::string& { return p.m_Config[1].m_user.*member; };
    };
    const Field respTimeout = master(&MASTERPARAM::m_strRespTimeout);
    const Field pollDelay = master(&MASTERPARAM::m_strPollDelay);
    const Field outputPulse = master(&MASTERPARAM::m_strOutputPulse);
    const Field scanRate = master(&MASTERPARAM::m_strScanRate);
    const Field demotionTimes = master(&MASTERPARAM::m_strDemotionTimes);
    const Field demotionTime = master(&MASTERPARAM::m_strDemotionTime);
    const Field charInterval = user(&USERPARAM::m_strCharInterval);
    const Field mapAddress = user(&USERPARAM::m_strMapAddress);
    const Field mapLength = user(&USERPARAM::m_strMapLength);
    // Slave parameters live in their own struct, so this accessor is written out rather than built
    // from a member pointer.
    const Field slaveAddress = [](Project& p) -> std::string& {
        return p.m_Config[1].m_slave.m_strSlaveAddress;
    };
    // With this protocol subnet 1 shows SlaveRow rows, so SlaveAddress can be edited; the slave
    // rows expect a refused text to leave "1".
    const Shape slave = [](Project& p) { p.m_Config[1].m_strProtocol = "Modbus Slave"; };
    // Stored values away from the ranges' ends, so that a stored end value tells.
    const Shape timing = [](Project& p) {
        p.m_Config[1].m_master.m_strRespTimeout = "1000";
        p.m_Config[1].m_master.m_strPollDelay = "100";
    };
    // User config with an unfilled timeout of "-1": typing "abc" there is refused and both the
    // field and the cell stay at "-1".
    const Shape userPoll = [](Project& p) {
        MakeUserConfig(p, 1);
        p.m_Config[1].m_user.m_strRespTimeout = "-1";
    };

    // Each row carries its own Field because the table mixes master, user and slave parameters;
    // the huge-number row, for example, expects the saturated value to be refused and the sample's
    // 300 to remain.
    struct Row {
        Field field;
        Case c;
    } rows[] = {
        {respTimeout,
         {"timeout below", timing, SubnetCell(1, SubnetRow::RespTimeout), "299", "1000", "1000"}},
        {respTimeout, {"timeout min", timing, SubnetCell(1, SubnetRow::RespTimeout), "300", "300", "300"}},
        {respTimeout,
         {"timeout max", sample::Nothing, SubnetCell(1, SubnetRow::RespTimeout), "60000", "60000", "60000"}},
        {respTimeout,
         {"timeout above", timing, SubnetCell(1, SubnetRow::RespTimeout), "60001", "1000", "1000"}},
        {respTimeout,
         {"leading zero is refused", timing, SubnetCell(1, SubnetRow::RespTimeout), "0300", "1000", "1000"}},
        {respTimeout,
         {"leading blank is refused", timing, SubnetCell(1, SubnetRow::RespTimeout), " 500", "1000", "1000"}},
        {respTimeout,
         {"huge number saturates and is refused", sample::Nothing, SubnetCell(1, SubnetRow::RespTimeout),
          "99999999999999999999999", "300", "300"}},
        {user(&USERPARAM::m_strRespTimeout),
         {"User Config shows an unfilled timeout", userPoll, SubnetCell(1, SubnetRow::RespTimeout), "abc",
          "-1", "-1"}},
        {pollDelay, {"delay below", timing, SubnetCell(1, SubnetRow::PollDelay), "-1", "100", "100"}},
        {pollDelay, {"delay min", timing, SubnetCell(1, SubnetRow::PollDelay), "0", "0", "0"}},
        {pollDelay, {"delay max", timing, SubnetCell(1, SubnetRow::PollDelay), "2500", "2500", "2500"}},
        {pollDelay, {"delay above", timing, SubnetCell(1, SubnetRow::PollDelay), "2501", "100", "100"}},
        {outputPulse,
         {"pulse below", sample::Nothing, SubnetCell(1, SubnetRow::OutputPulse), "199", "-1", "", {}, true}},
        {outputPulse,
         {"pulse min",
          sample::Nothing,
          SubnetCell(1, SubnetRow::OutputPulse),
          "200",
          "200",
          "200",
          {},
          true}},
        {outputPulse,
         {"pulse max",
          sample::Nothing,
          SubnetCell(1, SubnetRow::OutputPulse),
          "2500",
          "2500",
          "2500",
          {},
          true}},
        {outputPulse,
         {"pulse above",
          [](Project& p) { p.m_Config[1].m_master.m_strOutputPulse = "300"; },
          SubnetCell(1, SubnetRow::OutputPulse),
          "2501",
          "300",
          "300",
          {},
          true}},
        {outputPulse,
         {"pulse without Pulse Output",
          sample::Nothing,
          SubnetCell(1, SubnetRow::OutputPulse),
          "500",
          "-1",
          "",
          {},
          false}},
        {scanRate, {"scan rate below", sample::Nothing, SubnetCell(1, SubnetRow::ScanRate), "0", "10", "10"}},
        {scanRate, {"scan rate min", sample::Nothing, SubnetCell(1, SubnetRow::ScanRate), "1", "1", "1"}},
        {scanRate,
         {"scan rate max", sample::Nothing, SubnetCell(1, SubnetRow::ScanRate), "255", "255", "255"}},
        {scanRate,
         {"scan rate above", sample::Nothing, SubnetCell(1, SubnetRow::ScanRate), "256", "10", "10"}},
        {charInterval, {"interval below", ReceiveOnly, SubnetCell(1, UserRow::CharInterval), "0", "3", "3"}},
        {charInterval, {"interval min", ReceiveOnly, SubnetCell(1, UserRow::CharInterval), "1", "1", "1"}},
        {charInterval,
         {"interval max", ReceiveOnly, SubnetCell(1, UserRow::CharInterval), "300", "300", "300"}},
        {charInterval,
         {"interval above", ReceiveOnly, SubnetCell(1, UserRow::CharInterval), "301", "3", "3"}},
        {mapAddress,
         {"receive mapping min", ReceiveOnly, SubnetCell(1, UserRow::MapAddress), "0", "0", "0H"}},
        {mapAddress,
         {"receive mapping max", ReceiveOnly, SubnetCell(1, UserRow::MapAddress), "3ff", "3ff", "3ffH"}},
        {mapAddress,
         {"receive mapping with H", ReceiveOnly, SubnetCell(1, UserRow::MapAddress), "20H", "20", "20H"}},
        {mapAddress,
         {"receive mapping above", ReceiveOnly, SubnetCell(1, UserRow::MapAddress), "400", "10", "10H"}},
        {mapAddress,
         {"receive mapping upper case", ReceiveOnly, SubnetCell(1, UserRow::MapAddress), "3FF", "10", "10H"}},
        {mapAddress,
         {"receive mapping negative", ReceiveOnly, SubnetCell(1, UserRow::MapAddress), "-1", "10", "10H"}},
        {mapLength, {"map length below", ReceiveOnly, SubnetCell(1, UserRow::MapLength), "1", "16", "16"}},
        {mapLength, {"map length min", ReceiveOnly, SubnetCell(1, UserRow::MapLength), "2", "2", "2"}},
        {mapLength, {"map length max", ReceiveOnly, SubnetCell(1, UserRow::MapLength), "128", "128", "128"}},
        {mapLength, {"map length above", ReceiveOnly, SubnetCell(1, UserRow::MapLength), "129", "16", "16"}},
        {demotionTimes,
         {"demotion times below", sample::Nothing, SubnetCell(2, MasterRow::DemotionTimes), "0", "", ""}},
        {demotionTimes,
         {"demotion times min", sample::Nothing, SubnetCell(1, MasterRow::DemotionTimes), "1", "1", "1"}},
        {demotionTimes,
         {"demotion times max", sample::Nothing, SubnetCell(1, MasterRow::DemotionTimes), "255", "255",
          "255"}},
        {demotionTimes,
         {"demotion times above", sample::Nothing, SubnetCell(1, MasterRow::DemotionTimes), "256", "3", "3"}},
        {demotionTime,
         {"demotion time below", sample::Nothing, SubnetCell(1, MasterRow::DemotionTime), "99", "10000",
          "10000"}},
        {demotionTime,
         {"demotion time min", sample::Nothing, SubnetCell(1, MasterRow::DemotionTime), "100", "100", "100"}},
        {demotionTime,
         {"demotion time max", sample::Nothing, SubnetCell(1, MasterRow::DemotionTime), "3600000", "3600000",
          "3600000"}},
        {demotionTime,
         {"demotion time above", sample::Nothing, SubnetCell(1, MasterRow::DemotionTime), "3600001", "10000",
          "10000"}},
        {slaveAddress, {"slave address 12a", slave, SubnetCell(1, SlaveRow::SlaveAddress), "12a", "1", "1"}},
        {slaveAddress, {"slave address empty", slave, SubnetCell(1, SlaveRow::SlaveAddress), "", "1", "1"}},
        {slaveAddress,
         {"slave address negative", slave, SubnetCell(1, SlaveRow::SlaveAddress), "-1", "1", "1"}},
        {slaveAddress, {"slave address min", slave, SubnetCell(1, SlaveRow::SlaveAddress), "0", "0", "0"}},
        {slaveAddress,
         {"slave address max", slave, SubnetCell(1, SlaveRow::SlaveAddress), "247", "247", "247"}},
        {slaveAddress,
         {"slave address above", slave, SubnetCell(1, SlaveRow::SlaveAddress), "248", "1", "1"}},
    };
    // The loop takes rows by non-const reference because the slot-2 row is rewritten before
    // checking.
    for (auto& r : rows) {
        // Subnet 2's demotion case checks a different slot.
        Field field =
            r.c.target.slot == 2
                ? Field([](Project& p) -> std::string& { return p.m_Config[2].m_master.m_strDemotionTimes; })
                : r.field;
        // The slot-2 table entry lists empty strings; they are replaced here so the refused "0"
        // must leave subnet 2's demotion times at "3", the same value slot 1 keeps after "256".
        if (r.c.target.slot == 2) r.c.stored = r.c.cell = "3";
        // No answers are scripted, so any question a row raises is recorded but gets the prompt's
        // default reply.
        Check(r.c, field);
    }
}

// Node 1 of the sample has address "1"; every refused text must leave it there. Accepted range is
// 0 to 247, with no leading zeros or letters.
TEST(TypedValueCommit, NodeAddress) {
    // Adds a second node with address "7" and a command that the rename test expects to stay at
    // "7", so the duplicate case has another node to collide with.
    const Shape twoNodes = [](Project& p) {
        sample::AddNode(p.m_Config[1], "7");
        sample::AddCommand(p.m_Config[1], 2, "3", "20");
    };
    // NodeCell(1, 1) edits the first node in the vector.
    const Field address = [](Project& p) -> std::string& { return p.m_Config[1].m_node[0].m_strAddress; };
    const Case cases[] = {
        {"accepted", sample::Nothing, NodeCell(1, 1), "5", "5", "5"},
        {"min", sample::Nothing, NodeCell(1, 1), "0", "0", "0"},
        {"max", sample::Nothing, NodeCell(1, 1), "247", "247", "247"},
        {"above", sample::Nothing, NodeCell(1, 1), "248", "1", "1"},
        {"negative", sample::Nothing, NodeCell(1, 1), "-1", "1", "1"},
        {"empty", sample::Nothing, NodeCell(1, 1), "", "1", "1"},
        {"leading zeros keep the address", sample::Nothing, NodeCell(1, 1), "007", "1", "1"},
        {"letters keep the address", sample::Nothing, NodeCell(1, 1), "abc", "1", "1"},
        {"another node's address", twoNodes, NodeCell(1, 1), "7", "1", "1", {412}},
        {"its own address again", twoNodes, NodeCell(1, 1), "1", "1", "1"},
    };
    // The duplicate "7" is refused with id 412, while retyping node 1's own "1" passes silently
    // because a node does not clash with itself.
    for (const auto& c : cases) Check(c, address);
}

// An accepted address renames the node to "Node-<address>" and moves that node's commands to the
// new slave address. Commands of other nodes keep theirs.
TEST(TypedValueCommit, NodeAddressRenamesTheNodeAndItsCommands) {
    Project p = sample::Example();
    sample::AddNode(p.m_Config[1], "7");
    sample::AddCommand(p.m_Config[1], 2, "3", "20");
    ScriptedPrompt prompt;
    // Pulse is false here; the flag only matters to the output-pulse row.
    const CommitResult r = CommitTypedValue(p, NodeCell(1, 1), "5", false, prompt);
    const CONFIG& c = p.m_Config[1];
    EXPECT_EQ(c.m_node[0].m_strName, "Node-5");
    EXPECT_TRUE(r.itemRenamed);
    // ItemLabel is checked as well as the stored name, so the tree label must follow the rename in
    // the same commit.
    EXPECT_EQ(ItemLabel(p, NodeCell(1, 1).Item()), "Node-5");
    EXPECT_EQ(c.m_command[0].m_strSlaveAddress, "5");
    EXPECT_EQ(c.m_command[1].m_strSlaveAddress, "5");
    // The third command was added for the second node, so it keeps "7" while the first two follow
    // node 1 from "1" to "5".
    EXPECT_EQ(c.m_command[2].m_strSlaveAddress, "7");  // another node's command
}

TEST(TypedValueCommit, RefusedNodeAddressChangesNothing) {
    // Covers a leading zero, letters, empty text, a value above 247 and the second node's address
    // "7"; all must be refused.
    for (const char* typed : {"007", "abc", "", "300", "7"}) {
        Project p = sample::Example();
        sample::AddNode(p.m_Config[1], "7");
        // A custom name makes any unwanted rename to "Node-…" visible in the comparison.
        p.m_Config[1].m_node[0].m_strName = "Pump";
        // The full copy is taken before the commit so that any field the commit touched, not just
        // the address, breaks the equality below.
        const Project before = p;
        ScriptedPrompt prompt;
        const CommitResult r = CommitTypedValue(p, NodeCell(1, 1), typed, false, prompt);
        EXPECT_EQ(p.m_Config, before.m_Config) << typed;
        EXPECT_FALSE(r.itemRenamed) << typed;
    }
}

// A user command number is stored in the function code with 100 added and shown without it: typing
// 5 stores "105" and shows "5". Accepted numbers run from 1 to 255.
TEST(TypedValueCommit, UserConfigCommandNumber) {
    const Shape user = [](Project& p) {
        MakeUserConfig(p, 1);
        // Starts at "150" (shown as "50") so that refusals are visible as an unchanged "150".
        p.m_Config[1].m_command[0].m_strFunctionCode = "150";
    };
    const Field code = [](Project& p) -> std::string& {
        return p.m_Config[1].m_command[0].m_strFunctionCode;
    };
    // The "2" case is refused with id 64028 because MakeUserConfig's second command already holds
    // number 2; "50" is the command's own number and passes silently.
    const Case cases[] = {
        {"accepted", user, CommandCell(1, 1, UserCommandRow::Number), "5", "105", "5"},
        {"min", user, CommandCell(1, 1, UserCommandRow::Number), "1", "101", "1"},
        {"max", user, CommandCell(1, 1, UserCommandRow::Number), "255", "355", "255"},
        {"below", user, CommandCell(1, 1, UserCommandRow::Number), "0", "150", "50"},
        {"above", user, CommandCell(1, 1, UserCommandRow::Number), "256", "150", "50"},
        {"the other command's number",
         user,
         CommandCell(1, 1, UserCommandRow::Number),
         "2",
         "150",
         "50",
         {64028}},
        {"trailing letters", user, CommandCell(1, 1, UserCommandRow::Number), "5abc", "150", "50"},
        {"its own number again", user, CommandCell(1, 1, UserCommandRow::Number), "50", "150", "50"},
    };
    for (const auto& c : cases) Check(c, code);

    // A fresh project, so the second part starts from MakeUserConfig's numbering without the "150"
    // shape.
    Project p = sample::Example();
    MakeUserConfig(p, 1);
    ScriptedPrompt prompt;
    // Accepting 5 renames the command, and ItemLabel must read "Command-5" straight after.
    EXPECT_TRUE(
        CommitTypedValue(p, CommandCell(1, 1, UserCommandRow::Number), "5", false, prompt).itemRenamed);
    EXPECT_EQ(ItemLabel(p, CommandCell(1, 1, UserCommandRow::Number).Item()), "Command-5");
    // The second command cannot take 5 now.
    CommitTypedValue(p, CommandCell(1, 2, UserCommandRow::Number), "5", false, prompt);
    // The second command keeps "102", so it had number 2 before the refused commit.
    EXPECT_EQ(p.m_Config[1].m_command[1].m_strFunctionCode, "102");
    // The same prompt served both commits; only the refused second one recorded a message.
    EXPECT_EQ(prompt.Ids(), Ids{64028});
}

namespace {

// Shared accessors for the first command of subnet 1, reused by the command tests below.
const Field kStart = [](Project& p) -> std::string& { return p.m_Config[1].m_command[0].m_strStartAddress; };
const Field kCount = [](Project& p) -> std::string& { return p.m_Config[1].m_command[0].m_strDataCount; };
const Field kMapping = [](Project& p) -> std::string& {
    return p.m_Config[1].m_command[0].m_strMappingAddress;
};

// Command 1 of subnet 1 with another function code, mapping address, count and byte count.
Shape Command1(const char* fc, const char* mapping, const char* count = "8", const char* bytes = "16") {
    // Captures the four C-string pointers by value; callers pass string literals, which outlive
    // the returned Shape.
    return [=](Project& p) {
        INSTRUCTION& cmd = p.m_Config[1].m_command[0];
        cmd.m_strFunctionCode = fc;
        cmd.m_strMappingAddress = mapping;
        cmd.m_strDataCount = count;
        // Byte count is set with the count so the mapping-area checks see a consistent command
        // size.
        cmd.m_strByteCount = bytes;
    };
}

// Sets the bus type before running the inner shape, so a case can combine a bus type with a
// command setup.
Shape Bus(int busType, Shape then) {
    return [=](Project& p) {
        // The bus-type cases show that the accepted data count and mapping area depend on this
        // value.
        p.m_State.BusType = busType;
        then(p);
    };
}

}  // namespace

// Start addresses accept 0 to 65535 with no leading zero. Typed text in a PLC-style range asks
// question 415; on Ok it is converted to a zero-based address.
TEST(TypedValueCommit, StartAddress) {
    // With the sample's first command (named FC 3 by these cases), 40000 and 50000 lie outside the
    // questioned range and are stored as typed without a question.
    const Case cases[] = {
        {"min", sample::Nothing, CommandCell(1, 1, ModbusCommandRow::StartAddress), "0", "0", "0"},
        {"max", sample::Nothing, CommandCell(1, 1, ModbusCommandRow::StartAddress), "65535", "65535",
         "65535"},
        {"above", sample::Nothing, CommandCell(1, 1, ModbusCommandRow::StartAddress), "65536", "0", "0"},
        {"negative", sample::Nothing, CommandCell(1, 1, ModbusCommandRow::StartAddress), "-1", "0", "0"},
        {"leading zero", sample::Nothing, CommandCell(1, 1, ModbusCommandRow::StartAddress), "010", "0", "0"},
        {"FC 3 outside the PLC range", sample::Nothing, CommandCell(1, 1, ModbusCommandRow::StartAddress),
         "40000", "40000", "40000"},
        {"FC 3 at the end of the PLC range", sample::Nothing,
         CommandCell(1, 1, ModbusCommandRow::StartAddress), "50000", "50000", "50000"},
    };
    // No answers are scripted here because none of these cases raises the question.
    for (const auto& c : cases) Check(c, kStart);

    // The PLC question, answered OK unless the case says Cancel.
    const Case plc[] = {
        {"FC 3 40010",
         sample::Nothing,
         CommandCell(1, 1, ModbusCommandRow::StartAddress),
         "40010",
         "9",
         "9",
         {415}},
        {"FC 3 49999",
         sample::Nothing,
         CommandCell(1, 1, ModbusCommandRow::StartAddress),
         "49999",
         "9998",
         "9998",
         {415}},
        {"FC 16 40001",
         sample::Nothing,
         CommandCell(1, 2, ModbusCommandRow::StartAddress),
         "40001",
         "0",
         "0",
         {415}},
        {"FC 1 5",
         Command1("1", "0"),
         CommandCell(1, 1, ModbusCommandRow::StartAddress),
         "5",
         "4",
         "4",
         {415}},
        {"FC 1 9999",
         Command1("1", "0"),
         CommandCell(1, 1, ModbusCommandRow::StartAddress),
         "9999",
         "9998",
         "9998",
         {415}},
        {"FC 2 10001",
         Command1("2", "0"),
         CommandCell(1, 1, ModbusCommandRow::StartAddress),
         "10001",
         "0",
         "0",
         {415}},
        {"FC 2 10000 is no PLC address", Command1("2", "0"),
         CommandCell(1, 1, ModbusCommandRow::StartAddress), "10000", "10000", "10000"},
        {"FC 4 30001",
         Command1("4", "0"),
         CommandCell(1, 1, ModbusCommandRow::StartAddress),
         "30001",
         "0",
         "0",
         {415}},
        {"FC 5 1",
         Command1("5", "4000"),
         CommandCell(1, 1, ModbusCommandRow::StartAddress),
         "1",
         "0",
         "0",
         {415}},
    };
    // The field lambda is rebuilt per case because the FC 16 case edits the second command,
    // reached as index minus one; it captures c by reference but is only used inside this Check.
    for (const auto& c : plc) {
        Check(c,
              [&](Project& p) -> std::string& {
                  return p.m_Config[1].m_command[c.target.index - 1].m_strStartAddress;
              },
              {PromptAnswer::Ok});
    }
    // On Cancel the typed PLC address is stored unconverted, and question 415 is still recorded.
    Check({"FC 3 40010 kept on Cancel",
           sample::Nothing,
           CommandCell(1, 1, ModbusCommandRow::StartAddress),
           "40010",
           "40010",
           "40010",
           {415}},
          kStart, {PromptAnswer::Cancel});
}

// Data counts are bounded by function code and bus type, and the mapping address plus the
// resulting size must stay inside its area. Going past the area gives id 64000. The range refusals
// in these tables record no message.
TEST(TypedValueCommit, NumberOfData) {
    // Byte count is read separately because an accepted data count also rewrites it.
    const Field bytes = [](Project& p) -> std::string& { return p.m_Config[1].m_command[0].m_strByteCount; };
    // Worked fits from the table. FC 16 at 4300 with 100 registers is accepted, but at 4380 it
    // runs past with 64000. FC 3 at 3f0 accepts 8 registers and refuses 9. FC 1 at 3ff refuses 9
    // coils. FC 5 and FC 6 store 1 whatever is typed.
    const Case cases[] = {
        {"FC 3 below", sample::Nothing, CommandCell(1, 1, ModbusCommandRow::DataCount), "0", "8", "8"},
        {"FC 3 min", sample::Nothing, CommandCell(1, 1, ModbusCommandRow::DataCount), "1", "1", "1"},
        {"FC 3 max", sample::Nothing, CommandCell(1, 1, ModbusCommandRow::DataCount), "127", "127", "127"},
        {"FC 3 above", sample::Nothing, CommandCell(1, 1, ModbusCommandRow::DataCount), "128", "8", "8"},
        {"FC 16 128 refused", Command1("16", "4000"), CommandCell(1, 1, ModbusCommandRow::DataCount), "128",
         "8", "8"},
        {"FC 16 100 at 4300 fits", Command1("16", "4300"), CommandCell(1, 1, ModbusCommandRow::DataCount),
         "100", "100", "100"},
        {"FC 16 100 at 4380 runs past the area",
         Command1("16", "4380"),
         CommandCell(1, 1, ModbusCommandRow::DataCount),
         "100",
         "8",
         "8",
         {64000}},
        {"FC 16 128 at 4300 ends on the last byte", Command1("16", "4300"),
         CommandCell(1, 1, ModbusCommandRow::DataCount), "128", "8", "8"},
        {"FC 3 at 3f0 up to the end", Command1("3", "3f0"), CommandCell(1, 1, ModbusCommandRow::DataCount),
         "8", "8", "8"},
        {"FC 3 at 3f0 past the end",
         Command1("3", "3f0"),
         CommandCell(1, 1, ModbusCommandRow::DataCount),
         "9",
         "8",
         "8",
         {64000}},
        {"FC 1 max", Command1("1", "0"), CommandCell(1, 1, ModbusCommandRow::DataCount), "2000", "2000",
         "2000"},
        {"FC 1 above", Command1("1", "0"), CommandCell(1, 1, ModbusCommandRow::DataCount), "2001", "8", "8"},
        {"FC 1 past the input area",
         Command1("1", "3ff"),
         CommandCell(1, 1, ModbusCommandRow::DataCount),
         "9",
         "8",
         "8",
         {64000}},
        {"FC 15 max", Command1("15", "4000"), CommandCell(1, 1, ModbusCommandRow::DataCount), "2000", "2000",
         "2000"},
        {"FC 5 always 1", Command1("5", "4000"), CommandCell(1, 1, ModbusCommandRow::DataCount), "7", "1",
         "1"},
        {"FC 6 always 1", Command1("6", "4000"), CommandCell(1, 1, ModbusCommandRow::DataCount), "2", "1",
         "1"},
        {"leading zero", sample::Nothing, CommandCell(1, 1, ModbusCommandRow::DataCount), "08", "8", "8"},
        {"empty", sample::Nothing, CommandCell(1, 1, ModbusCommandRow::DataCount), "", "8", "8"},
        {"huge",
         sample::Nothing,
         CommandCell(1, 1, ModbusCommandRow::DataCount),
         "99999999999999999999999",
         "8",
         "8",
         {64000}},
        {"bus type 1 FC 3 max", Bus(1, Command1("3", "0")), CommandCell(1, 1, ModbusCommandRow::DataCount),
         "56", "56", "56"},
        {"bus type 1 FC 3 above", Bus(1, Command1("3", "0")), CommandCell(1, 1, ModbusCommandRow::DataCount),
         "57", "8", "8"},
        {"bus type 1 FC 1 max", Bus(1, Command1("1", "0")), CommandCell(1, 1, ModbusCommandRow::DataCount),
         "400", "400", "400"},
        {"bus type 0 FC 3 max", Bus(0, Command1("3", "0")), CommandCell(1, 1, ModbusCommandRow::DataCount),
         "36", "36", "36"},
        {"bus type 0 FC 3 above", Bus(0, Command1("3", "0")), CommandCell(1, 1, ModbusCommandRow::DataCount),
         "37", "8", "8"},
        {"bus type 4 has no limit", Bus(4, Command1("16", "4000")),
         CommandCell(1, 1, ModbusCommandRow::DataCount), "500", "500", "500"},
        {"bus type 4: a huge count runs past the area",
         Bus(4, Command1("16", "4000")),
         CommandCell(1, 1, ModbusCommandRow::DataCount),
         "99999999999999999999999",
         "8",
         "8",
         {64000}},
        {"bus type 3 FC 3 above", Bus(3, Command1("3", "0")), CommandCell(1, 1, ModbusCommandRow::DataCount),
         "57", "8", "8"},
        {"bus type 3 FC 15 max", Bus(3, Command1("15", "4000")),
         CommandCell(1, 1, ModbusCommandRow::DataCount), "400", "400", "400"},
    };
    // The huge text saturates and then fails the area check, hence 64000 rather than a silent
    // refusal.
    for (const auto& c : cases) Check(c, kCount);

    // Checks the byte count derived from an accepted data count: 100 registers give 200 bytes, and
    // 9 or 16 coils give 2 bytes.
    struct ByteCase {
        Shape shape;
        const char* typed;
        const char* bytes;
    } byteCases[] = {
        {sample::Nothing, "100", "200"},
        {Command1("1", "0"), "9", "2"},
        {Command1("15", "4000"), "16", "2"},
        {Command1("5", "4000", "1", "1"), "7", "1"},  // FC 5 keeps its byte count
    };
    // Each byte case builds its own project and prompt, like Check, but does not assert on
    // messages or the modified flag.
    for (const auto& b : byteCases) {
        Project p = sample::Example();
        b.shape(p);
        ScriptedPrompt prompt;
        const EditTarget t = CommandCell(1, 1, ModbusCommandRow::DataCount);
        const CommitResult r = CommitTypedValue(p, t, b.typed, false, prompt);
        EXPECT_EQ(bytes(p), b.bytes) << b.typed;
        // The cell check is skipped only for the FC 5 case, the one whose expected byte count is
        // "1"; its stored field is still compared above.
        if (std::string(b.bytes) != "1") {
            EXPECT_EQ(CellAfter(p, t, r, ModbusCommandRow::ByteCount), b.bytes) << b.typed;
        }
    }
}

// Mapping addresses are lowercase hex with an optional uppercase "H". Write function codes take
// the 4000 area and read function codes the area from 0. The address plus the command's size must
// fit, and bus type changes the bounds.
TEST(TypedValueCommit, MappingAddress) {
    // Turning status words on reserves the start of the read area: address 1 is refused with 64025
    // and 2 is accepted.
    const Shape statusWords = [](Project& p) { p.m_Config[1].m_master.m_strStatusWord = "Enable"; };
    // Writing to 3ff gives id 498. "4000h", "04000", uppercase digits and 1000 between the areas
    // are refused silently. 43f0 is the last start for 8 registers, while 8 coils of one byte
    // reach 43ff.
    const Case cases[] = {
        {"write 3ff",
         Command1("16", "4010"),
         CommandCell(1, 1, ModbusCommandRow::MappingAddress),
         "3ff",
         "4010",
         "4010H",
         {498}},
        {"write 4000H", Command1("16", "4010"), CommandCell(1, 1, ModbusCommandRow::MappingAddress), "4000H",
         "4000", "4000H"},
        {"write 4000h", Command1("16", "4010"), CommandCell(1, 1, ModbusCommandRow::MappingAddress), "4000h",
         "4010", "4010H"},
        {"write 04000", Command1("16", "4010"), CommandCell(1, 1, ModbusCommandRow::MappingAddress), "04000",
         "4010", "4010H"},
        {"write 4000 upper case", Command1("16", "4010"), CommandCell(1, 1, ModbusCommandRow::MappingAddress),
         "43F0", "4010", "4010H"},
        {"write between the areas", Command1("16", "4010"),
         CommandCell(1, 1, ModbusCommandRow::MappingAddress), "1000", "4010", "4010H"},
        {"write last fitting", Command1("16", "4010"), CommandCell(1, 1, ModbusCommandRow::MappingAddress),
         "43f0", "43f0", "43f0H"},
        {"write past the area",
         Command1("16", "4010"),
         CommandCell(1, 1, ModbusCommandRow::MappingAddress),
         "43f1",
         "4010",
         "4010H",
         {64000}},
        {"write coils to the last byte", Command1("15", "4010", "8", "1"),
         CommandCell(1, 1, ModbusCommandRow::MappingAddress), "43ff", "43ff", "43ffH"},
        {"read 0 without status words", sample::Nothing, CommandCell(1, 1, ModbusCommandRow::MappingAddress),
         "0", "0", "0H"},
        {"read inside the status words",
         statusWords,
         CommandCell(1, 1, ModbusCommandRow::MappingAddress),
         "1",
         "0",
         "0H",
         {64025}},
        {"read behind the status words", statusWords, CommandCell(1, 1, ModbusCommandRow::MappingAddress),
         "2", "2", "2H"},
        {"read last fitting", sample::Nothing, CommandCell(1, 1, ModbusCommandRow::MappingAddress), "3f0",
         "3f0", "3f0H"},
        {"read past the area",
         sample::Nothing,
         CommandCell(1, 1, ModbusCommandRow::MappingAddress),
         "3f1",
         "0",
         "0H",
         {64000}},
        {"read in the output area",
         Command1("3", "0", "1", "2"),
         CommandCell(1, 1, ModbusCommandRow::MappingAddress),
         "4000",
         "0",
         "0H",
         {64000}},
        {"read 3ff of one coil", Command1("1", "0", "1", "1"),
         CommandCell(1, 1, ModbusCommandRow::MappingAddress), "3ff", "3ff", "3ffH"},
        {"read 400 of one coil",
         Command1("1", "0", "1", "1"),
         CommandCell(1, 1, ModbusCommandRow::MappingAddress),
         "400",
         "0",
         "0H",
         {64000}},
        {"empty", sample::Nothing, CommandCell(1, 1, ModbusCommandRow::MappingAddress), "", "0", "0H"},
        {"unfilled stays blank", Command1("3", "-1"), CommandCell(1, 1, ModbusCommandRow::MappingAddress),
         "xyz", "-1", ""},
        {"bus type 1 read max", Bus(1, Command1("3", "0", "1", "2")),
         CommandCell(1, 1, ModbusCommandRow::MappingAddress), "6f", "6f", "6fH"},
        {"bus type 1 read above", Bus(1, Command1("3", "0", "1", "2")),
         CommandCell(1, 1, ModbusCommandRow::MappingAddress), "70", "0", "0H"},
        {"bus type 0 read below", Bus(0, Command1("3", "2", "1", "2")),
         CommandCell(1, 1, ModbusCommandRow::MappingAddress), "1", "2", "2H"},
        {"bus type 0 write low area", Bus(0, Command1("16", "4000", "1", "2")),
         CommandCell(1, 1, ModbusCommandRow::MappingAddress), "9f", "9f", "9fH"},
        {"bus type 3 write above its area", Bus(3, Command1("16", "4000", "1", "2")),
         CommandCell(1, 1, ModbusCommandRow::MappingAddress), "4070", "4000", "4000H"},
    };
    // Every case reads back the first command's mapping field; an unfilled "-1" stays "-1" and
    // shows an empty cell even on invalid text.
    for (const auto& c : cases) Check(c, kMapping);
}

// With coils, bit offsets 0 to 7 are stored. Out-of-range values leave the field empty and the
// cell blank rather than keeping the old text.
TEST(TypedValueCommit, BitOffset) {
    const Field offset = [](Project& p) -> std::string& { return p.m_Config[1].m_command[0].m_strBitOffset; };
    const Case cases[] = {
        {"min", Command1("1", "0"), CommandCell(1, 1, ModbusCommandRow::BitOffset), "0", "0", "0"},
        {"max", Command1("1", "0"), CommandCell(1, 1, ModbusCommandRow::BitOffset), "7", "7", "7"},
        {"above", Command1("1", "0"), CommandCell(1, 1, ModbusCommandRow::BitOffset), "8", "", ""},
        {"below", Command1("1", "0"), CommandCell(1, 1, ModbusCommandRow::BitOffset), "-1", "", ""},
    };
    for (const auto& c : cases) Check(c, offset);
}

// Node 2, command 3, command 0 and slots 4 and -1 address no item in the sample, so the commit
// must leave the configuration untouched and return no rows to refresh.
TEST(TypedValueCommit, TargetsThatAreGoneWriteNothing) {
    for (const EditTarget t :
         {NodeCell(1, 2), CommandCell(1, 3, ModbusCommandRow::StartAddress),
          CommandCell(1, 0, ModbusCommandRow::StartAddress), SubnetCell(4, SubnetRow::RespTimeout),
          SubnetCell(-1, SubnetRow::RespTimeout)}) {
        Project p = sample::Example();
        const Project before = p;
        ScriptedPrompt prompt;
        const CommitResult r = CommitTypedValue(p, t, "5", false, prompt);
        // Only m_Config is compared, so state outside the configurations is not checked here.
        EXPECT_EQ(p.m_Config, before.m_Config);
        EXPECT_TRUE(r.rows.empty());
    }
}

// No editor opens on a row that shows no field; should a value reach one all the
// same, it is stored nowhere and the cell keeps showing the page.
TEST(TypedValueCommit, RowsThatShowNoFieldStoreNothing) {
    // Shadows the file-level Case within this test; these cases list rows rather than typed
    // values.
    struct Case {
        const char* name;
        Shape shape;
        int slot;
        std::vector<int> rows;
    } cases[] = {
        {"bus type 3 Master, rows 12 to 14 and 19",
         [](Project& p) { p.m_State.BusType = 3; },
         0,
         {12, 13, 14, 19}},
        {"extended Master, row 12", [](Project& p) { p.m_State.ExtendedSubnetParams = true; }, 2, {12}},
        {"bus type 1 User Config, rows 1 to 19",
         [](Project& p) {
             // Bus type 1 with a user-config protocol on slot 0 leaves rows 1 to 19 without a
             // field, as the case list states.
             p.m_State.BusType = 1;
             p.m_Config[0].m_strProtocol = "User Config";
         },
         0,
         {1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11, 12, 13, 14, 15, 16, 17, 18, 19}},
    };
    // Every listed row is tried separately on a fresh project, both with typed text and with a
    // selection.
    for (const auto& c : cases) {
        for (int row : c.rows) {
            Project p = sample::Example();
            c.shape(p);
            const Project before = p;
            ScriptedPrompt prompt;
            const EditTarget t = SubnetCell(c.slot, row);
            const CommitResult typed = CommitTypedValue(p, t, "50", false, prompt);
            // CellAfter returns an optional here; an absent value and an empty text both count as
            // the cell keeping the page.
            EXPECT_EQ(CellAfter(p, t, typed, row).value_or(""), "") << c.name << " row " << row;
            // A selection commit through CommitSelection must be ignored on these rows just like a
            // typed one.
            const CommitResult chosen = CommitSelection(p, t, "RS232", prompt);
            EXPECT_EQ(CellAfter(p, t, chosen, row).value_or(""), "") << c.name << " row " << row;
            EXPECT_EQ(p.m_Config, before.m_Config) << c.name << " row " << row;
            // No question or message may be asked, since nothing is validated on a row without a
            // field.
            EXPECT_TRUE(prompt.asked.empty()) << c.name << " row " << row;
        }
    }
}
