/*
 * Drives EthernetDownload::Download and OfferRestart end to end. The fake device query and station
 * rename answer as each test sets them, and a LoggingTransport over a real UDP transport carries
 * the exchange to a GatewaySim. The clock, the rename fake, the transport and the query all write
 * into one EventLog, so tests can compare the exact sequence of pauses, queries, renames and
 * sends. After each call the tests check the outcome, the prompts asked in order, the view's
 * status lines and whether the gateway received anything.
 */
#include <gtest/gtest.h>

#include <memory>

#include "model/NumberText.h"
#include "res/NetText.h"
#include "res/TransferText.h"
#include "sim/GatewaySim.h"
#include "support/EthernetFakes.h"
#include "support/EthernetProjects.h"
#include "support/ProjectCompare.h"
#include "support/ScriptedPrompt.h"
#include "transfer/EthernetDownload.h"
#include "transfer/UdpTransferLink.h"

// The "Download" button and the dialog's close without a window: the checks and
// questions in their order, the firmware gates, the rename around the exchange, the
// outcome shown, and the restart offer. The device query and the station rename are
// stand-ins; the exchange goes to the simulated gateway.

namespace {

using namespace std::chrono_literals;
using Outcome = EthernetDownload::Outcome;
namespace T = TransferText;

class EthernetDownloadTest : public testing::Test {
protected:
    void SetUp() override {
        ASSERT_TRUE(gateway.Start());
        // The production pauses and time-outs; the pauses are only recorded.
        timing.devicePort = gateway.Port();
        udp = std::make_unique<UdpTransferTransport>(timing);
        transport = std::make_unique<LoggingTransport>(*udp, &log);
        services = std::make_unique<EthernetTransferServices>(EthernetTransferServices{
            *transport, query, rename, clock, timing, TransferSettings{}, std::nullopt});
        // The download is built once. Tests assign a new ScriptedPrompt to prompt between calls
        // and read the answers from that same member.
        download = std::make_unique<EthernetDownload>(*services, prompt, view);
        query.log = &log;
        Use(ethfix::Example());
    }

    void Use(std::unique_ptr<Project> p) {
        project = std::move(p);
        ethfix::SelectSimDevice(*project, project->m_Device);
    }

    // Both checks are needed: an empty receive list alone would miss a link that was opened but
    // never used.
    bool NothingSent() const { return gateway.Received().empty() && transport->opens == 0; }
    std::vector<int> Asked() const { return prompt.Ids(); }

    sim::GatewaySim gateway;
    TransferTiming timing;
    EventLog log;
    LoggingClock clock{&log};
    FakeDeviceQuery query;
    FakeStationRename rename{&log};
    std::unique_ptr<UdpTransferTransport> udp;
    std::unique_ptr<LoggingTransport> transport;
    std::unique_ptr<EthernetTransferServices> services;
    ScriptedPrompt prompt;
    RecordingEthernetView view;
    std::unique_ptr<EthernetDownload> download;
    std::unique_ptr<Project> project;
};

// Read functions 1 and 3 are measured against the input bytes, starting from the mapping itself.
// Write functions 6 and 16 are measured against the output bytes, starting from mapping minus
// 0x4000. The mapping text is hex. The result is the index of the first command past the end, or
// -1 when there is none.
TEST(FirstCommandBeyondModules, ReadAgainstInputBytesWriteAgainstOutputBytes) {
    struct Case {
        const char *function, *mapping, *bytes;
        bool beyond;
    } cases[] = {
        {"3", "f0", "32", true},                                   // 0xF0 + 32 = 272 > 256
        {"3", "e0", "32", false},                                  // 224 + 32 = 256
        {"1", "ff", "2", true},                                    // bits: the stored byte count decides
        {"16", "40f0", "32", true},                                // 0x40F0 - 0x4000 + 32 = 272
        {"6", "40e0", "32", false}, {"101", "ffff", "99", false},  // a general command maps nothing here
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.function) + " at " + c.mapping);
        // Each row starts from a fresh project with 256 bytes each way and changes only command 1
        // of slot 2.
        auto p = ethfix::Fresh();
        p->m_FieldBus.m_strInputBytes = "256";
        p->m_FieldBus.m_strOutputBytes = "256";
        CONFIG& s = p->m_Config[2];
        s.m_nCommandCount = 2;
        s.m_command[1].m_strFunctionCode = c.function;
        s.m_command[1].m_strMappingAddress = c.mapping;
        s.m_command[1].m_strByteCount = c.bytes;
        EXPECT_EQ(FirstCommandBeyondModules(*p, 2), c.beyond ? 1 : -1);
    }
}

