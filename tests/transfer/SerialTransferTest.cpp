/*
 * Drives SerialDownload and SerialUpload end to end over a serial port opened on a pseudo-terminal
 * pair, with GatewaySim answering on the other side. The fixture starts a gateway of a given type
 * and points the shared SerialSettings at its path. It opens the port through OpenSerialPort and
 * builds a new download or upload object for each run from the same port, clock, timing, prompt
 * and view. Tests then check the requests the gateway received as hex text, the prompts raised by
 * id and text, and the view's status lines and done slots. For uploads they also check the project
 * BuildUploadedProject makes against an expected one. Faults armed on a numbered reply reach each
 * failure path.
 */
#include <gtest/gtest.h>

#include <memory>

#include "platform/MillisecondClock.h"
#include "sim/GatewaySim.h"
#include "support/HexBytes.h"
#include "support/ProjectCompare.h"
#include "support/RecordingTransferView.h"
#include "support/ScriptedPrompt.h"
#include "support/SerialGateway.h"
#include "transfer/SerialDownload.h"
#include "transfer/SerialPortSetup.h"
#include "transfer/SerialUpload.h"

// The serial download and upload end to end against the simulated gateway behind
// a pseudo-terminal pair.

namespace {

using namespace std::chrono_literals;
using sim::Fault;

// Pauses short enough for a quick suite; the order of every exchange is the same.
// The time-out stays long enough for a gateway on a busy machine to answer: only
// the dropped replies wait it out.
TransferTiming FastTiming() {
    // Every one of the eight exchange rows gets the same fast values, and the settle wait after a
    // download is dropped entirely.
    TransferTiming t;
    const SerialExchangeTiming fast{2ms, 2ms, 1000ms, 20ms};
    for (SerialExchangeTiming* row :
         {&t.serialDownloadType, &t.serialDownloadFrame, &t.serialUploadType, &t.serialSubnet,
          &t.serialCommandCount, &t.serialCommandPage, &t.serialGeneralCount, &t.serialGeneralFrame})
        *row = fast;
    t.serialDownloadSettle = 0ms;
    return t;
}

// gtest builds a new fixture for each test. Tests that loop over cases restart the gateway and
// reset the port and prompt themselves.
class SerialTransferTest : public testing::Test {
protected:
    // A gateway of `type` on a fresh pty pair, chosen in the settings.
    void StartGateway(std::uint8_t type, bool extended = false) {
        sim::Options options;
        options.typeInfo[0] = type;
        options.extendedSubnetReplies = extended;
        gateway = std::make_unique<sim::GatewaySim>(options);
        ASSERT_TRUE(gateway->StartSerial());
        // The port list holds only this gateway's path, selected at index 0, so OpenPort targets
        // it.
        settings.ComPortList = {gateway->SerialPath()};
        settings.SerialPortIndex = 0;
    }
    bool OpenPort(SerialTransferKind kind) {
        // On failure the optional stays empty and the prompt records the reason.
        port = OpenSerialPort(settings, kind, prompt);
        return port.has_value();
    }

    bool Download(Project& project) {
        // A new SerialDownload per call means only the port and the project carry anything from
        // one download to the next.
        SerialDownload download(*port, clock, timing, transferSettings, prompt, view);
        return download.Run(project);
    }
    SerialUploadResult Upload(const ProjectState& state) {
        SerialUpload upload(*port, clock, timing, prompt, view);
        return upload.Run(state);
    }
    // Every frame the gateway received, in arrival order, as spaced hex text.
    std::vector<std::string> Requests() const {
        std::vector<std::string> hex;
        for (const auto& bytes : gateway->Received()) hex.push_back(ToHexText(bytes));
        return hex;
    }

