/*
 * Tests the per-row rules the editor grid consults: the help text a row puts on the Info page,
 * whether a click on a row opens an editor, the ordered choices of a combo and where it starts,
 * and the ClickPlan that bundles these for one click. Every case copies sample::Example, runs a
 * Shape on the copy, then compares one answer against a literal or a string-table entry, naming
 * the case on failure. Targets are built from item kind, subnet slot, 1-based item index, row and
 * column, so one row number means different fields on different pages and settings.
 */
#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "EditFixture.h"
#include "editor/ClickPlan.h"
#include "editor/GridRowNames.h"
#include "model/UserFrameRecord.h"
#include "res/StringTable.h"
#include "support/SampleProjects.h"

namespace {

using Shape = std::function<void(Project&)>;
using Texts = std::vector<std::string>;

// Root item target on the Ethernet page; column 0 is the label cell, the default 1 the value cell.
EditTarget Ethernet(int row, int col = 1) {
    return {ItemKind::Root, 0, 0, row, col};
}
// Subnet page target; slot picks the subnet and index stays 0.
EditTarget Subnet(int slot, int row, int col = 1) {
    return {ItemKind::Subnet, slot, 0, row, col};
}
// Node targets always hit the value column; row 0 is the only node row that opens anything, and
// index 2 on subnet 1 lies past the sample's node count.
EditTarget Node(int slot, int index, int row = 0) {
    return {ItemKind::Node, slot, index, row, 1};
}
// Command targets take the column too, so ClickPlan can tell a label click from a value click.
EditTarget Command(int slot, int index, int row, int col = 1) {
    return {ItemKind::Command, slot, index, row, col};
}

// GatewayModel 1 is what the case names call the two-subnet model; Ethernet help texts and, with
// PortLayout, the Auto Demotion row change with it.
void TwoSubnetModel(Project& p) {
    p.m_State.GatewayModel = 1;
}
// Makes subnet 1 a Modbus Slave, whose page opens rows 5 and 16 where a Master page opens 7 to 11.
void Slave(Project& p) {
    p.m_Config[1].m_strProtocol = "Modbus Slave";
}
// Custom Protocol opens only rows 0, 1, 3, 4, 15 and 16 in the gate cases.
void Custom(Project& p) {
    p.m_Config[1].m_strProtocol = "Custom Protocol";
}
// MakeUserConfig turns subnet 1 into a User Config subnet, which these cases treat as Poll Mode
// with Change of Value output.
void UserPoll(Project& p) {
    MakeUserConfig(p, 1);
}
// The mode text ends in a blank, as the choice lists offer it.
void UserReceiveOnly(Project& p) {
    MakeUserConfig(p, 1);
    p.m_Config[1].m_user.m_strCommMode = "Receiving Only Mode ";
}
// The data filter turns the Modbus command's byte-swap row into Full Word, High Byte or Low Byte,
// with help 395 instead of 396, and closes row 7 on an FC 16 command.
void DataFilter(Project& p) {
    p.m_State.DataFilterMode = true;
}
// Bus type reshapes row layouts, help texts and choice lists; cases reach it through a lambda
// because a Shape takes only the project.
void BusType(Project& p, int bus) {
    p.m_State.BusType = bus;
}

}  // namespace