TEST_F(EthernetDownloadTest, ModuleRangeIsAskedOncePerSubnet) {
    // Two commands of subnet 1 and one of subnet 3 run past the 256 input bytes.
    for (auto [slot, command] : {std::pair{1, 0}, std::pair{1, 1}, std::pair{3, 0}}) {
        INSTRUCTION& c = project->m_Config[slot].m_command[command];
        c.m_strFunctionCode = "3";
        c.m_strMappingAddress = "f8";
    }
    // Two Yes answers: one question covers both of subnet 1's commands, and a second covers subnet
    // 3.
    prompt = ScriptedPrompt({PromptAnswer::Yes, PromptAnswer::Yes});
    EXPECT_EQ(download->Download(*project), Outcome::Completed);
    EXPECT_EQ(Asked(), (std::vector<int>{T::ModuleRangeQuestion, T::ModuleRangeQuestion}));

    // Answering No to the first question ends the download before anything more reaches the
    // gateway.
    prompt = ScriptedPrompt({PromptAnswer::No});
    const std::size_t before = gateway.Received().size();
    EXPECT_EQ(download->Download(*project), Outcome::Ended);
    EXPECT_EQ(Asked(), std::vector<int>{T::ModuleRangeQuestion});
    EXPECT_EQ(gateway.Received().size(), before);
}

TEST_F(EthernetDownloadTest, ProjectRefusalsComeBeforeTheDeviceIsTouched) {
    struct Case {
        const char* name;
        int model;
        std::function<void(Project&)> spoil;
        int message;
    } cases[] = {
        {"3 + 2 nodes on the two-subnet model", kModelTwoSubnets,
         [](Project& p) {
             p.m_Config[1].m_nNodeCount = 3;
             p.m_Config[2].m_nNodeCount = 2;
         },
         T::TooManyNodes},
        {"a node of slot 0 without address", kModelThreeSubnets,
         [](Project& p) {
             p.m_Config[0].m_nNodeCount = 1;
             p.m_Config[0].m_node[0].m_strAddress = "-1";
         },
         T::InvalidNodeAddress},
        {"no PROFINET bytes", kModelThreeSubnets,
         [](Project& p) {
             p.m_FieldBus.m_strInputBytes = "0";
             p.m_FieldBus.m_strOutputBytes = "0";
             // No command maps anything, so the module range is not asked about.
             for (CONFIG& c : p.m_Config) c.m_nCommandCount = 0;
         },
         T::NoProfinetBytes},
        {"a subnet node without address", kModelThreeSubnets,
         [](Project& p) { p.m_Config[2].m_node[0].m_strAddress = ""; }, T::NodeAddressMissing},
    };
    // A PLC holds the device: not even the rename may happen before a refusal.
    query.plc = 1;
    // Every refusal shows one message and the failed status, with no device query, no logged event
    // and no packet. Since query.plc = 1 would otherwise bring the PLC question and the rename,
    // the empty log shows that the project checks run first.
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Use(ethfix::Example(c.model, 1));
        c.spoil(*project);
        prompt = ScriptedPrompt({PromptAnswer::Yes});
        view.statuses.clear();
        EXPECT_EQ(download->Download(*project), Outcome::Ended);
        EXPECT_EQ(Asked(), std::vector<int>{c.message});
        EXPECT_EQ(view.statuses, std::vector<std::string>{"The download failed."});
        EXPECT_EQ(query.calls, 0);
        EXPECT_TRUE(log.Events().empty());
        EXPECT_TRUE(NothingSent());
    }
}

