#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "EditFixture.h"
#include "editor/ClickPlan.h"
#include "editor/RowChoices.h"
#include "editor/RowGate.h"
#include "editor/RowHelp.h"
#include "model/UserFrameRecord.h"
#include "res/StringTable.h"

namespace {

using Shape = std::function<void(Project&)>;
using Texts = std::vector<std::string>;

EditTarget Ethernet(int row, int col = 1) {
    return {ItemKind::Root, 0, 0, row, col};
}
EditTarget Subnet(int slot, int row, int col = 1) {
    return {ItemKind::Subnet, slot, 0, row, col};
}
EditTarget Node(int slot, int index, int row = 0) {
    return {ItemKind::Node, slot, index, row, 1};
}
EditTarget Command(int slot, int index, int row, int col = 1) {
    return {ItemKind::Command, slot, index, row, col};
}

void Nothing(Project&) {}
void TwoSubnetModel(Project& p) {
    p.m_State.GatewayModel = 1;
}
void Slave(Project& p) {
    p.m_Config[1].m_strProtocol = "Modbus Slave";
}
void Custom(Project& p) {
    p.m_Config[1].m_strProtocol = "Custom Protocol";
}
void UserPoll(Project& p) {
    MakeUserConfig(p, 1);
}
void UserReceiveOnly(Project& p) {
    MakeUserConfig(p, 1);
    p.m_Config[1].m_user.m_strCommMode = "Receiving Only Mode ";
}
void DataFilter(Project& p) {
    p.m_State.DataFilterMode = true;
}
void BusType(Project& p, int bus) {
    p.m_State.BusType = bus;
}

}  // namespace