// Help texts whose exact bytes are easy to get wrong: line breaks, doubled and
// trailing blanks, the typographic quote, the spelling as the program has it.
TEST(RowHelp, TextsAreByteExact) {
    // Each case holds the exact bytes RowHelpText must return: "\r\n" breaks, but a lone "\n"
    // under bus types 0 and 3, doubled and trailing blanks, and a left quote written as UTF-8
    // bytes that closes on a plain quote. The two-subnet Ethernet row 9 text, for one, has a
    // "\r\n" after its first sentence that the three-subnet text lacks. Adjacent literals are
    // joined by the compiler into one text, so where they split carries no meaning.
    struct Case {
        const char* name;
        // Run on a fresh sample copy before the lookup; a lambda or a named helper both fit the
        // std::function.
        Shape shape;
        EditTarget target;
        // Compared byte for byte; escapes in it are part of the expected text.
        std::string text;
    } cases[] = {
        {"Ethernet row 9, three subnets", sample::Nothing, Ethernet(EthernetRow::ProfinetConfig),
         "The QR850-XT-3SP works as a PROFINET device (slave). Note: The module type and the corresponding "
         "slot "
         "numbers configured in the Corvalis, should be consistent with the configuration in the PLC "
         "(PROFINET "
         "controller)."},
        {"Ethernet row 9, two subnets", TwoSubnetModel, Ethernet(EthernetRow::ProfinetConfig),
         "The QR850-XT-SP works as a PROFINET device (slave). \r\n Note: The module type and the "
         "corresponding "
         "slot numbers configured in the Corvalis, should be consistent with the configuration in the PLC "
         "(PROFINET controller)."},
        {"Ethernet row 8 has two blanks", sample::Nothing, Ethernet(EthernetRow::OutputBytes),
         "Output  bytes: The data length that PROFINET Master writes to QR850-XT-3SP, in bytes."},
        {"Ethernet row 2, two subnets ends with a stop", TwoSubnetModel, Ethernet(EthernetRow::IpAddress),
         "The IP Address of the QR850-XT-SP."},
        {"protocol row with the left quote", sample::Nothing, Subnet(1, SubnetRow::Protocol),
         "There are four protocols that you can select: Modbus Master, Modbus Slave, Custom Protocol and "
         "User "
         "Config. If communication protocol of your device is not Modbus you can choose the \xE2\x80\x9CUser "
         "Config\"."},
        {"response timeout with trailing blank", sample::Nothing, Subnet(1, SubnetRow::RespTimeout),
         "After the gateway sends a request, it will wait for the Modbus slave's response for the set time. "
         "The "
         "range of the parameter value is 300 to 60000ms. "},
        {"output modes", sample::Nothing, Subnet(1, SubnetRow::OutputMode),
         "There are three output modes: \r\n Cycle: The write command will be sent periodically;\r\n "
         "Forbidden: "
         "The write command won't be sent;\r\n Change of Value: When the output data change,the write "
         "command "
         "will be sent;"},
        {"communication modes with two blanks", sample::Nothing, Subnet(1, SubnetRow::CommMode),
         "There are two kinds of communication modes: Poll Mode and Receiving Only Mode. Poll Mode is "
         "similar to "
         "the Modbus communication. Receiving Only Mode is that the gateway only  receives data"},
        {"check modes", sample::Nothing, Subnet(1, SubnetRow::CheckMode),
         "There are three check mode:  None, CRC Check and Sum Check. The check mode is effective in "
         "Receiving "
         "Only Mode of communication."},
        {"status word", sample::Nothing, Subnet(1, MasterRow::StatusWord),
         "In Modbus Master and User Config mode (Poll mode of Output mode only), each command has one-bit "
         "data to "
         "indicate the execution status.The bit is 1 when the command status is normal, otherwise is 0. The "
         "length of the status word is 2 bytes.\r\n In Modbus Slave and Customer Protocol mode, the 2-byte "
         "word "
         "is used to indicate the number of times the frame has been correctly received."},
        {"auto demotion", sample::Nothing, Subnet(1, MasterRow::AutoDemotion),
         "The default value is Disable. \r\nWhen it is enable, if a fast scan command get incorrect response "
         "for "
         "N times, this command will be demoted to a slow scan command. This parameter is valid for Modbus "
         "read "
         "command and cycle write command."},
        {"demotion time", sample::Nothing, Subnet(1, MasterRow::DemotionTime),
         "The amount of time a demoted command stays in slow scan state.\r\nIt will automatically return to "
         "the  "
         "state at the end of the time; if it receives the correct response when demoted, it will "
         "immediately "
         "returns to the fast scan state. The range is 100 to 3600000ms. The default value is 10000ms."},
        {"byte swap of a slave", Slave, Subnet(1, SlaveRow::ByteSwap),
         "There are four mode of Byte Swap: No swap, Double-byte swap, Four-byte swap and Four-Byte "
         "Big-endian "
         "and Little-endian Swap.\r\n Double-byte swap: The high and low bytes of 2 bytes (one register) are "
         "exchanged,e.g., 0x1234 to 0x3412 \r\n Four-byte swap: The first two bytes are exchanged with the "
         "last "
         "two bytes,e.g., 0x12345678 to 0x56781234 \r\n Four-byte Big-endian and Little-endian Swap: e.g., "
         "0x12345678 to 0x78563412."},
        {"receive-only mapping address", UserReceiveOnly, Subnet(1, UserRow::MapAddress),
         "The address offset in the input buffer, range 0-0x3FF"},
        {"node of a Modbus subnet", sample::Nothing, Node(1, 1),
         "Modbus slave station address, ranging from 0  to 247 (User Config mode can be filled with any "
         "value)"},
        {"node of a User Config subnet", UserPoll, Node(1, 1),
         "Node address, for users to set and to refer to(0~247)"},
        {"number of data, bus type 0 uses \\n", [](Project& p) { BusType(p, 0); },
         Command(1, 1, ModbusCommandRow::DataCount),
         "The number of data: \n Modbus function code (3, 4, 16): register  number ranging from 1 to 36\n "
         "Modbus "
         "function code (1, 2, 15): switch or coil  number ranging from 1 to 400"},
        {"mapping address", sample::Nothing, Command(1, 1, ModbusCommandRow::MappingAddress),
         "The address range of the data mapped in the module memory:\r\n Read command:0x0000~0x03FF\r\nWrite "
         "command:0x4000~0x43FF"},
        {"data filter of bus type 3 with trailing blank", [](Project& p) { BusType(p, 3); },
         Command(1, 1, ModbusCommandRow::ByteSwap),
         "There are three types: the full word, high, low byte. Each register has 2 bytes of \n. The word \n "
         "mapping is 2 byte register all into the gateway buffer in memory; \n high byte mapping is only the "
         "high "
         "byte register into the gateway buffer in memory; \n low byte mapping is only the low byte register "
         "into "
         "the gateway buffer in memory. "},
        {"fast output keeps the program's spelling", sample::Nothing,
         Command(1, 1, ModbusCommandRow::FastOutput),
         "This option is valid only in Change of Valuet - write command mode"},
        {"timeout action", sample::Nothing, Command(1, 1, ModbusCommandRow::TimeoutAction),
         "It's the processing mode when the gateway doesn't receive the response within response wait time "
         "(set "
         "in \"Response Timeout\" of the subnet)\r\nClear: Sets the response data in the input buffer to "
         "zero.Hold: The data in the input buffer remains the same."},
        {"User Config command number", UserPoll, Command(1, 1, UserCommandRow::Number), "Command No(1~255)."},
    };
    // The result is compared to a plain std::string, so a case fails when RowHelpText gives no
    // text at all.
    for (const auto& c : cases) {
        Project p = sample::Example();
        c.shape(p);
        EXPECT_EQ(RowHelpText(p, c.target), c.text) << c.name;
    }
}