TEST_F(EthernetDownloadTest, DeviceOfTheOtherModelOrNoAnswerEnds) {
    query.deviceType = FakeDeviceQuery::kTwoSubnets;
    // A device of the other model ends the download with OtherModel after one query and leaves
    // VerifyDeviceType false.
    EXPECT_EQ(download->Download(*project), Outcome::Ended);
    EXPECT_EQ(Asked(), std::vector<int>{T::OtherModel});
    EXPECT_EQ(view.statuses, std::vector<std::string>{"The download failed."});
    EXPECT_EQ(query.calls, 1);
    EXPECT_FALSE(project->m_Device.VerifyDeviceType);

    prompt = ScriptedPrompt();
    // Assigning a fresh fake clears its log pointer, so it is set again for the query events to be
    // recorded.
    query = FakeDeviceQuery{};
    query.answers = false;
    query.log = &log;
    // With no answer the query is tried twice, each time after a 200 ms pause, and then
    // ConnectionFailed is shown. The status list still holds the first run's line, so it has two
    // entries.
    EXPECT_EQ(download->Download(*project), Outcome::Ended);
    EXPECT_EQ(Asked(), std::vector<int>{NetText::ConnectionFailed});
    EXPECT_EQ(view.statuses, (std::vector<std::string>{"The download failed.", "The download failed."}));
    // Two calls, each after its pause.
    const std::vector<std::string> expected = {"pause 200", "query", "pause 200", "query"};
    auto events = log.Events();
    // Only the last four events belong to this second run.
    events.erase(events.begin(), events.end() - 4);
    EXPECT_EQ(events, expected);
    EXPECT_TRUE(NothingSent());
}

TEST_F(EthernetDownloadTest, DataBits7NeedFirmware15OnTheThreeSubnetModel) {
    struct Case {
        int model, major, minor;
        Outcome outcome;
    } cases[] = {
        {kModelThreeSubnets, 1, 4, Outcome::Ended},
        {kModelThreeSubnets, 1, 5, Outcome::Completed},
        {kModelThreeSubnets, 2, 0, Outcome::Completed},
        {kModelTwoSubnets, 1, 0, Outcome::Completed},
    };
    // On the three-subnet model, 7 data bits on a Modbus Slave subnet need firmware 1.5 or later,
    // so 1.4 fails and both 1.5 and 2.0 pass. The two-subnet model accepts 7 data bits on 1.0.
    for (const Case& c : cases) {
        SCOPED_TRACE(std::to_string(c.major) + "." + std::to_string(c.minor));
        Use(ethfix::Example(c.model, 1));
        CONFIG& s = project->m_Config[2];
        s.m_strProtocol = "Modbus Slave";
        s.m_slave.m_strDataBits = "7";
        query.deviceType =
            c.model == kModelTwoSubnets ? FakeDeviceQuery::kTwoSubnets : FakeDeviceQuery::kThreeSubnets;
        query.major = c.major;
        query.minor = c.minor;
        prompt = ScriptedPrompt();
        EXPECT_EQ(download->Download(*project), c.outcome);
        EXPECT_EQ(Asked(),
                  c.outcome == Outcome::Ended ? std::vector<int>{T::NoDataBits7} : std::vector<int>{});
    }
}