    std::unique_ptr<sim::GatewaySim> gateway;
    SerialSettings settings;
    std::optional<SerialPort> port;
    SteadyMillisecondClock clock;
    TransferTiming timing = FastTiming();
    TransferSettings transferSettings;
    ScriptedPrompt prompt;
    RecordingTransferView view;
    // fresh holds a new project's values. Uploads are built on it, and the expected projects are
    // derived from it.
    std::unique_ptr<Project> fresh = serialfix::FreshProject();
};

TEST_F(SerialTransferTest, UploadFromAProfinetGatewayWhateverBusTypeIsOpen) {
    for (std::int32_t busType : {0, 1, 3, 4}) {
        SCOPED_TRACE(busType);
        // Extended subnet replies are on only for bus type 3, the bus type whose subnet frames are
        // longer.
        const bool extended = busType == 3;
        StartGateway(3, extended);
        gateway->SetMemory(serialfix::GatewayConfiguration(extended));
        ASSERT_TRUE(OpenPort(SerialTransferKind::Upload));
        ProjectState open;
        open.BusType = busType;

        // The open project's bus type is passed in, but the upload follows the gateway: every loop
        // pass expects the same result.
        const SerialUploadResult result = Upload(open);
        ASSERT_TRUE(result.completed);
        EXPECT_TRUE(prompt.asked.empty());
        // 45 commands: pages 0, 1 and 2 of slot 0, and no more.
        std::vector<std::string> pages;
        // Requests beginning with code 16 ask for command pages. Byte 2 is the slot, byte 3 the
        // page, and the last byte the sum, for example 16+02+00+02 = 1A.
        for (const std::string& r : Requests())
            if (r.rfind("16 ", 0) == 0) pages.push_back(r);
        EXPECT_EQ(pages, (std::vector<std::string>{"16 02 00 00 18", "16 02 00 01 19", "16 02 00 02 1A"}));

        const auto uploaded = std::make_unique<Project>(BuildUploadedProject(result, *fresh));
        const auto expected = serialfix::ExpectedUpload(*fresh, extended);
        // A type 3 gateway yields bus type 2 whichever bus type was open.
        EXPECT_EQ(uploaded->m_State.BusType, 2);
        for (int slot = 0; slot < kSlotCount; ++slot)
            EXPECT_TRUE(SameConfig(uploaded->m_Config[slot], expected->m_Config[slot])) << "slot " << slot;
        // All four slots are marked done.
        EXPECT_EQ(view.done, (std::set<int>{0, 1, 2, 3}));
        // The port is closed before the next pass starts a new gateway on a new pty.
        port.reset();
    }
}

TEST_F(SerialTransferTest, DownloadThenUploadGivesTheSameProject) {
    for (std::int32_t busType : {0, 1, 3, 4}) {
        SCOPED_TRACE(busType);
        // The gateway type is the bus type plus one, so the download's type check passes.
        StartGateway(static_cast<std::uint8_t>(busType + 1), busType == 3);
        ASSERT_TRUE(OpenPort(SerialTransferKind::Download));
        const auto sent = serialfix::RoundTripProject(*fresh, busType);
        auto project = std::make_unique<Project>(*sent);

        ASSERT_TRUE(Download(*project));
        EXPECT_TRUE(prompt.asked.empty());
        EXPECT_EQ(view.status[1], "The download is complete!");
        // One subnet frame per slot, in the form of the bus type.
        const std::size_t subnetFrame = busType == 3 ? 26 : 17;
        int subnets = 0;
        for (const auto& request : gateway->Received())
            if (request[0] == 0x03) {
                EXPECT_EQ(request.size(), subnetFrame);
                ++subnets;
            }
        EXPECT_EQ(subnets, 4);

        // The upload reuses the same open port right after the download, with the downloaded
        // project's state.
        const SerialUploadResult result = Upload(project->m_State);
        ASSERT_TRUE(result.completed);
        const auto uploaded = std::make_unique<Project>(BuildUploadedProject(result, *fresh));
        const auto expected = serialfix::RoundTripExpected(*sent);
        // The bus type survives the round trip because the gateway type matched it.
        EXPECT_EQ(uploaded->m_State.BusType, busType);
        for (int slot = 0; slot < kSlotCount; ++slot)
            EXPECT_TRUE(SameConfig(uploaded->m_Config[slot], expected->m_Config[slot])) << "slot " << slot;
        port.reset();
    }
}

// Not carried by the serial frames, so not compared above (their values stay the
// new project's): the Ethernet side and the module table; the output pulse time
// (the status byte takes its place); the demotion values; a command's byte count,
// check type, index value, response byte swap and command index; node names other
// than "Node-" and the address; on bus types other than 2 the poll timing of User
// Config and the receive-only mode (sent as polling); the long-form User Config
// values outside bus type 3 and extended subnet parameters.

TEST_F(SerialTransferTest, DownloadWritesTheFramesInOrder) {
    StartGateway(1);
    ASSERT_TRUE(OpenPort(SerialTransferKind::Download));
    auto project = std::make_unique<Project>(*fresh);
    project->m_State.BusType = 0;
    // Slot 2 becomes User Config with one node and one command taken from slot 1 of a round-trip
    // project, so the download must rebuild that command as a general command.
    CONFIG& user = project->m_Config[2];
    user.m_strProtocol = "User Config";
    const auto sample = serialfix::RoundTripProject(*fresh, 0);
    user.m_nNodeCount = 1;
    user.m_node[0] = {"1", "Node-1"};
    user.m_nCommandCount = 1;
    user.m_command[0] = sample->m_Config[1].m_command[1];

    ASSERT_TRUE(Download(*project));
    const std::vector<std::string> requests = Requests();
    // Ten frames: the type request, a subnet frame per slot, an erase after each subnet frame
    // except slot 2's, then a general erase and one general frame for slot 2.
    ASSERT_EQ(requests.size(), 10u);
    EXPECT_EQ(requests[0], "01 00 01");
    // Slot 0 with a new project's values: 19200 8 None 1 RTU, 300 ms, no delay,
    // change of value, no status word, scan 10.
    EXPECT_EQ(requests[1], "03 0E 00 00 05 00 00 00 00 00 01 2C 00 03 00 0A 50");
    // The erase for slot 0 has a sum that wraps: 14+03+00+5A+A5 = 0x116, of which only 16 is kept.
    EXPECT_EQ(requests[2], "14 03 00 5A A5 16");
    EXPECT_EQ(requests[3], "03 0E 01 00 05 00 00 00 00 00 01 2C 00 03 00 0A 51");
    EXPECT_EQ(requests[4], "14 03 01 5A A5 17");
    // Slot 2: User Config polling on bus type 0 is code 3 with zeros in bytes 10..15.
    EXPECT_EQ(requests[5], "03 0E 02 03 05 00 00 00 00 00 00 00 00 00 00 00 1B");
    EXPECT_EQ(requests[6], "03 0E 03 00 05 00 00 00 00 00 01 2C 00 03 00 0A 53");
    EXPECT_EQ(requests[7], "14 03 03 5A A5 19");
    // Slot 2 gets no code 14 erase. Its general commands are erased with code 17 instead, and
    // 17+01+02 = 1A.
    EXPECT_EQ(requests[8], "17 01 02 1A");
    // The general command rebuilt for slot 2 as its first: 18 3C 02 00.
    EXPECT_EQ(requests[9].substr(0, 12), "18 3C 02 00 ");
    // The download writes the rebuilt frame back into the project's command, so even a successful
    // download changes the project.
    EXPECT_EQ(project->m_Config[2].m_command[0].m_byFrame[0], 0x18);
    // Step 0 stays empty; the other two steps name the parameter and command phases.
    EXPECT_EQ(view.steps, (std::array<std::string, 3>{"", "Download the Modbus parameter configuration",
                                                      "Download the Modbus command configuration"}));
    EXPECT_EQ(view.done, (std::set<int>{0, 1, 2, 3}));
}

TEST_F(SerialTransferTest, DownloadFailures) {
    struct Case {
        const char* name;
        int reply;
        Fault fault;
        int id;
        const char* text;
    } cases[] = {
        {"no type reply", 1, Fault::Drop, 209, nullptr},
        {"type reply with a bad sum", 1, Fault::BadSum, 211, nullptr},
        {"error reply to the type request", 1, Fault::ErrorReply, 211, nullptr},
        {"stray byte before the type reply", 1, Fault::StrayByte, 211, nullptr},
        {"subnet frame unanswered", 2, Fault::Drop, 216, "Subnet4 parameter configuration download timeout"},
        {"subnet frame refused", 2, Fault::ErrorReply, 217,
         "Subnet4 parameter configuration download failed"},
        {"erase with a bad sum", 3, Fault::BadSum, 219, "Subnet4 Modbus command erase failed"},
        {"command unanswered", 4, Fault::Drop, 220, "Subnet4 Modbus command download timeout"},
        {"command cut short", 5, Fault::Truncate, 221, "Subnet4 Modbus command download failed"},
        {"general erase unanswered", 9, Fault::Drop, 222, "Subnet1 general command erase timeout"},
        {"general command refused", 10, Fault::ErrorReply, 225, "Subnet1 general command download failed"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        StartGateway(1);
        gateway->AddFault(c.reply, c.fault);
        ASSERT_TRUE(OpenPort(SerialTransferKind::Download));
        auto project = serialfix::RoundTripProject(*fresh, 0);
        // Two commands in slot 0, one in slot 1, and slots 2 and 3 reset to Modbus Slave fix the
        // order of replies that the fault numbers count.
        project->m_Config[1].m_nCommandCount = 1;
        project->m_Config[0].m_nCommandCount = 2;
        project->m_Config[2] = fresh->m_Config[2];
        project->m_Config[3] = fresh->m_Config[3];
        project->m_Config[2].m_strProtocol = project->m_Config[3].m_strProtocol = "Modbus Slave";
        const auto before = std::make_unique<Project>(*project);
        // A new prompt per case means Ids holds only this case's prompt.
        prompt = ScriptedPrompt();

        EXPECT_FALSE(Download(*project));
        // Each fault raises exactly one prompt and ends the download.
        ASSERT_EQ(prompt.Ids(), std::vector<int>{c.id});
        if (c.text) {
            EXPECT_EQ(prompt.asked[0].text, c.text);
        }
        EXPECT_EQ(view.status[1], "The download failed.");
        // A fault before reply 10 must leave the project as it was. From reply 10 on, the project
        // is not compared, since the download writes rebuilt general commands into it.
        if (c.reply < 10) {
            EXPECT_TRUE(*project == *before);
        }
        // Closing the port frees the pty before the next case's gateway starts.
        port.reset();
    }
}

TEST_F(SerialTransferTest, AnotherGatewayTypeClosesThePortAndTheNextTryTimesOut) {
    StartGateway(3);
    ASSERT_TRUE(OpenPort(SerialTransferKind::Download));
    auto project = std::make_unique<Project>(*fresh);
    project->m_State.BusType = 0;
    // A type 3 gateway does not fit a bus type 0 project. The first download fails with prompt 210
    // and leaves the port closed.
    EXPECT_FALSE(Download(*project));
    EXPECT_FALSE(port->IsOpen());
    // The second try goes out on the closed port. The gateway still counts only the first type
    // request, and the try ends with the time-out prompt 209.
    EXPECT_FALSE(Download(*project));
    EXPECT_EQ(prompt.Ids(), (std::vector<int>{210, 209}));
    EXPECT_EQ(gateway->Received().size(), 1u);
    // The port is free for the next transfer.
    EXPECT_TRUE(SerialPort::Open(gateway->SerialPath()).has_value());
}

TEST_F(SerialTransferTest, DownloadRefusalsBeforeAnyTraffic) {
    StartGateway(1);
    ASSERT_TRUE(OpenPort(SerialTransferKind::Download));
    auto project = serialfix::RoundTripProject(*fresh, 0);
    project->m_Config[3].m_nNodeCount = 1;
    // An address of -1, and then an empty address, are each refused with prompt 205 before any
    // frame is sent.
    project->m_Config[3].m_node[0].m_strAddress = "-1";
    EXPECT_FALSE(Download(*project));
    project->m_Config[3].m_node[0].m_strAddress = "";
    EXPECT_FALSE(Download(*project));
    EXPECT_EQ(prompt.Ids(), (std::vector<int>{205, 205}));

    project->m_Config[3].m_nNodeCount = 0;
    // A conflict asks the Yes/No question 206. No stops before anything reaches the gateway, and
    // Yes lets the same project download.
    project->m_State.ConflictFound = true;
    prompt = ScriptedPrompt({PromptAnswer::No});
    EXPECT_FALSE(Download(*project));
    ASSERT_EQ(prompt.Ids(), std::vector<int>{206});
    EXPECT_EQ(prompt.asked[0].buttons, PromptButtons::YesNo);
    EXPECT_TRUE(gateway->Received().empty());

    prompt = ScriptedPrompt({PromptAnswer::Yes});
    EXPECT_TRUE(Download(*project));
}

TEST_F(SerialTransferTest, UploadFailuresLeaveNothingBehind) {
    // Replies: 1 type; 2 subnet 0, 3 its count, 4-6 its pages; 7-9 subnets 1-3;
    // 10 general count of subnet 1, 11-12 its frames.
    struct Case {
        const char* name;
        int reply;
        Fault fault;
        int id;
        const char* text;
        // markersHidden marks the cases that also require the view's markers to be hidden after
        // the failure; the other cases do not check them.
        bool markersHidden;
    } cases[] = {
        {"no type reply", 1, Fault::Drop, 341, nullptr, false},
        {"type reply with a bad sum", 1, Fault::BadSum, 342, nullptr, false},
        {"stray byte before the type reply", 1, Fault::StrayByte, 342, nullptr, false},
        {"no subnet reply", 2, Fault::Drop, 344, nullptr, false},
        {"subnet reply with a bad sum", 2, Fault::BadSum, 347, "Reading subnet1Modbus configuration failed",
         true},
        {"subnet reply for another subnet", 7, Fault::WrongSubnet, 347,
         "Reading subnet2Modbus configuration failed", true},
        {"no command count", 3, Fault::Drop, 348, nullptr, false},
        {"49 commands", 3, Fault::CountOutOfRange, 349, "Reading subnet1Modbus command number failed", true},
        {"no second page", 5, Fault::Drop, 351, nullptr, false},
        {"second page cut short", 5, Fault::Truncate, 354, "Reading subnet1List of Modbus commands1Failed",
         true},
        {"third page names command 48", 6, Fault::IndexOutOfRange, 354,
         "Reading subnet1List of Modbus commands2Failed", true},
        {"first page empty", 4, Fault::EmptyPage, 354, "Reading subnet1List of Modbus commands0Failed", true},
        {"second page answered with the first", 5, Fault::PreviousRequest, 354,
         "Reading subnet1List of Modbus commands1Failed", true},
        {"stray byte before a subnet reply", 8, Fault::StrayByte, 347,
         "Reading subnet3Modbus configuration failed", true},
        {"no general-command count", 10, Fault::Drop, 356,
         "The subnet number 1 Reading division command failed!", false},
        {"31 general commands", 10, Fault::CountOutOfRange, 356, nullptr, false},
        {"general command with a bad sum", 11, Fault::BadSum, 355, "Subnet 1 upload command failed", false},
        {"general command refused", 12, Fault::ErrorReply, 355, nullptr, false},
        {"general command 1 answered with command 0", 12, Fault::PreviousRequest, 355,
         "Subnet 1 upload command failed", false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        StartGateway(3);
        gateway->SetMemory(serialfix::GatewayConfiguration(false));
        gateway->AddFault(c.reply, c.fault);
        ASSERT_TRUE(OpenPort(SerialTransferKind::Upload));
        prompt = ScriptedPrompt();
        ProjectState open;
        // A default ProjectState serves as the open project, since the upload follows the
        // gateway's type.
        const SerialUploadResult result = Upload(open);
        EXPECT_FALSE(result.completed);
        // Each fault raises exactly one prompt, identified by its own id.
        ASSERT_EQ(prompt.Ids(), std::vector<int>{c.id});
        if (c.text) {
            EXPECT_EQ(prompt.asked[0].text, c.text);
        }
        // After a failed upload the first status line is cleared and the second reports the
        // failure.
        EXPECT_EQ(view.status[0], "");
        EXPECT_EQ(view.status[1], "The upload failed.");
        if (c.markersHidden) {
            EXPECT_FALSE(view.markersShown);
        }
        port.reset();
    }
}

TEST_F(SerialTransferTest, GeneralCommandFailuresNameTheirSubnet) {
    // Subnets 2 and 3 poll with one general command each: replies 13 and 15 are
    // their counts, 14 and 16 their frames.
    struct Case {
        int reply;
        Fault fault;
        int id;
        const char* text;
    } cases[] = {
        {13, Fault::Drop, 357, "The subnet number 2 Reading division command failed!"},
        {14, Fault::BadSum, 358, "Subnet 2 upload command failed"},
        {15, Fault::WrongSubnet, 359, "The subnet number 3 Reading division command failed!"},
        {16, Fault::Truncate, 360, "Subnet 3 upload command failed"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.id);
        StartGateway(3);
        sim::Memory memory = serialfix::GatewayConfiguration(false);
        // Slots 2 and 3 become copies of slot 1 without its user frame at key 1, which leaves one
        // general command each. Replies 13 to 16 then fall on their counts and frames.
        for (int slot : {2, 3}) {
            memory.subnets[slot] = memory.subnets[1];
            memory.subnets[slot].userFrames.erase(1);
        }
        gateway->SetMemory(memory);
        gateway->AddFault(c.reply, c.fault);
        ASSERT_TRUE(OpenPort(SerialTransferKind::Upload));
        prompt = ScriptedPrompt();
        EXPECT_FALSE(Upload(ProjectState{}).completed);
        ASSERT_EQ(prompt.Ids(), std::vector<int>{c.id});
        EXPECT_EQ(prompt.asked[0].text, c.text);
        port.reset();
    }
}

TEST_F(SerialTransferTest, GeneralCommandsOfSlot0FailWithTheUploadError) {
    StartGateway(3);
    sim::Memory memory = serialfix::GatewayConfiguration(false);
    // After the swap, slot 0 holds the general commands. Failing its count reports the general
    // upload error 342, not a subnet-numbered message.
    std::swap(memory.subnets[0], memory.subnets[1]);
    gateway->SetMemory(memory);
    gateway->AddFault(10, Fault::Drop);  // slot 0's general-command count, after slot 1's pages
    ASSERT_TRUE(OpenPort(SerialTransferKind::Upload));
    EXPECT_FALSE(Upload(ProjectState{}).completed);
    EXPECT_EQ(prompt.Ids(), std::vector<int>{342});
}

TEST_F(SerialTransferTest, AnotherGatewayTypeGivesAnEmptyProjectOfItsBusType) {
    StartGateway(2);
    gateway->SetMemory(serialfix::GatewayConfiguration(false));
    ASSERT_TRUE(OpenPort(SerialTransferKind::Upload));
    ProjectState open;
    open.BusType = 3;
    const SerialUploadResult result = Upload(open);
    ASSERT_TRUE(result.completed);
    // Against a type 2 gateway only the type request is sent.
    EXPECT_EQ(Requests(), std::vector<std::string>{"01 00 01"});
    const auto uploaded = std::make_unique<Project>(BuildUploadedProject(result, *fresh));
    // The result is the fresh configuration with bus type 1, one below the gateway type.
    EXPECT_EQ(uploaded->m_State.BusType, 1);
    EXPECT_TRUE(uploaded->m_Config == fresh->m_Config);
}

TEST_F(SerialTransferTest, AGatewayTypeOutsideTheKnownOnesIsAnUploadError) {
    // Types 0 and 6 are both refused after the type reply with prompt 342; a new gateway and
    // prompt are used each pass.
    for (std::uint8_t type : {0, 6}) {
        StartGateway(type);
        ASSERT_TRUE(OpenPort(SerialTransferKind::Upload));
        prompt = ScriptedPrompt();
        EXPECT_FALSE(Upload(ProjectState{}).completed);
        EXPECT_EQ(prompt.Ids(), std::vector<int>{342}) << int(type);
        port.reset();
    }
}

TEST_F(SerialTransferTest, UploadWithTheProductionWaits) {
    // A default TransferTiming restores the real waits, so this single upload runs at the
    // program's own pace.
    timing = TransferTiming{};
    StartGateway(3);
    gateway->SetMemory(serialfix::GatewayConfiguration(false));
    ASSERT_TRUE(OpenPort(SerialTransferKind::Upload));
    const SerialUploadResult result = Upload(ProjectState{});
    ASSERT_TRUE(result.completed);
    const auto uploaded = std::make_unique<Project>(BuildUploadedProject(result, *fresh));
    // Only slot 0 is compared; the point is that the real waits still complete the exchange.
    EXPECT_TRUE(SameConfig(uploaded->m_Config[0], serialfix::ExpectedUpload(*fresh, false)->m_Config[0]));
}

TEST_F(SerialTransferTest, PortSetUpFailures) {
    StartGateway(3);
    struct Case {
        const char* name;
        std::vector<std::string> ports;
        std::int32_t index;
        std::int32_t parity;
        SerialTransferKind kind;
        int id;
        std::string text;
    } cases[] = {
        {"no port on the computer", {}, 0, 0, SerialTransferKind::Download, 63701, ""},
        {"chosen port gone", {gateway->SerialPath()}, 1, 0, SerialTransferKind::Upload, 63702, ""},
        {"no such device",
         {"/dev/ttyNoSuchPort7"},
         -1,
         0,
         SerialTransferKind::Download,
         331,
         "Port/dev/ttyNoSuchPort7Failed to open!"},
        {"not a serial device",
         {"/dev/null"},
         0,
         0,
         SerialTransferKind::Upload,
         331,
         "Port/dev/nullFailed to open!"},
        {"parity refused, download", {gateway->SerialPath()}, 0, 7, SerialTransferKind::Download, 204, ""},
        {"parity refused, upload", {gateway->SerialPath()}, 0, -1, SerialTransferKind::Upload, 305, ""},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        prompt = ScriptedPrompt();
        settings.ComPortList = c.ports;
        // An index of -1 uses the first listed port, as the no-such-device case shows by naming
        // it. An index past the list's end gives 63702, and an empty list gives 63701.
        settings.SerialPortIndex = c.index;
        // Parity index 7 is refused with 204 on download, and -1 with 305 on upload.
        settings.ParityIndex = c.parity;
        EXPECT_FALSE(OpenPort(c.kind));
        ASSERT_EQ(prompt.Ids(), std::vector<int>{c.id});
        if (!c.text.empty()) {
            EXPECT_EQ(prompt.asked[0].text, c.text);
        }
        // Nothing stays open.
        EXPECT_TRUE(SerialPort::Open(gateway->SerialPath()).has_value());
    }

    // A port that another transfer holds.
    settings.ComPortList = {gateway->SerialPath()};
    settings.SerialPortIndex = -1;
    settings.ParityIndex = 0;
    // While held keeps the port open, a second open fails with prompt 331 naming the port.
    auto held = SerialPort::Open(gateway->SerialPath());
    ASSERT_TRUE(held);
    prompt = ScriptedPrompt();
    EXPECT_FALSE(OpenPort(SerialTransferKind::Download));
    EXPECT_EQ(prompt.asked.at(0).text, "Port" + gateway->SerialPath() + "Failed to open!");
    // The -1 index is stored as 0 even though the open failed.
    EXPECT_EQ(settings.SerialPortIndex, 0);
    held.reset();
    // Once held is released, the same settings open the port.
    EXPECT_TRUE(OpenPort(SerialTransferKind::Download));
}

}  // namespace