// Help texts whose exact bytes are easy to get wrong: line breaks, doubled and
// trailing blanks, the typographic quote, the spelling as the program has it.
TEST(RowHelp, TextsAreByteExact) {
    struct Case {
        const char* name;
        Shape shape;
        EditTarget target;
        std::string text;
    } cases[] = {
        {"Ethernet row 9, three subnets", Nothing, Ethernet(9),
         "The QR850-XT-3SP works as a PROFINET device (slave). Note: The module type and the corresponding "
         "slot "
         "numbers configured in the Corvalis, should be consistent with the configuration in the PLC "
         "(PROFINET "
         "controller)."},
        {"Ethernet row 9, two subnets", TwoSubnetModel, Ethernet(9),
         "The QR850-XT-SP works as a PROFINET device (slave). \r\n Note: The module type and the "
         "corresponding "
         "slot numbers configured in the Corvalis, should be consistent with the configuration in the PLC "
         "(PROFINET controller)."},
        {"Ethernet row 8 has two blanks", Nothing, Ethernet(8),
         "Output  bytes: The data length that PROFINET Master writes to QR850-XT-3SP, in bytes."},
        {"Ethernet row 2, two subnets ends with a stop", TwoSubnetModel, Ethernet(2),
         "The IP Address of the QR850-XT-SP."},
        {"protocol row with the left quote", Nothing, Subnet(1, 0),
         "There are four protocols that you can select: Modbus Master, Modbus Slave, Custom Protocol and "
         "User "
         "Config. If communication protocol of your device is not Modbus you can choose the \x93User "
         "Config\"."},
        {"response timeout with trailing blank", Nothing, Subnet(1, 7),
         "After the gateway sends a request, it will wait for the Modbus slave's response for the set time. "
         "The "
         "range of the parameter value is 300 to 60000ms. "},
        {"output modes", Nothing, Subnet(1, 9),
         "There are three output modes: \r\n Cycle: The write command will be sent periodically;\r\n "
         "Forbidden: "
         "The write command won't be sent;\r\n Change of Value: When the output data change,the write "
         "command "
         "will be sent;"},
        {"communication modes with two blanks", Nothing, Subnet(1, 12),
         "There are two kinds of communication modes: Poll Mode and Receiving Only Mode. Poll Mode is "
         "similar to "
         "the Modbus communication. Receiving Only Mode is that the gateway only  receives data"},
        {"check modes", Nothing, Subnet(1, 14),
         "There are three check mode:  None, CRC Check and Sum Check. The check mode is effective in "
         "Receiving "
         "Only Mode of communication."},
        {"status word", Nothing, Subnet(1, 15),
         "In Modbus Master and User Config mode (Poll mode of Output mode only), each command has one-bit "
         "data to "
         "indicate the execution status.The bit is 1 when the command status is normal, otherwise is 0. The "
         "length of the status word is 2 bytes.\r\n In Modbus Slave and Customer Protocol mode, the 2-byte "
         "word "
         "is used to indicate the number of times the frame has been correctly received."},
        {"auto demotion", Nothing, Subnet(1, 16),
         "The default value is Disable. \r\nWhen it is enable, if a fast scan command get incorrect response "
         "for "
         "N times, this command will be demoted to a slow scan command. This parameter is valid for Modbus "
         "read "
         "command and cycle write command."},
        {"demotion time", Nothing, Subnet(1, 18),
         "The amount of time a demoted command stays in slow scan state.\r\nIt will automatically return to "
         "the  "
         "state at the end of the time; if it receives the correct response when demoted, it will "
         "immediately "
         "returns to the fast scan state. The range is 100 to 3600000ms. The default value is 10000ms."},
        {"byte swap of a slave", Slave, Subnet(1, 16),
         "There are four mode of Byte Swap: No swap, Double-byte swap, Four-byte swap and Four-Byte "
         "Big-endian "
         "and Little-endian Swap.\r\n Double-byte swap: The high and low bytes of 2 bytes (one register) are "
         "exchanged,e.g., 0x1234 to 0x3412 \r\n Four-byte swap: The first two bytes are exchanged with the "
         "last "
         "two bytes,e.g., 0x12345678 to 0x56781234 \r\n Four-byte Big-endian and Little-endian Swap: e.g., "
         "0x12345678 to 0x78563412."},
        {"receive-only mapping address", UserReceiveOnly, Subnet(1, 15),
         "The address offset in the input buffer, range 0-0x3FF"},
        {"node of a Modbus subnet", Nothing, Node(1, 1),
         "Modbus slave station address, ranging from 0  to 247 (User Config mode can be filled with any "
         "value)"},
        {"node of a User Config subnet", UserPoll, Node(1, 1),
         "Node address, for users to set and to refer to(0~247)"},
        {"number of data, bus type 0 uses \\n", [](Project& p) { BusType(p, 0); }, Command(1, 1, 3),
         "The number of data: \n Modbus function code (3, 4, 16): register  number ranging from 1 to 36\n "
         "Modbus "
         "function code (1, 2, 15): switch or coil  number ranging from 1 to 400"},
        {"mapping address", Nothing, Command(1, 1, 4),
         "The address range of the data mapped in the module memory:\r\n Read command:0x0000~0x03FF\r\nWrite "
         "command:0x4000~0x43FF"},
        {"data filter of bus type 3 with trailing blank", [](Project& p) { BusType(p, 3); }, Command(1, 1, 7),
         "There are three types: the full word, high, low byte. Each register has 2 bytes of \n. The word \n "
         "mapping is 2 byte register all into the gateway buffer in memory; \n high byte mapping is only the "
         "high "
         "byte register into the gateway buffer in memory; \n low byte mapping is only the low byte register "
         "into "
         "the gateway buffer in memory. "},
        {"fast output keeps the program's spelling", Nothing, Command(1, 1, 10),
         "This option is valid only in Change of Valuet - write command mode"},
        {"timeout action", Nothing, Command(1, 1, 11),
         "It's the processing mode when the gateway doesn't receive the response within response wait time "
         "(set "
         "in \"Response Timeout\" of the subnet)\r\nClear: Sets the response data in the input buffer to "
         "zero.Hold: The data in the input buffer remains the same."},
        {"User Config command number", UserPoll, Command(1, 1, 0), "Command No(1~255)."},
    };
    for (const auto& c : cases) {
        Project p = sample::Example();
        c.shape(p);
        EXPECT_EQ(RowHelpText(p, c.target), c.text) << c.name;
    }
}