TEST_F(EthernetDownloadTest, PortLayoutQuestionSwapsTheSubnetsAndEnds) {
    Use(ethfix::Example(kModelTwoSubnets, 1));
    project->m_Config[1].m_strProtocol = "Modbus Slave";
    project->m_Config[1].m_slave.m_strSlaveAddress = "17";
    // A copy taken before either run, used to compare the slots after each answer.
    const auto before = std::make_unique<Project>(*project);
    query.deviceType = FakeDeviceQuery::kTwoSubnets;  // firmware 2.0: the RS-232 line is subnet 2

    // No leaves the slots untouched and the layout at 1, and the download still ends.
    prompt = ScriptedPrompt({PromptAnswer::No});
    EXPECT_EQ(download->Download(*project), Outcome::Ended);
    EXPECT_TRUE(SameConfig(project->m_Config[1], before->m_Config[1]));
    EXPECT_EQ(project->m_State.PortLayout, 1);

    prompt = ScriptedPrompt({PromptAnswer::Yes});
    // Yes swaps slots 1 and 2 whole, sets the layout to 2, marks the configuration modified and
    // returns LayoutSwapped without sending anything.
    EXPECT_EQ(download->Download(*project), Outcome::LayoutSwapped);
    EXPECT_EQ(Asked(), std::vector<int>{T::PortLayoutQuestion});
    EXPECT_TRUE(SameConfig(project->m_Config[1], before->m_Config[2]));
    EXPECT_TRUE(SameConfig(project->m_Config[2], before->m_Config[1]));
    EXPECT_EQ(project->m_Config[2].m_slave.m_strSlaveAddress, "17");
    EXPECT_EQ(project->m_State.PortLayout, 2);
    EXPECT_TRUE(project->m_State.ConfigModified);
    EXPECT_TRUE(NothingSent());

    // Started again, the download passes the layout check.
    prompt = ScriptedPrompt();
    // With the layout now 2, the same device raises no question and the download completes.
    EXPECT_EQ(download->Download(*project), Outcome::Completed);
    EXPECT_TRUE(Asked().empty());
}

TEST_F(EthernetDownloadTest, StationOfAPlcHeldDeviceIsRenamedAroundTheExchange) {
    // A PLC-held device brings DownloadPlcQuestion, and No ends the download with nothing sent.
    query.plc = 1;
    prompt = ScriptedPrompt({PromptAnswer::No});
    EXPECT_EQ(download->Download(*project), Outcome::Ended);
    EXPECT_EQ(Asked(), std::vector<int>{T::DownloadPlcQuestion});
    EXPECT_TRUE(NothingSent());

    prompt = ScriptedPrompt({PromptAnswer::Yes});
    // Only the events of the second run are kept.
    const std::size_t before = log.Events().size();
    EXPECT_EQ(download->Download(*project), Outcome::Completed);
    auto events = log.Events();
    events.erase(events.begin(), events.begin() + static_cast<std::ptrdiff_t>(before));
    // Firmware 2.0: parameters, one batch, the pause after it, three demotion frames, the settle.
    const std::vector<std::string> expected = {
        "pause 200", "query",     "rename",     "pause 1000", "open",         "send",      "pause 500",
        "send",      "pause 500", "pause 500",  "send",       "pause 500",    "send",      "pause 500",
        "send",      "pause 500", "pause 2500", "pause 2000", "restore name", "restore ip"};
    // The rename comes after the query and before a 1000 ms pause and the link opening. After the
    // 2500 ms settle and a 2000 ms pause, the name is restored first and then the address. The
    // five sends are the parameters, the batch and three demotion writes.
    EXPECT_EQ(events, expected);
    // The status goes from the in-progress text to the completed one, with no other line.
    EXPECT_EQ(view.statuses, (std::vector<std::string>{"Download configuration ... \nDo not power off!",
                                                       " Download configuration completed!"}));
}

