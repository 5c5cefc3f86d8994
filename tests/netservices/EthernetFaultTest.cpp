#include <gtest/gtest.h>

#include <cctype>
#include <functional>
#include <memory>

#include "netservices/EthernetRig.h"
#include "res/NetText.h"
#include "res/TransferText.h"
#include "support/UploadMemory.h"

// Every message of the Ethernet download's and upload's failure tables, each reached
// by one fault of the simulated gateway: the message shown, no success text, no restart
// offer after a failed download, and the open project untouched by a failed upload.

namespace {

using namespace std::chrono_literals;
using sim::Fault;
namespace T = TransferText;

struct Spoil {
    int reply;  // counting every reply of the gateway from 1, the device query's included
    Fault fault;
    std::chrono::milliseconds delay{};
};

using ethfix::FullUploadMemory;
using ethfix::UploadMemory;

struct Row {
    const char* name;
    std::unique_ptr<Project> (*project)();
    FirmwareVersion firmware;
    std::vector<Spoil> spoils;
    std::vector<int> messages;
    std::uint32_t deviceType = sim::kTypeThreeSubnets;
    std::uint8_t plc = 0;
    sim::Memory (*memory)() = UploadMemory;  // what the gateway holds for an upload
};

std::unique_ptr<Project> Example() {
    return ethfix::Example();
}
std::unique_ptr<Project> Small() {
    return ethfix::Small();
}

std::vector<Spoil> DropAllQueries() {
    std::vector<Spoil> spoils;
    // Two calls of five tries each.
    for (int reply = 1; reply <= 10; ++reply) spoils.push_back({reply, Fault::Drop});
    return spoils;
}

class EthernetFaultTest : public EthernetRig {
protected:
    void Start(const Row& row) {
        sim::Identity identity;
        identity.deviceType = row.deviceType;
        identity.firmwareMajor = static_cast<std::uint16_t>(row.firmware.major);
        identity.firmwareMinor = static_cast<std::uint16_t>(row.firmware.minor);
        identity.plcConnected = row.plc;
        StartGateway(identity);
        for (const Spoil& s : row.spoils) gateway->AddFault(s.reply, s.fault, s.delay);
        // Questions are answered No: a PLC question ends the transfer.
        *prompt = ScriptedPrompt({PromptAnswer::No});
    }