// Which text each row of each page gives; nullopt keeps the Info page as it is.
TEST(RowHelp, TextOfEveryRowKind) {
    struct Case {
        const char* name;
        Shape shape;
        EditTarget target;
        std::optional<int> id;  // 0: an empty text
    } cases[] = {
        {"Ethernet row 0", Nothing, Ethernet(0), 496},
        {"Ethernet row 1", Nothing, Ethernet(1), 497},
        {"Ethernet rows by model", Nothing, Ethernet(5), 62008},
        {"Ethernet rows by model", TwoSubnetModel, Ethernet(5), 64080},
        {"Ethernet row 6", Nothing, Ethernet(6), 64082},
        {"Ethernet row 6", TwoSubnetModel, Ethernet(6), 64083},
        {"Ethernet row 7", TwoSubnetModel, Ethernet(7), 64077},
        {"Ethernet row 10 has none", Nothing, Ethernet(10), std::nullopt},
        {"label cell has the same text", Nothing, Ethernet(3, 0), 62006},
        {"other bus types: row 0 only", [](Project& p) { BusType(p, 1); }, Ethernet(0), 496},
        {"other bus types: row 0 only", [](Project& p) { BusType(p, 1); }, Ethernet(1), std::nullopt},
        {"subnet row 1", Nothing, Subnet(2, 1), 248},
        {"subnet row 10", Nothing, Subnet(2, 10), 257},
        {"subnet row 11", Nothing, Subnet(2, 11), 258},
        {"status word of a slave", Slave, Subnet(1, 15), 64013},
        {"poll User Config status word", UserPoll, Subnet(1, 15), 64013},
        {"custom byte swap", Custom, Subnet(1, 16), 396},
        {"poll User Config row 16 is empty", UserPoll, Subnet(1, 16), 0},
        {"receive-only map length", UserReceiveOnly, Subnet(1, 16), 64012},
        {"master row 17", Nothing, Subnet(1, 17), 64096},
        {"slave row 17 is empty", Slave, Subnet(1, 17), 0},
        {"slave row 18 is empty", Slave, Subnet(1, 18), 0},
        {"subnet row 19 has none", Nothing, Subnet(1, 19), std::nullopt},
        {"node row 1 has none", Nothing, Node(1, 1, 1), std::nullopt},
        {"Modbus slave address", Nothing, Command(1, 1, 0), 387},
        {"Modbus function", Nothing, Command(1, 1, 1), 388},
        {"Modbus start", Nothing, Command(1, 1, 2), 389},
        {"Modbus count, bus type 2", Nothing, Command(1, 1, 3), 392},
        {"Modbus count, bus type 1", [](Project& p) { BusType(p, 1); }, Command(1, 1, 3), 391},
        {"Modbus count, bus type 4", [](Project& p) { BusType(p, 4); }, Command(1, 1, 3), std::nullopt},
        {"bit offset", Nothing, Command(1, 1, 5), 64084},
        {"byte count is empty", Nothing, Command(1, 1, 6), 0},
        {"byte swap", Nothing, Command(1, 1, 7), 396},
        {"data filter", DataFilter, Command(1, 1, 7), 395},
        {"check type is empty", Nothing, Command(1, 1, 8), 0},
        {"scan type", Nothing, Command(1, 1, 9), 398},
        {"index value", Nothing, Command(1, 1, 12), 64007},
        {"Modbus row 13 has none", Nothing, Command(1, 1, 13), std::nullopt},
        {"User Config fast output", UserPoll, Command(1, 1, 1), 64008},
        {"User Config request swap", UserPoll, Command(1, 1, 2), 396},
        {"User Config response swap", UserPoll, Command(1, 1, 3), 396},
        {"User Config timeout action", UserPoll, Command(1, 1, 4), 64006},
        {"User Config index", UserPoll, Command(1, 1, 5), 64007},
        {"User Config row 6 has none", UserPoll, Command(1, 1, 6), std::nullopt},
        {"User Config command on another bus type is Modbus", [](Project& p) { UserPoll(p), BusType(p, 3); },
         Command(1, 1, 0), 387},
    };
    for (const auto& c : cases) {
        Project p = sample::Example();
        c.shape(p);
        std::optional<std::string> expected;
        if (c.id) expected = *c.id == 0 ? std::string() : LoadString(*c.id);
        EXPECT_EQ(RowHelpText(p, c.target), expected) << c.name;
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
        t.row = row;
        if (RowOpensEditor(p, t, pulse)) rows.push_back(row);
    }
    return rows;
}