// Which text each row of each page gives; nullopt keeps the Info page as it is.
TEST(RowHelp, TextOfEveryRowKind) {
    // Walks each page's rows and their variants by model, bus type, protocol, communication mode,
    // data filter and function code, plus the first row past a page's last, where the answer is
    // nullopt. For example DataCount shows 391 under bus type 1, 392 on the unchanged sample and
    // nothing under bus type 4. Expected texts come from LoadString, so a change to an entry's
    // wording leaves the test passing while a change of id does not.
    struct Case {
        const char* name;
        Shape shape;
        EditTarget target;
        std::optional<int> id;  // 0: an empty text
    } cases[] = {
        {"Ethernet row 0", sample::Nothing, Ethernet(EthernetRow::ProtocolsMode), 496},
        {"Ethernet row 1", sample::Nothing, Ethernet(EthernetRow::AssignIpMode), 497},
        {"Ethernet rows by model", sample::Nothing, Ethernet(EthernetRow::Dns1), 62008},
        {"Ethernet rows by model", TwoSubnetModel, Ethernet(EthernetRow::Dns1), 64080},
        {"Ethernet row 6", sample::Nothing, Ethernet(EthernetRow::Dns2), 64082},
        {"Ethernet row 6", TwoSubnetModel, Ethernet(EthernetRow::Dns2), 64083},
        {"Ethernet row 7", TwoSubnetModel, Ethernet(EthernetRow::InputBytes), 64077},
        {"Ethernet row 10 has none", sample::Nothing, Ethernet(10), std::nullopt},
        {"label cell has the same text", sample::Nothing, Ethernet(EthernetRow::SubnetMask, 0), 62006},
        {"other bus types: row 0 only", [](Project& p) { BusType(p, 1); },
         Ethernet(EthernetRow::ProtocolsMode), 496},
        {"other bus types: row 0 only", [](Project& p) { BusType(p, 1); },
         Ethernet(EthernetRow::AssignIpMode), std::nullopt},
        {"subnet row 1", sample::Nothing, Subnet(2, SubnetRow::BaudRate), 248},
        {"subnet row 10", sample::Nothing, Subnet(2, SubnetRow::OutputPulse), 257},
        {"subnet row 11", sample::Nothing, Subnet(2, SubnetRow::ScanRate), 258},
        {"status word of a slave", Slave, Subnet(1, SlaveRow::StatusWord), 64013},
        {"poll User Config status word", UserPoll, Subnet(1, UserRow::StatusWord), 64013},
        {"custom byte swap", Custom, Subnet(1, CustomRow::ByteSwap), 396},
        {"poll User Config row 16 is empty", UserPoll, Subnet(1, UserRow::MapLength), 0},
        {"receive-only map length", UserReceiveOnly, Subnet(1, UserRow::MapLength), 64012},
        {"master row 17", sample::Nothing, Subnet(1, MasterRow::DemotionTimes), 64096},
        {"slave row 17 is empty", Slave, Subnet(1, SlaveRow::Spare), 0},
        {"slave row 18 is empty", Slave, Subnet(1, SlaveRow::CommInterface), 0},
        {"subnet row 19 has none", sample::Nothing, Subnet(1, 19), std::nullopt},
        {"node row 1 has none", sample::Nothing, Node(1, 1, 1), std::nullopt},
        {"Modbus slave address", sample::Nothing, Command(1, 1, ModbusCommandRow::SlaveAddress), 387},
        {"Modbus function", sample::Nothing, Command(1, 1, ModbusCommandRow::FunctionCode), 388},
        {"Modbus start", sample::Nothing, Command(1, 1, ModbusCommandRow::StartAddress), 389},
        {"Modbus count, bus type 2", sample::Nothing, Command(1, 1, ModbusCommandRow::DataCount), 392},
        {"Modbus count, bus type 1", [](Project& p) { BusType(p, 1); },
         Command(1, 1, ModbusCommandRow::DataCount), 391},
        {"Modbus count, bus type 4", [](Project& p) { BusType(p, 4); },
         Command(1, 1, ModbusCommandRow::DataCount), std::nullopt},
        {"bit offset", sample::Nothing, Command(1, 1, ModbusCommandRow::BitOffset), 64084},
        {"byte count is empty", sample::Nothing, Command(1, 1, ModbusCommandRow::ByteCount), 0},
        {"byte swap", sample::Nothing, Command(1, 1, ModbusCommandRow::ByteSwap), 396},
        {"data filter", DataFilter, Command(1, 1, ModbusCommandRow::ByteSwap), 395},
        {"check type is empty", sample::Nothing, Command(1, 1, ModbusCommandRow::CheckType), 0},
        {"scan type", sample::Nothing, Command(1, 1, ModbusCommandRow::ScanType), 398},
        {"index value", sample::Nothing, Command(1, 1, ModbusCommandRow::IndexValue), 64007},
        {"Modbus row 13 has none", sample::Nothing, Command(1, 1, 13), std::nullopt},
        {"User Config fast output", UserPoll, Command(1, 1, UserCommandRow::FastOutput), 64008},
        {"User Config request swap", UserPoll, Command(1, 1, UserCommandRow::RequestByteSwap), 396},
        {"User Config response swap", UserPoll, Command(1, 1, UserCommandRow::ResponseByteSwap), 396},
        {"User Config timeout action", UserPoll, Command(1, 1, UserCommandRow::TimeoutAction), 64006},
        {"User Config index", UserPoll, Command(1, 1, UserCommandRow::IndexValue), 64007},
        {"User Config row 6 has none", UserPoll, Command(1, 1, 6), std::nullopt},
        {"User Config command on another bus type is Modbus", [](Project& p) { UserPoll(p), BusType(p, 3); },
         Command(1, 1, ModbusCommandRow::SlaveAddress), 387},
    };
    for (const auto& c : cases) {
        Project p = sample::Example();
        c.shape(p);
        std::optional<std::string> expected;
        // No value for nullopt, an empty text for 0, else the entry as the string table holds it.
        if (c.id) expected = *c.id == 0 ? std::string() : LoadString(*c.id);
        EXPECT_EQ(RowHelpText(p, c.target), expected) << c.name;
        // LoadString gives an empty text for an id without an entry, so without this check a wrong
        // or removed id would still pass against a row that returns an empty text.
        if (c.id && *c.id != 0) {
            EXPECT_FALSE(LoadString(*c.id).empty()) << c.name;
        }
    }
}

