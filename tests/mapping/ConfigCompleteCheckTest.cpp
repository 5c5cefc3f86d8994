/*
 * Tests CheckConfigComplete by applying one spoiler lambda at a time to a fully filled serial
 * project and comparing the result's code, message id and text. SerialProject builds the base for
 * a given bus type: field-bus address and byte sizes, plus slot 0 as a Modbus Master with every
 * timing filled and one complete command. The cases follow the order the check applies its rules.
 * The field-bus rules apply only under bus type 0, then come slot 0's slave address or master
 * timings, then each command's fields. Cases that spoil two fields show which rule is reported
 * first, and the last case shows that only slot 0 is examined.
 */
#include <gtest/gtest.h>

#include <functional>

#include "mapping/DownloadChecks.h"
#include "model/ValueText.h"
#include "res/MappingText.h"
#include "support/MappingFixtures.h"

using namespace fixture;

namespace {

// Every ConfigUnfinished message is this prefix with the subnet detail appended directly, with no
// separator.
constexpr const char* kHead =
    "Configuration is unfinished. Please finish the configuration before downloading.";

// A serial project: slot 0 Modbus Master with its timings filled and one complete command.
Project SerialProject(std::int32_t busType) {
    Project p = EmptyProject();
    // The cases show the DeviceNet address and byte-total rules applying only under bus type 0;
    // bus types 1 and 3 skip them.
    p.m_State.BusType = busType;
    p.m_FieldBus.m_strDeviceNetAddress = "3";
    // 160 input plus 64 output bytes totals 224, which passes. The cases raise the output to 96 or
    // 112 (totals 256 and 272) to hit the byte-total failure.
    p.m_FieldBus.m_strInputBytes = "160";
    p.m_FieldBus.m_strOutputBytes = "64";
    CONFIG& line = Subnet(p, 0, ValueText::ModbusMaster);
    line.m_master.m_strRespTimeout = "300";
    line.m_master.m_strPollDelay = "0";
    // Pulse output mode makes the pulse time required; the Cycle case shows that it is not checked
    // otherwise.
    line.m_master.m_strOutputMode = "Pulse Output";
    line.m_master.m_strOutputPulse = "100";
    line.m_master.m_strScanRate = "10";
    // Node address 5 is what shows up as "Node5" in command messages, and slot 0 is reported as
    // "Subnet 1".
    AddCommand(line, "5", "3", "2", "", "0");
    return p;
}

}  // namespace