void SetResponseUnit(Project& p, int index, std::uint8_t unit) {
    p.m_Config[1].m_command[index - 1].m_byFrame[UserFrame::Response + UserFrame::DataUnit] = unit;
}
void SetRequestUnit(Project& p, int index, std::uint8_t unit) {
    p.m_Config[1].m_command[index - 1].m_byFrame[UserFrame::Request + UserFrame::DataUnit] = unit;
}
void SetFunction(Project& p, const char* fc) {
    p.m_Config[1].m_command[0].m_strFunctionCode = fc;
}

}  // namespace

TEST(RowGate, RowsThatOpenAnEditor) {
    using Rows = std::vector<int>;
    struct Case {
        const char* name;
        Shape shape;
        EditTarget target;
        bool pulse;
        Rows rows;
    } cases[] = {
        {"Ethernet page opens nothing", Nothing, Ethernet(0), false, {}},
        {"Master on Subnet 1: no Auto Demotion",
         Nothing,
         Subnet(1, 0),
         false,
         {0, 1, 2, 3, 4, 6, 7, 8, 9, 11, 15}},
        {"Master on Subnet 2 with demotion on",
         [](Project& p) { p.m_Config[2].m_master.m_strAutoDemotion = "Enable"; },
         Subnet(2, 0),
         false,
         {0, 1, 2, 3, 4, 6, 7, 8, 9, 11, 15, 16, 17, 18}},
        {"Master on Subnet 2, demotion off closes 17 and 18",
         Nothing,
         Subnet(2, 0),
         false,
         {0, 1, 2, 3, 4, 6, 7, 8, 9, 11, 15, 16}},
        {"Master row 10 only under Pulse Output",
         Nothing,
         Subnet(2, 0),
         true,
         {0, 1, 2, 3, 4, 6, 7, 8, 9, 10, 11, 15, 16}},
        {"two-subnet RS232 subnet has no Auto Demotion",
         [](Project& p) { TwoSubnetModel(p), p.m_State.PortLayout = 2; },
         Subnet(2, 0),
         false,
         {0, 1, 2, 3, 4, 6, 7, 8, 9, 11, 15}},
        {"two-subnet RS485 subnet has Auto Demotion",
         [](Project& p) { TwoSubnetModel(p), p.m_State.PortLayout = 2; },
         Subnet(1, 0),
         false,
         {0, 1, 2, 3, 4, 6, 7, 8, 9, 11, 15, 16}},
        {"Modbus Slave", Slave, Subnet(1, 0), false, {0, 1, 2, 3, 4, 5, 6, 15, 16}},
        {"Custom Protocol", Custom, Subnet(1, 0), false, {0, 1, 3, 4, 15, 16}},
        {"User Config, Poll Mode", UserPoll, Subnet(1, 0), false, {0, 1, 2, 3, 4, 6, 7, 8, 9, 12, 15}},
        {"User Config, Poll Mode, Pulse Output",
         UserPoll,
         Subnet(1, 0),
         true,
         {0, 1, 2, 3, 4, 6, 7, 8, 9, 10, 12, 15}},
        {"User Config, receive only",
         UserReceiveOnly,
         Subnet(1, 0),
         false,
         {0, 1, 2, 3, 4, 12, 13, 14, 15, 16}},
        {"unknown protocol: only the protocol row",
         [](Project& p) { p.m_Config[1].m_strProtocol = "Profibus"; },
         Subnet(1, 0),
         false,
         {0}},
        {"bus type 4 Master: no protocol, data bits, mode",
         [](Project& p) { BusType(p, 4); },
         Subnet(1, 0),
         false,
         {1, 3, 4, 7, 8, 9, 11, 15}},
        {"bus type 3 Master: all but 5",
         [](Project& p) { BusType(p, 3); },
         Subnet(0, 0),
         false,
         {0, 1, 2, 3, 4, 6, 7, 8, 9, 11, 12, 13, 14, 15, 16, 17, 18, 19}},
        {"extended Master: rows 0 to 12 but 5",
         [](Project& p) { p.m_State.ExtendedSubnetParams = true; },
         Subnet(2, 0),
         true,
         {0, 1, 2, 3, 4, 6, 7, 8, 9, 10, 11, 12}},
        {"bus type 3 User Config",
         [](Project& p) { UserPoll(p), BusType(p, 3); },
         Subnet(1, 0),
         false,
         {0, 1, 2, 3, 4, 12, 13, 15, 17, 18}},
        {"bus type 1 User Config: every row but 0",
         [](Project& p) { UserPoll(p), BusType(p, 1); },
         Subnet(1, 0),
         false,
         {1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11, 12, 13, 14, 15, 16, 17, 18, 19}},
        {"node row 0 only", Nothing, Node(1, 1), false, {0}},
        {"node beyond the count", Nothing, Node(1, 2), false, {}},
        {"FC 3", Nothing, Command(1, 1, 0), false, {2, 3, 4, 7, 9, 11}},
        {"FC 16", Nothing, Command(1, 2, 0), false, {2, 3, 4, 7, 9, 10}},
        {"FC 16 with the data filter", DataFilter, Command(1, 2, 0), false, {2, 3, 4, 9, 10}},
        {"FC 16 on bus type 3", [](Project& p) { BusType(p, 3); }, Command(1, 2, 0), false, {2, 3, 4, 9, 10}},
        {"FC 5 closes 3 and 11, opens 10",
         [](Project& p) { SetFunction(p, "5"); },
         Command(1, 1, 0),
         false,
         {2, 4, 5, 7, 9, 10}},
        {"FC 6", [](Project& p) { SetFunction(p, "6"); }, Command(1, 1, 0), false, {2, 4, 7, 9, 10}},
        {"FC 1", [](Project& p) { SetFunction(p, "1"); }, Command(1, 1, 0), false, {2, 3, 4, 5, 7, 9, 11}},
        {"FC 15", [](Project& p) { SetFunction(p, "15"); }, Command(1, 1, 0), false, {2, 3, 4, 5, 7, 9, 10}},
        {"unknown FC",
         [](Project& p) { SetFunction(p, "7"); },
         Command(1, 1, 0),
         false,
         {2, 3, 4, 5, 7, 9, 10, 11, 12}},
        {"command beyond the count", Nothing, Command(1, 3, 0), false, {}},
        {"User Config command, no data units, no Change of Value",
         [](Project& p) { UserPoll(p), p.m_Config[1].m_user.m_strOutputMode = "Cycle"; },
         Command(1, 1, 0),
         false,
         {0}},
        {"User Config command, Change of Value opens fast output", UserPoll, Command(1, 1, 0), false, {0, 1}},
        {"User Config command, request in bytes",
         [](Project& p) { UserPoll(p), SetRequestUnit(p, 1, 1); },
         Command(1, 1, 0),
         false,
         {0, 1, 2}},
        {"User Config command, response in bits",
         [](Project& p) { UserPoll(p), SetResponseUnit(p, 1, 2); },
         Command(1, 1, 0),
         false,
         {0, 1, 3, 4}},
        {"User Config command, response unit 3 is no unit",
         [](Project& p) { UserPoll(p), SetResponseUnit(p, 1, 3); },
         Command(1, 1, 0),
         false,
         {0, 1}},
    };
    for (const auto& c : cases) {
        Project p = sample::Example();
        c.shape(p);
        EXPECT_EQ(OpenRows(p, c.target, c.pulse), c.rows) << c.name;
    }
}