namespace {

// Rows 0..19 of a page that open an editor.
std::vector<int> OpenRows(const Project& p, EditTarget t, bool pulse) {
    std::vector<int> rows;
    for (int row = 0; row < 20; ++row) {
        // t is the caller's copy, so setting its row leaves the case's target untouched; only
        // kind, slot, index and column matter, and the row a case gives is ignored.
        t.row = row;
        if (RowOpensEditor(p, t, pulse)) rows.push_back(row);
    }
    return rows;
}

// Writes the data-unit byte in the response part of a command's raw frame on subnet 1; index
// counts from 1. In the gate cases unit 2 here opens rows 3 and 4, while unit 3 opens neither.
void SetResponseUnit(Project& p, int index, std::uint8_t unit) {
    p.m_Config[1].m_command[index - 1].m_byFrame[UserFrame::Response + UserFrame::DataUnit] = unit;
}
// Same for the request part; unit 1 opens row 2 in the gate cases.
void SetRequestUnit(Project& p, int index, std::uint8_t unit) {
    p.m_Config[1].m_command[index - 1].m_byFrame[UserFrame::Request + UserFrame::DataUnit] = unit;
}
// Always sets command 1 of subnet 1, the one Command(1, 1, ...) targets.
void SetFunction(Project& p, const char* fc) {
    p.m_Config[1].m_command[0].m_strFunctionCode = fc;
}

}  // namespace