// The two-field cases show which rule wins when several fail.
TEST(CheckConfigComplete, EachFailureInOrder) {
    struct Case {
        const char* name;
        std::int32_t busType;
        // Runs on a freshly built project and breaks exactly the field or fields under test.
        std::function<void(Project&)> spoil;
        MappingCode code;
        int messageId;
        // An empty message paired with a nonzero id leaves the text unchecked.
        std::string message;
    } cases[] = {
        {"complete DeviceNet project", 0, [](Project&) {}, MappingCode::Passed, 0, ""},
        {"DeviceNet address not filled in", 0, [](Project& p) { p.m_FieldBus.m_strDeviceNetAddress = "-1"; },
         MappingCode::DeviceNetAddressNotFilled, 0, ""},
        {"160 + 112 bytes", 0, [](Project& p) { p.m_FieldBus.m_strOutputBytes = "112"; },
         MappingCode::InputOutputTooLarge, MappingText::Qr6x0BytesTooMany,
         "QR610-D, QR620-D input byte + output byte is not greater than 240 bytes, please select the "
         "appropriate "
         "input / output combination"},
        {"160 + 96 bytes", 0, [](Project& p) { p.m_FieldBus.m_strOutputBytes = "96"; },
         MappingCode::InputOutputTooLarge, MappingText::Qr6x0BytesTooMany, ""},
        {"byte totals are a DeviceNet rule", 1, [](Project& p) { p.m_FieldBus.m_strOutputBytes = "112"; },
         MappingCode::Passed, 0, ""},
        {"DeviceNet address is a DeviceNet rule", 3,
         [](Project& p) { p.m_FieldBus.m_strDeviceNetAddress = "-1"; }, MappingCode::Passed, 0, ""},
        {"slave without its address", 1,
         [](Project& p) {
             // Switching slot 0 to Modbus Slave makes an empty slave address fail.
             p.m_Config[0].m_strProtocol = ValueText::ModbusSlave;
             p.m_Config[0].m_slave.m_strSlaveAddress = "";
         },
         MappingCode::SlaveAddressEmpty, 0, ""},
        {"slave with its address", 1,
         [](Project& p) {
             p.m_Config[0].m_strProtocol = ValueText::ModbusSlave;
             p.m_Config[0].m_slave.m_strSlaveAddress = "1";
         },
         MappingCode::Passed, 0, ""},
        {"custom protocol", 1,
         [](Project& p) {
             // Under the custom protocol a broken command start address still passes, so slot 0's
             // commands are not checked for it.
             p.m_Config[0].m_strProtocol = ValueText::CustomProtocol;
             p.m_Config[0].m_command[0].m_strStartAddress = "-1";
         },
         MappingCode::Passed, 0, ""},
        {"response time-out", 1, [](Project& p) { p.m_Config[0].m_master.m_strRespTimeout = "-1"; },
         MappingCode::ConfigUnfinished, MappingText::RespTimeoutNotFilled,
         std::string(kHead) + "Subnet 1 response wait time is not filled"},
        {"poll delay", 1, [](Project& p) { p.m_Config[0].m_master.m_strPollDelay = "-1"; },
         MappingCode::ConfigUnfinished, MappingText::PollDelayNotFilled,
         std::string(kHead) + "Subnet 1 polling delay time is not filled"},
        {"pulse output time", 1, [](Project& p) { p.m_Config[0].m_master.m_strOutputPulse = "-1"; },
         MappingCode::ConfigUnfinished, MappingText::OutputPulseNotFilled,
         std::string(kHead) + "Subnet 1 pulse output time is not filled"},
        {"pulse output time without pulse output", 1,
         [](Project& p) {
             p.m_Config[0].m_master.m_strOutputPulse = "-1";
             p.m_Config[0].m_master.m_strOutputMode = "Cycle";
         },
         MappingCode::Passed, 0, ""},
        {"scan rate", 1, [](Project& p) { p.m_Config[0].m_master.m_strScanRate = "-1"; },
         MappingCode::ConfigUnfinished, MappingText::ScanRateNotFilled,
         std::string(kHead) + "Subnet 1 scan ratio does not filled"},
        {"node address", 1, [](Project& p) { p.m_Config[0].m_command[0].m_strSlaveAddress = "-1"; },
         MappingCode::ConfigUnfinished, MappingText::NodeAddressNotFilled,
         std::string(kHead) + "Subnet 1 node address is not filled"},
        {"start address", 1, [](Project& p) { p.m_Config[0].m_command[0].m_strStartAddress = "-1"; },
         MappingCode::ConfigUnfinished, MappingText::StartAddressNotFilled,
         "Configuration is unfinished. Please finish the configuration before downloading.Subnet 1 Node5The "
         "starting address is not filled"},
        {"number of data", 1, [](Project& p) { p.m_Config[0].m_command[0].m_strDataCount = "-1"; },
         MappingCode::ConfigUnfinished, MappingText::DataCountNotFilled,
         std::string(kHead) + "Subnet 1 Node5The number of data is not filled"},
        {"mapping address", 1, [](Project& p) { p.m_Config[0].m_command[0].m_strMappingAddress = "-1"; },
         MappingCode::ConfigUnfinished, MappingText::MapAddressNotFilled,
         std::string(kHead) + "Subnet 1 Node5The map starting address is not filled"},
        {"bit offset", 1, [](Project& p) { p.m_Config[0].m_command[0].m_strBitOffset = "-1"; },
         MappingCode::ConfigUnfinished, MappingText::BitOffsetNotFilled,
         std::string(kHead) + "Subnet 1 Node5Mapping the bit offset is not filled"},
        {"start address before number of data", 1,
         [](Project& p) {
             // With both fields broken the start address is reported, so it is checked before the
             // number of data.
             p.m_Config[0].m_command[0].m_strDataCount = "-1";
             p.m_Config[0].m_command[0].m_strStartAddress = "-1";
         },
         MappingCode::ConfigUnfinished, MappingText::StartAddressNotFilled, ""},
        {"timings before commands", 1,
         [](Project& p) {
             // The scan rate is reported over the command's node address, so timings are checked
             // before commands.
             p.m_Config[0].m_command[0].m_strSlaveAddress = "-1";
             p.m_Config[0].m_master.m_strScanRate = "-1";
         },
         MappingCode::ConfigUnfinished, MappingText::ScanRateNotFilled, ""},
        {"only slot 0 is the serial line", 1,
         [](Project& p) {
             // Slot 1 gets a broken master timing and a command with every field "-1", yet the
             // project passes.
             CONFIG& other = Subnet(p, 1, ValueText::ModbusMaster);
             other.m_master.m_strRespTimeout = "-1";
             AddCommand(other, "-1", "3", "-1", "-1", "-1");
         },
         MappingCode::Passed, 0, ""},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        Project p = SerialProject(c.busType);
        c.spoil(p);
        const MappingResult r = CheckConfigComplete(p);
        EXPECT_EQ(r.code, c.code);
        EXPECT_EQ(r.messageId, c.messageId);
        // The text is compared whenever a case gives one, or when the id is 0, where it must then
        // be empty; this covers passes and the DeviceNet address failure, which carries no text.
        if (!c.message.empty() || c.messageId == 0) {
            EXPECT_EQ(r.message, c.message);
        }
    }
}

TEST(CheckConfigComplete, CommandFailureNamesTheCommand) {
    // Bus type 1 skips the field-bus rules, leaving only slot 0's checks.
    Project p = SerialProject(1);
    // A second command from node 7 has an unfilled bit offset. The first command is complete, so
    // the result points at command index 1 of slot 0 and names Node7.
    AddCommand(p.m_Config[0], "7", "1", "4", "-1", "10");
    const MappingResult r = CheckConfigComplete(p);
    EXPECT_EQ(r.slot, 0);
    EXPECT_EQ(r.command, 1);
    EXPECT_EQ(r.message, std::string(kHead) + "Subnet 1 Node7Mapping the bit offset is not filled");
}