TEST(RowChoices, ListsInOrder) {
    const Texts swaps = {"No Swap", "Double-byte Swap", "Four-byte Register Swap",
                         "Four-byte Big-endian and Little-endian Swap"};
    struct Case {
        const char* name;
        Shape shape;
        EditTarget target;
        Texts choices;
    } cases[] = {
        {"protocols",
         Nothing,
         Subnet(1, 0),
         {"Modbus Master", "Modbus Slave", "Custom Protocol", "User Config"}},
        {"protocols of bus type 3",
         [](Project& p) { BusType(p, 3); },
         Subnet(0, 0),
         {"Modbus Master", "Modbus Slave", "User Config"}},
        {"protocols of bus type 0",
         [](Project& p) { BusType(p, 0); },
         Subnet(0, 0),
         {"Modbus Master", "Modbus Slave"}},
        {"baud rates",
         Nothing,
         Subnet(1, 1),
         {"300", "600", "1200", "2400", "4800", "9600", "19200", "38400", "57600", "115200"}},
        {"baud rates of bus type 4",
         [](Project& p) { BusType(p, 4); },
         Subnet(1, 1),
         {"1200", "2400", "4800", "9600", "19200", "38400", "57600", "115200"}},
        {"data bits", Nothing, Subnet(1, 2), {"7", "8"}},
        {"parity", Nothing, Subnet(1, 3), {"None", "Odd", "Even", "Mark", "Space"}},
        {"stop bits", Nothing, Subnet(1, 4), {"1", "2"}},
        {"slave address is typed", Slave, Subnet(1, 5), {}},
        {"transmission mode", Nothing, Subnet(1, 6), {"RTU", "ASCII"}},
        {"response timeout is typed", Nothing, Subnet(1, 7), {}},
        {"output modes without Pulse Output",
         Nothing,
         Subnet(1, 9),
         {"Cycle", "Forbidden", "Change of Value"}},
        {"communication modes", UserPoll, Subnet(1, 12), {"Poll Mode", "Receiving Only Mode "}},
        {"interfaces keep off a PROFINET User Config subnet",
         [](Project& p) { UserPoll(p), p.m_State.ExtendedSubnetParams = true; },
         Subnet(1, 12),
         {"Poll Mode", "Receiving Only Mode "}},
        {"interfaces of an extended Master",
         [](Project& p) { p.m_State.ExtendedSubnetParams = true; },
         Subnet(1, 12),
         {"RS485", "RS232"}},
        {"control modes of other families",
         [](Project& p) { BusType(p, 3); },
         Subnet(0, 12),
         {"Frame that got the Time Interval between Characters", "Number of bytes"}},
        {"check modes", UserReceiveOnly, Subnet(1, 14), {"None", "CRC Check", "Sum Check"}},
        {"status word", Nothing, Subnet(1, 15), {"Enable", "Disable"}},
        {"receive-only mapping address is typed", UserReceiveOnly, Subnet(1, 15), {}},
        {"auto demotion", Nothing, Subnet(2, 16), {"Disable", "Enable"}},
        {"slave byte swap", Slave, Subnet(1, 16), swaps},
        {"receive-only mapping length is typed", UserReceiveOnly, Subnet(1, 16), {}},
        {"demotion times are typed", Nothing, Subnet(2, 17), {}},
        {"CRC use of other families",
         [](Project& p) { UserPoll(p), BusType(p, 3); },
         Subnet(1, 17),
         {"Enable", "Disable"}},
        {"interface of other families",
         [](Project& p) { UserPoll(p), BusType(p, 3); },
         Subnet(1, 18),
         {"RS485", "RS232"}},
        {"node address is typed", Nothing, Node(1, 1), {}},
        {"Modbus byte swap", Nothing, Command(1, 1, 7), swaps},
        {"Modbus data filter", DataFilter, Command(1, 1, 7), {"Full Word", "High Byte", "Low Byte"}},
        {"scan type", Nothing, Command(1, 1, 9), {"Fast Scan", "Slow Scan"}},
        {"fast output", Nothing, Command(1, 1, 10), {"Disable", "Enable"}},
        {"timeout action", Nothing, Command(1, 1, 11), {"Clear", "Hold"}},
        {"mapping address is typed", Nothing, Command(1, 1, 4), {}},
        {"User Config command number is typed", UserPoll, Command(1, 1, 0), {}},
        {"User Config fast output", UserPoll, Command(1, 1, 1), {"Disable", "Enable"}},
        {"User Config request swap", UserPoll, Command(1, 1, 2), swaps},
        {"User Config response swap", UserPoll, Command(1, 1, 3), swaps},
        {"User Config timeout action", UserPoll, Command(1, 1, 4), {"Clear", "Hold"}},
    };
    for (const auto& c : cases) {
        Project p = sample::Example();
        c.shape(p);
        EXPECT_EQ(RowChoices(p, c.target), c.choices) << c.name;
    }
}