// Lists every row of a page that opens an editor under given settings. Subnet pages turn on
// protocol, communication mode, bus type, model and port layout, ExtendedSubnetParams, Auto
// Demotion and the pulse flag; command pages on function code, data filter, bus type and the User
// Config frame's data units; items past the node or command count open nothing. For example a
// Master subnet 2 opens 16, and 17 and 18 once demotion is Enable, while subnet 1 of the unchanged
// sample never opens 16.
TEST(RowGate, RowsThatOpenAnEditor) {
    using Rows = std::vector<int>;
    // Rows are listed per page rather than per row, so a row that opens by mistake shows as an
    // extra number.
    struct Case {
        const char* name;
        Shape shape;
        EditTarget target;
        // Passed straight to RowOpensEditor; with the sample unchanged, true alone opens Master
        // row 10, so the gate takes the Pulse Output state from this flag.
        bool pulse;
        // Open rows in rising order, as OpenRows collects them.
        Rows rows;
    } cases[] = {
        {"Ethernet page opens nothing", sample::Nothing, Ethernet(EthernetRow::ProtocolsMode), false, {}},
        {"Master on Subnet 1: no Auto Demotion",
         sample::Nothing,
         Subnet(1, SubnetRow::Protocol),
         false,
         {0, 1, 2, 3, 4, 6, 7, 8, 9, 11, 15}},
        {"Master on Subnet 2 with demotion on",
         [](Project& p) { p.m_Config[2].m_master.m_strAutoDemotion = "Enable"; },
         Subnet(2, SubnetRow::Protocol),
         false,
         {0, 1, 2, 3, 4, 6, 7, 8, 9, 11, 15, 16, 17, 18}},
        {"Master on Subnet 2, demotion off closes 17 and 18",
         sample::Nothing,
         Subnet(2, SubnetRow::Protocol),
         false,
         {0, 1, 2, 3, 4, 6, 7, 8, 9, 11, 15, 16}},
        {"Master row 10 only under Pulse Output",
         sample::Nothing,
         Subnet(2, SubnetRow::Protocol),
         true,
         {0, 1, 2, 3, 4, 6, 7, 8, 9, 10, 11, 15, 16}},
        {"two-subnet RS232 subnet has no Auto Demotion",
         [](Project& p) { TwoSubnetModel(p), p.m_State.PortLayout = 2; },
         Subnet(2, SubnetRow::Protocol),
         false,
         {0, 1, 2, 3, 4, 6, 7, 8, 9, 11, 15}},
        {"two-subnet RS485 subnet has Auto Demotion",
         [](Project& p) { TwoSubnetModel(p), p.m_State.PortLayout = 2; },
         Subnet(1, SubnetRow::Protocol),
         false,
         {0, 1, 2, 3, 4, 6, 7, 8, 9, 11, 15, 16}},
        {"Modbus Slave", Slave, Subnet(1, SubnetRow::Protocol), false, {0, 1, 2, 3, 4, 5, 6, 15, 16}},
        {"Custom Protocol", Custom, Subnet(1, SubnetRow::Protocol), false, {0, 1, 3, 4, 15, 16}},
        {"User Config, Poll Mode",
         UserPoll,
         Subnet(1, SubnetRow::Protocol),
         false,
         {0, 1, 2, 3, 4, 6, 7, 8, 9, 12, 15}},
        {"User Config, Poll Mode, Pulse Output",
         UserPoll,
         Subnet(1, SubnetRow::Protocol),
         true,
         {0, 1, 2, 3, 4, 6, 7, 8, 9, 10, 12, 15}},
        {"User Config, receive only",
         UserReceiveOnly,
         Subnet(1, SubnetRow::Protocol),
         false,
         {0, 1, 2, 3, 4, 12, 13, 14, 15, 16}},
        {"unknown protocol: only the protocol row",
         [](Project& p) { p.m_Config[1].m_strProtocol = "Profibus"; },
         Subnet(1, SubnetRow::Protocol),
         false,
         {0}},
        {"bus type 4 Master: no protocol, data bits, mode",
         [](Project& p) { BusType(p, 4); },
         Subnet(1, SubnetRow::Protocol),
         false,
         {1, 3, 4, 7, 8, 9, 11, 15}},
        {"bus type 4 Master on the two-subnet model's RS-485 line has Auto Demotion",
         [](Project& p) { BusType(p, 4), TwoSubnetModel(p), p.m_State.PortLayout = 1; },
         Subnet(0, SubnetRow::Protocol),
         false,
         {1, 3, 4, 7, 8, 9, 11, 15, 16}},
        {"bus type 3 Master: grey and empty rows stay closed",
         [](Project& p) { BusType(p, 3); },
         Subnet(0, SubnetRow::Protocol),
         false,
         {0, 1, 2, 3, 4, 6, 7, 8, 9, 11}},
        {"bus type 3 Master with demotion on opens the demotion counts",
         [](Project& p) { BusType(p, 3), p.m_Config[0].m_master.m_strAutoDemotion = "Enable"; },
         Subnet(0, SubnetRow::Protocol),
         true,
         {0, 1, 2, 3, 4, 6, 7, 8, 9, 10, 11, 17, 18}},
        {"extended Master: rows 0 to 11 but 5",
         [](Project& p) {
             // The extended parameters keep rows 12 and up closed, demotion on or not, while the
             // pulse flag still opens row 10.
             p.m_State.ExtendedSubnetParams = true;
             // Demotion is on so the case shows it opens no rows here.
             p.m_Config[2].m_master.m_strAutoDemotion = "Enable";
         },
         Subnet(2, SubnetRow::Protocol),
         true,
         {0, 1, 2, 3, 4, 6, 7, 8, 9, 10, 11}},
        {"bus type 3 Slave: status word and byte swap fixed, interface shown only",
         [](Project& p) { Slave(p), BusType(p, 3); },
         Subnet(1, SubnetRow::Protocol),
         false,
         {0, 1, 2, 3, 4, 5, 6}},
        {"extended Slave: the interface is shown only",
         [](Project& p) { Slave(p), p.m_State.ExtendedSubnetParams = true; },
         Subnet(1, SubnetRow::Protocol),
         false,
         {0, 1, 2, 3, 4, 5, 6, 15, 16}},
        {"bus type 3 User Config",
         [](Project& p) { UserPoll(p), BusType(p, 3); },
         Subnet(1, SubnetRow::Protocol),
         false,
         {0, 1, 2, 3, 4, 12, 13, 15, 17, 18}},
        {"bus type 3 User Config counting bytes and sending by itself",
         [](Project& p) {
             // Counting bytes and sending by itself add rows 14 and 16 to the plain bus type 3
             // User Config rows.
             UserPoll(p), BusType(p, 3);
             p.m_Config[1].m_user.m_strControlMode = "Number of bytes";
             p.m_Config[1].m_user.m_strAutoSend = "Enable";
         },
         Subnet(1, SubnetRow::Protocol),
         false,
         {0, 1, 2, 3, 4, 12, 13, 14, 15, 16, 17, 18}},
        {"bus type 0 User Config: only the protocol it shows",
         [](Project& p) { UserPoll(p), BusType(p, 0); },
         Subnet(1, SubnetRow::Protocol),
         false,
         {0}},
        {"bus type 1 User Config: nothing",
         [](Project& p) { UserPoll(p), BusType(p, 1); },
         Subnet(1, SubnetRow::Protocol),
         false,
         {}},
        {"node row 0 only", sample::Nothing, Node(1, 1), false, {0}},
        {"node beyond the count", sample::Nothing, Node(1, 2), false, {}},
        {"FC 3", sample::Nothing, Command(1, 1, ModbusCommandRow::SlaveAddress), false, {2, 3, 4, 7, 9, 11}},
        {"FC 16", sample::Nothing, Command(1, 2, ModbusCommandRow::SlaveAddress), false, {2, 3, 4, 7, 9, 10}},
        {"FC 16 with the data filter",
         DataFilter,
         Command(1, 2, ModbusCommandRow::SlaveAddress),
         false,
         {2, 3, 4, 9, 10}},
        {"FC 16 on bus type 3",
         [](Project& p) { BusType(p, 3); },
         Command(1, 2, ModbusCommandRow::SlaveAddress),
         false,
         {2, 3, 4, 9, 10}},
        {"FC 5 closes 3 and 11, opens 10",
         [](Project& p) { SetFunction(p, "5"); },
         Command(1, 1, ModbusCommandRow::SlaveAddress),
         false,
         {2, 4, 5, 7, 9, 10}},
        {"FC 6",
         [](Project& p) { SetFunction(p, "6"); },
         Command(1, 1, ModbusCommandRow::SlaveAddress),
         false,
         {2, 4, 7, 9, 10}},
        {"FC 1",
         [](Project& p) { SetFunction(p, "1"); },
         Command(1, 1, ModbusCommandRow::SlaveAddress),
         false,
         {2, 3, 4, 5, 7, 9, 11}},
        {"FC 15",
         [](Project& p) { SetFunction(p, "15"); },
         Command(1, 1, ModbusCommandRow::SlaveAddress),
         false,
         {2, 3, 4, 5, 7, 9, 10}},
        {"unknown FC",
         [](Project& p) { SetFunction(p, "7"); },
         Command(1, 1, ModbusCommandRow::SlaveAddress),
         false,
         {2, 3, 4, 5, 7, 9, 10, 11, 12}},
        {"command beyond the count",
         sample::Nothing,
         Command(1, 3, ModbusCommandRow::SlaveAddress),
         false,
         {}},
        {"User Config command, no data units, no Change of Value",
         [](Project& p) { UserPoll(p), p.m_Config[1].m_user.m_strOutputMode = "Cycle"; },
         Command(1, 1, UserCommandRow::Number),
         false,
         {0}},
        {"User Config command, Change of Value opens fast output",
         UserPoll,
         Command(1, 1, UserCommandRow::Number),
         false,
         {0, 1}},
        {"User Config command, request in bytes",
         [](Project& p) { UserPoll(p), SetRequestUnit(p, 1, 1); },
         Command(1, 1, UserCommandRow::Number),
         false,
         {0, 1, 2}},
        {"User Config command, response in bits",
         [](Project& p) { UserPoll(p), SetResponseUnit(p, 1, 2); },
         Command(1, 1, UserCommandRow::Number),
         false,
         {0, 1, 3, 4}},
        {"User Config command, response unit 3 is no unit",
         [](Project& p) { UserPoll(p), SetResponseUnit(p, 1, 3); },
         Command(1, 1, UserCommandRow::Number),
         false,
         {0, 1}},
    };
    // Each case shapes its own copy, so no setting carries over to the next case.
    for (const auto& c : cases) {
        Project p = sample::Example();
        c.shape(p);
        EXPECT_EQ(OpenRows(p, c.target, c.pulse), c.rows) << c.name;
    }
}