TEST_F(EthernetDownloadTest, FailureIsNeverReportedAsSuccess) {
    query.plc = 1;
    prompt = ScriptedPrompt({PromptAnswer::Yes});
    // The batch (reply 2) is never answered.
    gateway.AddFault(2, sim::Fault::Drop);
    // Dropping the batch reply gives Failed, with BatchRefused asked after the PLC question.
    EXPECT_EQ(download->Download(*project), Outcome::Failed);
    EXPECT_EQ(Asked(), (std::vector<int>{T::DownloadPlcQuestion, T::BatchRefused}));
    EXPECT_EQ(view.Status(), "The download failed.");
    // No status line at any point may claim completion.
    for (const std::string& status : view.statuses) EXPECT_NE(status, " Download configuration completed!");
    EXPECT_FALSE(download->Completed());
    // The station is given back all the same.
    const auto events = log.Events();
    EXPECT_EQ(std::vector<std::string>(events.end() - 2, events.end()),
              (std::vector<std::string>{"restore name", "restore ip"}));
    // Closing offers no restart.
    EXPECT_TRUE(download->OfferRestart(project->m_Device));
    // OfferRestart returns true without asking, so the prompt still holds only two answers and the
    // gateway gets no restart.
    EXPECT_EQ(Asked().size(), 2u);
    EXPECT_EQ(gateway.Restarts(), 0);
}

TEST_F(EthernetDownloadTest, AFailedDownloadAfterACompletedOneOffersNoRestart) {
    ASSERT_EQ(download->Download(*project), Outcome::Completed);
    ASSERT_TRUE(download->Completed());
    int replies = 0;
    // Counting the replies the gateway has already sent lets the fault index point into the second
    // download.
    for (const sim::Datagram& d : gateway.Datagrams())
        if (d.direction == sim::Datagram::Direction::Out) ++replies;
    // The second download's batch (its second reply) is never answered: the gateway
    // now holds half a configuration, which a restart would bring into use.
    gateway.AddFault(replies + 2, sim::Fault::Drop);
    EXPECT_EQ(download->Download(*project), Outcome::Failed);
    // A failed download clears the completed mark left by the first one.
    EXPECT_FALSE(download->Completed());
    EXPECT_TRUE(download->OfferRestart(project->m_Device));
    EXPECT_EQ(Asked(), std::vector<int>{T::BatchRefused});
    EXPECT_EQ(gateway.Restarts(), 0);

    // A download refused before anything is sent leaves the completed one standing.
    ASSERT_EQ(download->Download(*project), Outcome::Completed);
    query.plc = 1;
    prompt = ScriptedPrompt({PromptAnswer::No});
    EXPECT_EQ(download->Download(*project), Outcome::Ended);
    // A download that ends before any exchange keeps Completed true.
    EXPECT_TRUE(download->Completed());
}

TEST_F(EthernetDownloadTest, RestartIsOfferedOnlyAfterACompletedDownload) {
    // Without a download: closing asks nothing.
    EXPECT_TRUE(download->OfferRestart(project->m_Device));
    EXPECT_TRUE(Asked().empty());

    ASSERT_EQ(download->Download(*project), Outcome::Completed);
    // Cancel closes with true and sends nothing.
    prompt = ScriptedPrompt({PromptAnswer::Cancel});
    EXPECT_TRUE(download->OfferRestart(project->m_Device));
    EXPECT_EQ(Asked(), std::vector<int>{T::RestartQuestion});
    const std::size_t received = gateway.Received().size();

    prompt = ScriptedPrompt({PromptAnswer::Ok});
    EXPECT_TRUE(download->OfferRestart(project->m_Device));
    // OK sends the restart packet with the default guard word, and WaitForReceived allows up to 2
    // s for it to arrive.
    ASSERT_TRUE(gateway.WaitForReceived(received + 1, 2s));
    EXPECT_EQ(sim::ToHex(gateway.Received().back()), "00 00 00 0A 00 00 00 08 47 57 52 45 42 4F 4F 54");
    EXPECT_EQ(gateway.Restarts(), 1);

    // A gateway whose port nobody listens on any more turns the packet away: the dialog stays.
    gateway.Stop();
    prompt = ScriptedPrompt({PromptAnswer::Ok});
    // Completion outlasts the earlier restart, so the question is asked again. The failed send
    // shows RestartFailed, and OfferRestart returns false.
    EXPECT_FALSE(download->OfferRestart(project->m_Device));
    EXPECT_EQ(Asked(), (std::vector<int>{T::RestartQuestion, T::RestartFailed}));
}

}  // namespace
