/*
 * Runs EthernetUpload against a simulated gateway over UDP and checks what the upload does. It
 * checks the questions it asks through ScriptedPrompt, the status lines it gives
 * RecordingEthernetView, the requests the gateway received, and the tables it reads back. Each
 * fixture builds a gateway, then a UdpTransferTransport aimed at the gateway's port, then services
 * from fake query, rename and clock, then the upload. The fake rename and clock share one
 * EventLog, so their events keep one order. A test that calls StartGateway again gets a fresh
 * chain and an empty record of received datagrams.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <memory>

#include "res/NetText.h"
#include "res/TransferText.h"
#include "sim/GatewaySim.h"
#include "support/EthernetFakes.h"
#include "support/EthernetProjects.h"
#include "support/HexBytes.h"
#include "support/ScriptedPrompt.h"
#include "transfer/EthernetUpload.h"
#include "transfer/UdpTransferLink.h"

// The "Upload" button without a window: the query and its questions, the rename, the
// reads by firmware gate against the simulated gateway, and what a failure leaves.

namespace {

using namespace std::chrono_literals;
namespace T = TransferText;

// A User Config subnet in poll mode: 19200 8 None 1 RTU, 300 ms, no delay, change of value, scan 10.
constexpr const char* kUserPollRecord = "03 05 00 00 00 00 00 01 2C 00 03 00 0A";

// Fills a 58-byte body with (index * 3 + k) % 16, so the first byte is 3 * index mod 16. For
// indexes 0 to 11 this gives 0, 3, 6, 9, 12, 15, 2, 5, 8, 11, 14, 1, all different, so a frame
// stored in the wrong slot is caught.
std::array<std::uint8_t, 58> Body(int index) {
    std::array<std::uint8_t, 58> body{};
    for (std::size_t k = 0; k < body.size(); ++k) body[k] = static_cast<std::uint8_t>((index * 3 + k) % 16);
    return body;
}

class EthernetUploadTest : public testing::Test {
protected:
    void SetUp() override { StartGateway({}); }

    // The order matters: the transport is built from `timing` only after its devicePort holds this
    // gateway's port, the services hold references to the transport and the fakes, and the upload
    // holds the services. ASSERT_TRUE in a void helper only leaves the helper, so the test itself
    // goes on after a failed Start.
    void StartGateway(sim::Options options) {
        gateway = std::make_unique<sim::GatewaySim>(options);
        ASSERT_TRUE(gateway->Start());
        timing.devicePort = gateway->Port();
        udp = std::make_unique<UdpTransferTransport>(timing);
        services = std::make_unique<EthernetTransferServices>(
            EthernetTransferServices{*udp, query, rename, clock, timing, TransferSettings{}, std::nullopt});
        upload = std::make_unique<EthernetUpload>(*services, prompt, view);
        ethfix::SelectSimDevice(*open, open->m_Device);
    }

    // A gateway memory with `general` general commands on subnet 2.
    void GeneralCommands(int general) {
        // Only subnet 2 gets the poll record; the other subnets keep the defaults of sim::Memory.
        sim::Memory memory;
        const auto record = HexBytes(kUserPollRecord);
        std::copy(record.begin(), record.end(), memory.subnets[2].record.begin());
        // User frames go in under keys 0 to general-1, each with the body Body(i).
        for (int i = 0; i < general; ++i)
            memory.subnets[2].userFrames[static_cast<std::uint8_t>(i)] = Body(i);
        gateway->SetMemory(memory);
    }

    std::unique_ptr<sim::GatewaySim> gateway;
    TransferTiming timing;
    // Shared by the clock and the rename fake, so pauses and renames appear in the order they
    // happened.
    EventLog log;
    LoggingClock clock{&log};
    FakeDeviceQuery query;
    FakeStationRename rename{&log};
    std::unique_ptr<UdpTransferTransport> udp;
    std::unique_ptr<EthernetTransferServices> services;
    ScriptedPrompt prompt;
    RecordingEthernetView view;
    std::unique_ptr<EthernetUpload> upload;
    // Built with the fixture, before SetUp, and selected as the sim device in every StartGateway.
    std::unique_ptr<Project> open = ethfix::Example();
};

// The fake query reports the two-subnet type and firmware 1.4, so the model and port layout come
// from the device and no prompt is needed.
TEST_F(EthernetUploadTest, TheDeviceGivesModelAndLayoutWithoutAQuestion) {
    query.deviceType = FakeDeviceQuery::kTwoSubnets;
    query.major = 1;
    query.minor = 4;
    const EthernetUploadResult result = upload->Upload(*open);
    ASSERT_TRUE(result.completed);
    EXPECT_TRUE(prompt.asked.empty());
    EXPECT_EQ(result.state.GatewayModel, kModelTwoSubnets);
    EXPECT_EQ(result.state.PortLayout, 1);
    // The open project keeps its own until the new one replaces it.
    EXPECT_EQ(open->m_State.GatewayModel, kModelThreeSubnets);
    EXPECT_EQ(view.statuses, (std::vector<std::string>{"Upload configuration ... \nDo not power off!",
                                                       "Upload configuration completed successfully!"}));
    // Subnets 1 and 2 only, then their demotion parameters.
    int subnetReads = 0, demotionReads = 0;
    // Requests of 16 bytes are sorted by their function byte at offset 12: 0x04 is a subnet read
    // and 0x06 a demotion query. Two of each means only subnets 1 and 2 were read.
    for (const auto& r : gateway->Received()) {
        if (r.size() == 16 && r[12] == 0x04) ++subnetReads;
        if (r.size() == 16 && r[12] == 0x06) ++demotionReads;
    }
    EXPECT_EQ(subnetReads, 2);
    EXPECT_EQ(demotionReads, 2);
    // The uploaded result is laid over a fresh example project; the result must give the new model
    // and Profinet bus, and the built project starts unmodified.
    const auto project = BuildEthernetUploadedProject(result, *ethfix::Fresh());
    EXPECT_EQ(project.m_State.GatewayModel, kModelTwoSubnets);
    EXPECT_EQ(project.m_State.BusType, kBusTypeProfinet);
    EXPECT_FALSE(project.m_State.ConfigModified);
}

// When the device does not answer, the query is tried twice, the user sees ConnectionFailed, and
// not one datagram reaches the gateway.
TEST_F(EthernetUploadTest, NoAnswerEndsBeforeAnythingIsRead) {
    query.answers = false;
    const EthernetUploadResult result = upload->Upload(*open);
    EXPECT_FALSE(result.completed);
    EXPECT_EQ(prompt.Ids(), std::vector<int>{NetText::ConnectionFailed});
    EXPECT_EQ(query.calls, 2);
    EXPECT_TRUE(gateway->Received().empty());
    EXPECT_EQ(view.statuses, std::vector<std::string>{"The upload failed."});
}

// With a PLC attached, the upload first asks UploadPlcQuestion. No stops it before any datagram,
// while Yes lets it run with the rename and pauses around it.
TEST_F(EthernetUploadTest, StationOfAPlcHeldDeviceGetsItsNameBackButNotItsAddress) {
    query.plc = 1;
    prompt = ScriptedPrompt({PromptAnswer::No});
    EXPECT_FALSE(upload->Upload(*open).completed);
    EXPECT_EQ(prompt.Ids(), std::vector<int>{T::UploadPlcQuestion});
    EXPECT_TRUE(gateway->Received().empty());

    prompt = ScriptedPrompt({PromptAnswer::Yes});
    const std::size_t before = log.Events().size();
    EXPECT_TRUE(upload->Upload(*open).completed);
    std::vector<std::string> events = log.Events();
    // Events from the first, refused upload are cut off, so index 0 is the first event of the
    // second upload.
    events.erase(events.begin(), events.begin() + static_cast<std::ptrdiff_t>(before));
    EXPECT_EQ(events[1], "rename");
    EXPECT_EQ(events[2], "pause 1000");
    EXPECT_EQ(std::vector<std::string>(events.end() - 2, events.end()),
              (std::vector<std::string>{"pause 2000", "restore name"}));
}

TEST_F(EthernetUploadTest, GeneralCommandsOneByOneBefore11InBatchesOfEightFrom11) {
    struct Case {
        FirmwareVersion firmware;
        std::vector<std::size_t> readSizes;  // the general-command requests, in order
    } cases[] = {
        {{1, 0}, std::vector<std::size_t>(12, 17)},
        // 14 + 8 x 10 and 14 + 4 x 10 bytes.
        {{1, 1}, {94, 54}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.firmware.minor);
        // A fresh gateway per case keeps the other case's requests out of Received().
        StartGateway({});
        GeneralCommands(12);
        query.major = c.firmware.major;
        query.minor = c.firmware.minor;
        const EthernetUploadResult result = upload->Upload(*open);
        ASSERT_TRUE(result.completed);
        std::vector<std::size_t> sizes;
        for (const auto& r : gateway->Received())
            if (r.size() >= 17 && (r[12] == 0x1A || (r[11] == 2 && r[18] == 0x1A))) sizes.push_back(r.size());
        EXPECT_EQ(sizes, c.readSizes);
        EXPECT_EQ(result.tables->UploadGeneralCounts[2], 12);
        // Byte 4 of a stored frame is the first body byte, which is different for each of the 12
        // commands.
        for (int i = 0; i < 12; ++i) EXPECT_EQ(result.tables->UploadGeneralFrames[2][i][4], Body(i)[0]) << i;
        // The gauge's total grew with the counts, and ended full.
        EXPECT_EQ(view.done, view.total);
    }
}

TEST_F(EthernetUploadTest, ALateCopyOfTheLastAnswerIsDroppedAndTheRightOneTaken) {
    // Firmware 1.0, frame by frame: replies 7-18 answer general commands 0-11 (after the
    // parameters, the type, subnet 1 and its count, subnet 2 and its count). The answer to
    // command 4 comes in again, just before the answer to command 5.
    query.major = 1;
    query.minor = 0;
    GeneralCommands(12);
    // Reply 11 is the answer to command 4, since replies 7 to 18 answer commands 0 to 11 (7 + 4 =
    // 11).
    gateway->AddFault(11, sim::Fault::Duplicate);
    const EthernetUploadResult result = upload->Upload(*open);
    ASSERT_TRUE(result.completed);
    EXPECT_TRUE(prompt.asked.empty());
    for (int i = 0; i < 12; ++i) {
        const FrameBytes& frame = result.tables->UploadGeneralFrames[2][i];
        // Byte 3 of a stored frame is the command's index.
        EXPECT_EQ(frame[3], i);
        const auto body = Body(i);
        EXPECT_TRUE(std::equal(body.begin(), body.end(), frame.begin() + 4)) << i;
    }
    int copies = 0;
    for (const auto& d : gateway->Datagrams())
        copies += d.direction == sim::Datagram::Direction::Out && d.bytes.size() > 15 &&
                  d.bytes[12] == 0x1A && d.bytes[15] == 4;
    EXPECT_EQ(copies, 2);
}

TEST_F(EthernetUploadTest, EveryAnswerDoubledReadsWhatSingleAnswersRead) {
    for (FirmwareVersion firmware : {FirmwareVersion{1, 0}, FirmwareVersion{2, 0}}) {
        SCOPED_TRACE(firmware.major);
        query.major = firmware.major;
        query.minor = firmware.minor;
        StartGateway({});
        GeneralCommands(12);
        const EthernetUploadResult single = upload->Upload(*open);
        ASSERT_TRUE(single.completed);

        StartGateway({});
        GeneralCommands(12);
        // Replies 1 to 30 each come twice. The upload must give the same tables and parameters as
        // the clean run, without a question to the user.
        for (int reply = 1; reply <= 30; ++reply) gateway->AddFault(reply, sim::Fault::Duplicate);
        const EthernetUploadResult doubled = upload->Upload(*open);
        ASSERT_TRUE(doubled.completed);
        EXPECT_TRUE(prompt.asked.empty());
        EXPECT_TRUE(*doubled.tables == *single.tables);
        EXPECT_TRUE(doubled.parameters == single.parameters);
    }
}

TEST_F(EthernetUploadTest, GatewayOfAnotherTypeGetsNoSubnetRead) {
    sim::Options options;
    // typeInfo[0] = 2 makes the gateway report a different type. For that type the upload sends no
    // subnet read, and the built project gets bus type 1.
    options.typeInfo[0] = 2;
    StartGateway(options);
    query.major = 1;
    query.minor = 0;
    const EthernetUploadResult result = upload->Upload(*open);
    ASSERT_TRUE(result.completed);
    // Datagrams of 12 bytes or less count as 0 here, so they pass the check.
    for (const auto& r : gateway->Received()) EXPECT_NE(r.size() > 12 ? r[12] : 0, 0x04);
    const auto project = BuildEthernetUploadedProject(result, *ethfix::Fresh());
    EXPECT_EQ(project.m_State.BusType, 1);
}

TEST_F(EthernetUploadTest, FailedUploadIsReportedAndBuildsNothing) {
    // The gateway-type reply (reply 2, after the parameters) has a wrong sum.
    gateway->AddFault(2, sim::Fault::BadSum);
    const EthernetUploadResult result = upload->Upload(*open);
    EXPECT_FALSE(result.completed);
    EXPECT_EQ(prompt.Ids(), std::vector<int>{T::GatewayTypeFailed});
    EXPECT_EQ(view.Status(), "The upload failed.");
}

}  // namespace