// Choice lists come back in combo order, which is the order InitialChoice indexes. Typed rows give
// an empty list; bus type 3 drops Custom Protocol, bus type 0 keeps only the two Modbus protocols,
// bus type 4 drops 300 and 600 baud, and the data filter replaces the byte swaps with word and
// byte picks. Auto Demotion, fast output and auto send differ in whether Enable or Disable comes
// first.
TEST(RowChoices, ListsInOrder) {
    // The four byte-swap texts shared by the slave row, the Modbus command row and both User
    // Config swap rows.
    const Texts swaps = {"No Swap", "Double-byte Swap", "Four-byte Register Swap",
                         "Four-byte Big-endian and Little-endian Swap"};
    // Shape and target as in the gate cases; choices stays empty for a typed row.
    struct Case {
        const char* name;
        Shape shape;
        EditTarget target;
        Texts choices;
    } cases[] = {
        {"protocols",
         sample::Nothing,
         Subnet(1, SubnetRow::Protocol),
         {"Modbus Master", "Modbus Slave", "Custom Protocol", "User Config"}},
        {"protocols of bus type 3",
         [](Project& p) { BusType(p, 3); },
         Subnet(0, SubnetRow::Protocol),
         {"Modbus Master", "Modbus Slave", "User Config"}},
        {"protocols of bus type 0",
         [](Project& p) { BusType(p, 0); },
         Subnet(0, SubnetRow::Protocol),
         {"Modbus Master", "Modbus Slave"}},
        {"baud rates",
         sample::Nothing,
         Subnet(1, SubnetRow::BaudRate),
         {"300", "600", "1200", "2400", "4800", "9600", "19200", "38400", "57600", "115200"}},
        {"baud rates of bus type 4",
         [](Project& p) { BusType(p, 4); },
         Subnet(1, SubnetRow::BaudRate),
         {"1200", "2400", "4800", "9600", "19200", "38400", "57600", "115200"}},
        {"data bits", sample::Nothing, Subnet(1, SubnetRow::DataBits), {"7", "8"}},
        {"parity", sample::Nothing, Subnet(1, SubnetRow::Parity), {"None", "Odd", "Even", "Mark", "Space"}},
        {"stop bits", sample::Nothing, Subnet(1, SubnetRow::StopBits), {"1", "2"}},
        {"slave address is typed", Slave, Subnet(1, SubnetRow::SlaveAddress), {}},
        {"transmission mode", sample::Nothing, Subnet(1, SubnetRow::TransMode), {"RTU", "ASCII"}},
        {"response timeout is typed", sample::Nothing, Subnet(1, SubnetRow::RespTimeout), {}},
        {"output modes without Pulse Output",
         sample::Nothing,
         Subnet(1, SubnetRow::OutputMode),
         {"Cycle", "Forbidden", "Change of Value"}},
        {"communication modes",
         UserPoll,
         Subnet(1, SubnetRow::CommMode),
         {"Poll Mode", "Receiving Only Mode "}},
        {"interfaces keep off a PROFINET User Config subnet",
         [](Project& p) { UserPoll(p), p.m_State.ExtendedSubnetParams = true; },
         Subnet(1, SubnetRow::CommMode),
         {"Poll Mode", "Receiving Only Mode "}},
        {"control modes of bus type 3",
         [](Project& p) { UserPoll(p), BusType(p, 3); },
         Subnet(1, FamilyUserRow::ControlMode),
         {"Frame that got the Time Interval between Characters", "Number of bytes"}},
        {"control modes also with the extended subnet parameters",
         [](Project& p) { UserPoll(p), BusType(p, 3), p.m_State.ExtendedSubnetParams = true; },
         Subnet(1, FamilyUserRow::ControlMode),
         {"Frame that got the Time Interval between Characters", "Number of bytes"}},
        {"auto send of bus type 3",
         [](Project& p) { UserPoll(p), BusType(p, 3); },
         Subnet(1, FamilyUserRow::AutoSend),
         {"Enable", "Disable"}},
        {"auto send cycle is typed, also in Receiving Only Mode",
         [](Project& p) { UserReceiveOnly(p), BusType(p, 3); },
         Subnet(1, FamilyUserRow::AutoSendCycle),
         {}},
        {"check modes", UserReceiveOnly, Subnet(1, SubnetRow::CheckMode), {"None", "CRC Check", "Sum Check"}},
        {"status word", sample::Nothing, Subnet(1, MasterRow::StatusWord), {"Enable", "Disable"}},
        {"receive-only mapping address is typed", UserReceiveOnly, Subnet(1, UserRow::MapAddress), {}},
        {"auto demotion", sample::Nothing, Subnet(2, MasterRow::AutoDemotion), {"Disable", "Enable"}},
        {"slave byte swap", Slave, Subnet(1, SlaveRow::ByteSwap), swaps},
        {"receive-only mapping length is typed", UserReceiveOnly, Subnet(1, UserRow::MapLength), {}},
        {"demotion times are typed", sample::Nothing, Subnet(2, MasterRow::DemotionTimes), {}},
        {"CRC use of other families",
         [](Project& p) { UserPoll(p), BusType(p, 3); },
         Subnet(1, FamilyUserRow::UseCrc),
         {"Enable", "Disable"}},
        {"interface of other families",
         [](Project& p) { UserPoll(p), BusType(p, 3); },
         Subnet(1, FamilyUserRow::CommInterface),
         {"RS485", "RS232"}},
        {"node address is typed", sample::Nothing, Node(1, 1), {}},
        {"Modbus byte swap", sample::Nothing, Command(1, 1, ModbusCommandRow::ByteSwap), swaps},
        {"Modbus data filter",
         DataFilter,
         Command(1, 1, ModbusCommandRow::ByteSwap),
         {"Full Word", "High Byte", "Low Byte"}},
        {"scan type", sample::Nothing, Command(1, 1, ModbusCommandRow::ScanType), {"Fast Scan", "Slow Scan"}},
        {"fast output", sample::Nothing, Command(1, 1, ModbusCommandRow::FastOutput), {"Disable", "Enable"}},
        {"timeout action",
         sample::Nothing,
         Command(1, 1, ModbusCommandRow::TimeoutAction),
         {"Clear", "Hold"}},
        {"mapping address is typed", sample::Nothing, Command(1, 1, ModbusCommandRow::MappingAddress), {}},
        {"User Config command number is typed", UserPoll, Command(1, 1, UserCommandRow::Number), {}},
        {"User Config fast output",
         UserPoll,
         Command(1, 1, UserCommandRow::FastOutput),
         {"Disable", "Enable"}},
        {"User Config request swap", UserPoll, Command(1, 1, UserCommandRow::RequestByteSwap), swaps},
        {"User Config response swap", UserPoll, Command(1, 1, UserCommandRow::ResponseByteSwap), swaps},
        {"User Config timeout action",
         UserPoll,
         Command(1, 1, UserCommandRow::TimeoutAction),
         {"Clear", "Hold"}},
    };
    for (const auto& c : cases) {
        Project p = sample::Example();
        c.shape(p);
        // Whole-vector comparison, so a missing, extra or reordered entry fails the case.
        EXPECT_EQ(RowChoices(p, c.target), c.choices) << c.name;
    }
}