TEST(RowChoices, ComboStartsOnTheCurrentValue) {
    const Texts modes = {"Cycle", "Forbidden", "Change of Value"};
    EXPECT_EQ(InitialChoice(modes, "Change of Value"), 2);
    EXPECT_EQ(InitialChoice(modes, "Cycle"), 0);
    EXPECT_EQ(InitialChoice(modes, "Pulse Output"), -1);  // not offered: nothing selected
}

TEST(ClickPlan, WhatAClickOpens) {
    struct Case {
        const char* name;
        Shape shape;
        EditTarget target;
        bool pulse;
        ClickAction action;
    } cases[] = {
        {"label click gives help only", Nothing, Subnet(1, 1, 0), false, ClickAction::None},
        {"label of a typed row", Nothing, Command(1, 1, 2, 0), false, ClickAction::None},
        {"Ethernet value cells open nothing", Nothing, Ethernet(2), false, ClickAction::None},
        {"Ethernet byte totals open nothing", Nothing, Ethernet(7), false, ClickAction::None},
        {"PROFINET row opens the module dialog", Nothing, Ethernet(9), false, ClickAction::ModuleDialog},
        {"PROFINET row label opens nothing", Nothing, Ethernet(9, 0), false, ClickAction::None},
        {"no module dialog on other bus types", [](Project& p) { BusType(p, 1); }, Ethernet(9), false,
         ClickAction::None},
        {"choice row opens the combo", Nothing, Subnet(1, 2), false, ClickAction::Combo},
        {"typed row opens the edit box", Nothing, Subnet(1, 7), false, ClickAction::Edit},
        {"Master row 10 under Cycle", [](Project& p) { p.m_Config[1].m_master.m_strOutputMode = "Cycle"; },
         Subnet(1, 10), false, ClickAction::None},
        {"Master row 10 under Pulse Output", Nothing, Subnet(1, 10), true, ClickAction::Edit},
        {"Auto Demotion on Subnet 1", Nothing, Subnet(1, 16), false, ClickAction::None},
        {"Auto Demotion on Subnet 2", Nothing, Subnet(2, 16), false, ClickAction::Combo},
        {"FC 5 row 3", [](Project& p) { SetFunction(p, "5"); }, Command(1, 1, 3), false, ClickAction::None},
        {"FC 5 row 11", [](Project& p) { SetFunction(p, "5"); }, Command(1, 1, 11), false, ClickAction::None},
        {"FC 5 row 10", [](Project& p) { SetFunction(p, "5"); }, Command(1, 1, 10), false,
         ClickAction::Combo},
        {"grey slave address of a command", Nothing, Command(1, 1, 0), false, ClickAction::None},
        {"User Config response rows without data", UserPoll, Command(1, 1, 3), false, ClickAction::None},
    };
    for (const auto& c : cases) {
        Project p = sample::Example();
        c.shape(p);
        const ClickPlan plan = PlanClick(p, c.target, c.pulse);
        EXPECT_EQ(plan.action, c.action) << c.name;
        EXPECT_EQ(plan.help, RowHelpText(p, c.target)) << c.name;
        EXPECT_EQ(!plan.choices.empty(), c.action == ClickAction::Combo) << c.name;
    }
    Project p = sample::Example();
    EXPECT_EQ(PlanClick(p, Subnet(2, 16), false).choices, (Texts{"Disable", "Enable"}));
}