    bool ShowedSuccess() const {
        for (const std::string& s : view->statuses)
            if (s == " Download configuration completed!" ||
                s == "Upload configuration completed successfully!")
                return true;
        return false;
    }
};

// Example project, firmware 1.0 frame by frame: query 1, parameters 2, type 3, subnet 1 4,
// its erase 5, its commands 6 and 7... The small project: ... subnet 3 8, general erase 9,
// general command 10. Firmware 1.1 and later: the batch is reply 3, the demotion frames follow.
std::vector<Row> DownloadRows() {
    return {
        {"no answer to the query", Example, {2, 0}, DropAllQueries(), {NetText::ConnectionFailed}},
        {"a device of the other model", Example, {2, 0}, {}, {T::OtherModel}, sim::kTypeTwoSubnets},
        {"a PLC holds the device, No",
         Example,
         {2, 0},
         {},
         {T::DownloadPlcQuestion},
         sim::kTypeThreeSubnets,
         1},
        {"parameters never confirmed",
         Example,
         {2, 0},
         {{2, Fault::Drop}, {3, Fault::Drop}, {4, Fault::Drop}},
         {T::WriteFailure}},
        {"type reply with a bad sum", Example, {1, 0}, {{3, Fault::BadSum}}, {T::TypeReplyMissing}},
        {"subnet frame refused", Example, {1, 0}, {{4, Fault::ErrorReply}}, {}},
        {"erase reply with a bad length", Example, {1, 0}, {{5, Fault::BadLength}}, {T::EraseRefused}},
        {"command reply with a wrong echo", Example, {1, 0}, {{6, Fault::WrongEcho}}, {T::CommandRefused}},
        {"general-command erase not answered", Small, {1, 0}, {{9, Fault::Drop}}, {T::UserEraseRefused}},
        {"general command answered past the time-out",
         Small,
         {1, 0},
         {{10, Fault::Delay, 1500ms}},
         {T::UserCommandRefused}},
        {"batch answer of a wrong size", Example, {1, 1}, {{3, Fault::WrongSize}}, {T::BatchRefused}},
        {"demotion acknowledgement with a bad sum",
         Example,
         {1, 4},
         {{4, Fault::BadSum}},
         {T::DemotionWriteFailed}},
    };
}

// Firmware 2.0 reads: query 1, parameters 2, type 3, subnet 1 4, its count 5, its page 6,
// subnet 2 7, its general count 8, their batch 9, subnet 3 10, demotion 11..13.
std::vector<Row> UploadRows() {
    return {
        {"no answer to the query", Example, {2, 0}, DropAllQueries(), {NetText::ConnectionFailed}},
        {"a PLC holds the device, No",
         Example,
         {2, 0},
         {},
         {T::UploadPlcQuestion},
         sim::kTypeThreeSubnets,
         1},
        {"parameter block with 33 modules, three times",
         Example,
         {2, 0},
         {{2, Fault::CountOutOfRange}, {3, Fault::CountOutOfRange}, {4, Fault::CountOutOfRange}},
         {T::ReadConfigurationFailed}},
        {"type reply with a bad sum", Example, {2, 0}, {{3, Fault::BadSum}}, {T::GatewayTypeFailed}},
        {"subnet reply for another subnet",
         Example,
         {2, 0},
         {{4, Fault::WrongSubnet}},
         {T::SubnetReadFailed}},
        {"49 Modbus commands", Example, {2, 0}, {{5, Fault::CountOutOfRange}}, {T::ModbusCommandCountFailed}},
        {"command page naming command 48", Example, {2, 0}, {{6, Fault::IndexOutOfRange}}, {}},
        {"31 general commands", Example, {2, 0}, {{8, Fault::CountOutOfRange}}, {T::EthernetUploadFailed}},
        {"general-command batch answered with an error",
         Example,
         {2, 0},
         {{9, Fault::ErrorReply}},
         {T::EthernetUploadFailed}},
        {"general command one byte short (firmware 1.0)",
         Example,
         {1, 0},
         {{9, Fault::ShortByOne}},
         {T::EthernetUploadFailed}},
        {"demotion answer one byte short",
         Example,
         {2, 0},
         {{11, Fault::ShortByOne}},
         {T::DemotionReadFailed}},
        // Answers to another request, with the full memory. Firmware 1.0: pages 6-8, subnet 2 9,
        // its count 10, general commands 11-26; firmware 1.4: the batches are 11 and 12.
        {"general command 1 answered with command 0 (firmware 1.0)",
         Example,
         {1, 0},
         {{12, Fault::PreviousRequest}},
         {T::EthernetUploadFailed},
         sim::kTypeThreeSubnets,
         0,
         FullUploadMemory},
        {"batch of commands 8-15 answered with 0-7 (firmware 1.4)",
         Example,
         {1, 4},
         {{12, Fault::PreviousRequest}},
         {T::EthernetUploadFailed},
         sim::kTypeThreeSubnets,
         0,
         FullUploadMemory},
        {"page 1 answered with page 0",
         Example,
         {2, 0},
         {{7, Fault::PreviousRequest}},
         {},
         sim::kTypeThreeSubnets,
         0,
         FullUploadMemory},
        {"48 commands counted, page 0 empty",
         Example,
         {2, 0},
         {{6, Fault::EmptyPage}},
         {},
         sim::kTypeThreeSubnets,
         0,
         FullUploadMemory},
    };
}

std::string RowName(const testing::TestParamInfo<Row>& info) {
    std::string name;
    for (char c : std::string(info.param.name)) name += std::isalnum(static_cast<unsigned char>(c)) ? c : '_';
    return name;
}

class DownloadFault : public EthernetFaultTest, public testing::WithParamInterface<Row> {};
class UploadFault : public EthernetFaultTest, public testing::WithParamInterface<Row> {};

TEST_P(DownloadFault, ShowsItsMessageAndOffersNoRestart) {
    const Row& row = GetParam();
    Start(row);
    auto project = row.project();
    Select(*project);
    const auto outcome = Download(*project);
    EXPECT_NE(outcome, EthernetDownload::Outcome::Completed);
    EXPECT_EQ(prompt->Ids(), row.messages);
    EXPECT_FALSE(ShowedSuccess());
    EXPECT_FALSE(download->Completed());
    // Closing the dialog asks nothing and sends nothing.
    const std::size_t received = gateway->Received().size();
    EXPECT_TRUE(download->OfferRestart(project->m_Device));
    EXPECT_EQ(prompt->Ids(), row.messages);
    EXPECT_EQ(gateway->Restarts(), 0);
    EXPECT_EQ(gateway->Received().size(), received);
}

TEST_F(EthernetFaultTest, RestartTurnedAwayByAGatewayThatWentOffline) {
    // Firmware 2.0: the query, the parameters, one batch, three demotion frames; then the
    // gateway's port closes.
    Start({"", Example, {2, 0}, {{6, Fault::Offline}}, {}});
    auto project = ethfix::Example();
    Select(*project);
    ASSERT_EQ(Download(*project), EthernetDownload::Outcome::Completed);
    ASSERT_TRUE(gateway->WaitOffline(2s));
    *prompt = ScriptedPrompt({PromptAnswer::Ok});
    EXPECT_FALSE(download->OfferRestart(project->m_Device));
    EXPECT_EQ(prompt->Ids(), (std::vector<int>{T::RestartQuestion, T::RestartFailed}));
}

TEST_P(UploadFault, ShowsItsMessageAndLeavesTheProjectAlone) {
    const Row& row = GetParam();
    Start(row);
    gateway->SetMemory(row.memory());
    auto open = row.project();
    Select(*open);
    const Project before = *open;
    const EthernetUploadResult result = Upload(*open);
    EXPECT_FALSE(result.completed);
    EXPECT_EQ(prompt->Ids(), row.messages);
    EXPECT_FALSE(ShowedSuccess());
    EXPECT_TRUE(*open == before);
}

INSTANTIATE_TEST_SUITE_P(EthernetFaultTest, DownloadFault, testing::ValuesIn(DownloadRows()), RowName);
INSTANTIATE_TEST_SUITE_P(EthernetFaultTest, UploadFault, testing::ValuesIn(UploadRows()), RowName);

}  // namespace