// InitialChoice returns the 0-based position of the exact text, e.g. Change of Value, third in the
// list, gives 2, and -1 when the list lacks it.
TEST(RowChoices, ComboStartsOnTheCurrentValue) {
    // The output-mode list as a Master subnet offers it, without Pulse Output.
    const Texts modes = {"Cycle", "Forbidden", "Change of Value"};
    EXPECT_EQ(InitialChoice(modes, "Change of Value"), 2);
    EXPECT_EQ(InitialChoice(modes, "Cycle"), 0);
    EXPECT_EQ(InitialChoice(modes, "Pulse Output"), -1);  // not offered: nothing selected
}

// A click plan bundles the action, the help text and the combo's choices. Label clicks give None
// with help only; Ethernet value cells open nothing except the PROFINET row, which opens the
// module dialog only on the sample's bus type; choice rows open a combo, typed rows an edit box,
// and rows the gate keeps closed give None. For example an FC 5 command leaves rows 3 and 11
// closed but opens row 10 as a combo.
TEST(ClickPlan, WhatAClickOpens) {
    // action is compared with plan.action; the pulse flag goes to PlanClick as in RowGate.
    struct Case {
        const char* name;
        Shape shape;
        EditTarget target;
        bool pulse;
        ClickAction action;
    } cases[] = {
        {"label click gives help only", sample::Nothing, Subnet(1, SubnetRow::BaudRate, 0), false,
         ClickAction::None},
        {"label of a typed row", sample::Nothing, Command(1, 1, ModbusCommandRow::StartAddress, 0), false,
         ClickAction::None},
        {"Ethernet value cells open nothing", sample::Nothing, Ethernet(EthernetRow::IpAddress), false,
         ClickAction::None},
        {"Ethernet byte totals open nothing", sample::Nothing, Ethernet(EthernetRow::InputBytes), false,
         ClickAction::None},
        {"PROFINET row opens the module dialog", sample::Nothing, Ethernet(EthernetRow::ProfinetConfig),
         false, ClickAction::ModuleDialog},
        {"PROFINET row label opens nothing", sample::Nothing, Ethernet(EthernetRow::ProfinetConfig, 0), false,
         ClickAction::None},
        {"no module dialog on other bus types", [](Project& p) { BusType(p, 1); },
         Ethernet(EthernetRow::ProfinetConfig), false, ClickAction::None},
        {"choice row opens the combo", sample::Nothing, Subnet(1, SubnetRow::DataBits), false,
         ClickAction::Combo},
        {"typed row opens the edit box", sample::Nothing, Subnet(1, SubnetRow::RespTimeout), false,
         ClickAction::Edit},
        {"Master row 10 under Cycle", [](Project& p) { p.m_Config[1].m_master.m_strOutputMode = "Cycle"; },
         Subnet(1, SubnetRow::OutputPulse), false, ClickAction::None},
        {"Master row 10 under Pulse Output", sample::Nothing, Subnet(1, SubnetRow::OutputPulse), true,
         ClickAction::Edit},
        {"Auto Demotion on Subnet 1", sample::Nothing, Subnet(1, MasterRow::AutoDemotion), false,
         ClickAction::None},
        {"Auto Demotion on Subnet 2", sample::Nothing, Subnet(2, MasterRow::AutoDemotion), false,
         ClickAction::Combo},
        {"FC 5 row 3", [](Project& p) { SetFunction(p, "5"); }, Command(1, 1, ModbusCommandRow::DataCount),
         false, ClickAction::None},
        {"FC 5 row 11", [](Project& p) { SetFunction(p, "5"); },
         Command(1, 1, ModbusCommandRow::TimeoutAction), false, ClickAction::None},
        {"FC 5 row 10", [](Project& p) { SetFunction(p, "5"); }, Command(1, 1, ModbusCommandRow::FastOutput),
         false, ClickAction::Combo},
        {"grey slave address of a command", sample::Nothing, Command(1, 1, ModbusCommandRow::SlaveAddress),
         false, ClickAction::None},
        {"User Config response rows without data", UserPoll, Command(1, 1, UserCommandRow::ResponseByteSwap),
         false, ClickAction::None},
    };
    // Three checks per case tie PlanClick to the other row functions instead of repeating their
    // answers.
    for (const auto& c : cases) {
        Project p = sample::Example();
        c.shape(p);
        // PlanClick takes the same pulse flag as RowOpensEditor, so Master row 10 opens an edit
        // box only when it is true.
        const ClickPlan plan = PlanClick(p, c.target, c.pulse);
        EXPECT_EQ(plan.action, c.action) << c.name;
        // Help must equal RowHelpText for the same target, label clicks included.
        EXPECT_EQ(plan.help, RowHelpText(p, c.target)) << c.name;
        // Choices are filled exactly when the action is Combo; Edit and None plans carry an empty
        // list.
        EXPECT_EQ(!plan.choices.empty(), c.action == ClickAction::Combo) << c.name;
    }
    Project p = sample::Example();
    // The plan hands over RowChoices' list in order, Disable before Enable for Auto Demotion on
    // subnet 2.
    EXPECT_EQ(PlanClick(p, Subnet(2, MasterRow::AutoDemotion), false).choices, (Texts{"Disable", "Enable"}));
}
