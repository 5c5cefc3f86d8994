/*
 * Runs DownloadEngine over a real UDP link to a GatewaySim. A LoggingClock records pauses instead
 * of sleeping, a RecordingEthernetView counts the progress gauge, and a ScriptedPrompt records
 * messages. A second fixture swaps the link for a ScriptedLink so that chosen replies can be fed
 * in. Expected requests are built from the frame constants through Single and Batch, then compared
 * in order, as hex text, with what the gateway received.
 */
#include <gtest/gtest.h>

#include <memory>

#include "model/NumberText.h"
#include "res/NetText.h"
#include "res/TransferText.h"
#include "sim/GatewaySim.h"
#include "support/EthernetFakes.h"
#include "support/EthernetProjects.h"
#include "support/HexBytes.h"
#include "support/ScriptedPrompt.h"
#include "transfer/ConfigPacket.h"
#include "transfer/DownloadEngine.h"
#include "transfer/ParameterBlock.h"
#include "transfer/UdpTransferLink.h"

// The download's exchanges against the simulated gateway: the request stream of each
// firmware gate, byte for byte as worked out from the frame and packet layouts, the
// pauses between them, and how a stale or mismatched datagram is treated.

namespace {

using namespace std::chrono_literals;
using ms = std::chrono::milliseconds;

// The small project's frames (see ethfix::Small).
constexpr const char* kTypeRequest = "01 00 01";
// Each frame ends with the sum of its earlier bytes modulo 256: here 03+0E+01+05+01+2C+03+0A =
// 0x51, and in kErase1 14+03+01+5A+A5 = 0x117, which keeps 17.
constexpr const char* kSubnet1 = "03 0E 01 00 05 00 00 00 00 00 01 2C 00 03 00 0A 51";
constexpr const char* kErase1 = "14 03 01 5A A5 17";
constexpr const char* kCommand1 = "10 0D 01 00 01 03 00 00 00 08 00 00 00 00 00 2A";
constexpr const char* kSubnet2 = "03 0E 02 03 05 00 00 00 00 00 01 2C 00 03 00 0A 55";
constexpr const char* kEraseUser2 = "17 01 02 1A";
// Rebuilt record: 18 3C, subnet 2, running number 0, the description, the sum.
constexpr const char* kUser2 =
    "18 3C 02 00 02 01 03 00 00 00 00 00 00 00 00 00 00 00 00 00 00 00 00 00 00 00 00 00 01 00 00 00 00 02 "
    "01 03 "
    "00 00 00 00 00 00 00 00 00 00 00 00 00 00 00 00 00 00 00 00 00 00 00 00 00 00 63";
// The same with the option nibbles: fast output and hold (0x30 into byte 4), swaps 1 and 2
// (0x90 into byte 19), command number 1 (0x10 into byte 29), slave 2 (0x20 into byte 48).
constexpr const char* kUser2Nibbles =
    "18 3C 02 00 32 01 03 00 00 00 00 00 00 00 00 00 00 00 00 90 00 00 00 00 00 00 00 00 01 10 00 00 00 02 "
    "01 03 "
    "00 00 00 00 00 00 00 00 00 00 00 00 20 00 00 00 00 00 00 00 00 00 00 00 00 00 53";
constexpr const char* kSubnet3 = "03 0E 03 01 05 00 00 00 03 00 00 00 00 00 00 00 1D";

// Command 6, mode 0: no modules, DHCP off, 192.168.0.10/255.255.255.0/192.168.0.1, 256 bytes each way.
constexpr const char* kParameters =
    "00 00 00 06 00 00 00 28 00 00 00 00 00 00 00 00 C0 A8 00 0A FF FF FF 00 C0 A8 00 01 00 00 00 00 00 00 "
    "00 00 "
    "01 00 01 00 00 00 00 00 00 00 00 00";

// Wraps a frame as a single-frame packet: command 6, the given length (4 for the mode word plus
// the frame's bytes), then mode 1.
std::string Single(const char* lengthHex, const char* frame) {
    return std::string("00 00 00 06 00 00 00 ") + lengthHex + " 00 00 00 01 " + frame;
}

// The batch is command 5, then mode 2, a two-byte element count of 8, and each frame behind a
// four-byte length. Odd-sized frames get one zero byte of padding. The length BA is 4 + 2 + 180
// bytes of elements.
std::string Batch(const char* user) {
    return std::string("00 00 00 05 00 00 00 BA 00 00 00 02 00 08 ") + "00 00 00 03 " + kTypeRequest +
           " 00 " + "00 00 00 11 " + kSubnet1 + " 00 " + "00 00 00 06 " + kErase1 + " " + "00 00 00 10 " +
           kCommand1 + " " + "00 00 00 11 " + kSubnet2 + " 00 " + "00 00 00 04 " + kEraseUser2 + " " +
           "00 00 00 3F " + user + " 00 " + "00 00 00 11 " + kSubnet3 + " 00";
}

// One demotion write per subnet, sent from firmware 1.4 on. Subnet 1 carries 27 10, which is
// 10000, in the position where the demotion test puts the time.
const std::string kDemotion[] = {
    Single("15", "05 0E 01 00 00 03 00 00 00 00 27 10 00 00 00 00 4E"),
    Single("15", "05 0E 02 00 00 00 00 00 00 00 00 00 00 00 00 00 15"),
    Single("15", "05 0E 03 00 00 00 00 00 00 00 00 00 00 00 00 00 16"),
};

class DownloadEngineTest : public testing::Test {
protected:
    void SetUp() override { StartGateway(); }

    // A gateway of its own, and everything recorded afresh.
    void StartGateway() {
        // Each case needs a fresh simulator so that Received holds only its own datagrams. The
        // device port follows the port the simulator opened.
        gateway = std::make_unique<sim::GatewaySim>();
        ASSERT_TRUE(gateway->Start());
        timing.devicePort = gateway->Port();
        // The clock, view and prompt are replaced as well, so sleeps, gauge counts and questions
        // start empty.
        clock = std::make_unique<LoggingClock>();
        view = std::make_unique<RecordingEthernetView>();
        prompt = std::make_unique<ScriptedPrompt>();
    }

    // Parameters and configuration, as the download sends them; true when all were confirmed.
    bool Download(Project& project, FirmwareVersion firmware) {
        // A link that fails to open counts as an unconfirmed download.
        UdpTransferTransport transport(timing);
        auto link = transport.Open(ethfix::kSimIp);
        if (!link) return false;
        GatewayExchange exchange(*link, *clock, timing, view.get());
        const DownloadPlan plan = PlanConfiguration(project, firmware, TransferSettings{});
        // The gauge total is the plan's exchanges plus one for the parameter block; the golden
        // test checks that done reaches it.
        exchange.Plan(1 + plan.Exchanges());
        DownloadEngine engine(exchange, *prompt);
        const auto block = BuildParameterBlock(project.m_FieldBus, project.m_Modules);
        // && stops after a failed parameter exchange, so no configuration is sent in that case.
        return engine.SendParameters(block->Encode(PKT_CONFIG_WRITE)) && engine.SendConfiguration(plan);
    }

    std::vector<std::string> Requests() const {
        std::vector<std::string> hex;
        for (const auto& bytes : gateway->Received()) hex.push_back(ToHexText(bytes));
        return hex;
    }

    std::unique_ptr<sim::GatewaySim> gateway;
    // The production pauses: the clock only records them.
    TransferTiming timing;
    std::unique_ptr<LoggingClock> clock;
    std::unique_ptr<RecordingEthernetView> view;
    std::unique_ptr<ScriptedPrompt> prompt;
};

TEST_F(DownloadEngineTest, GoldenRequestStreamPerFirmwareGate) {
    struct Case {
        const char* name;
        FirmwareVersion firmware;
        std::vector<std::string> requests;
        std::vector<ms> pauses;
    };
    // Firmware 1.0 sends every frame singly and puts the user-command frames after all subnet
    // frames. From 1.1 on, the eight frames go out in one batch in subnet order, and 1.4 adds the
    // three demotion writes. The expected sleeps are 500 ms after each request, a second 500 ms
    // after the batch, and a closing 2500 ms.
    const Case cases[] = {
        {"1.0: frame by frame, general commands after every subnet",
         {1, 0},
         {kParameters, Single("07", kTypeRequest), Single("15", kSubnet1), Single("0A", kErase1),
          Single("14", kCommand1), Single("15", kSubnet2), Single("15", kSubnet3), Single("08", kEraseUser2),
          Single("43", kUser2)},
         {500ms, 500ms, 500ms, 500ms, 500ms, 500ms, 500ms, 500ms, 500ms, 2500ms}},
        {"1.1: one batch, no nibbles, no demotion",
         {1, 1},
         {kParameters, Batch(kUser2)},
         {500ms, 500ms, 500ms, 2500ms}},
        {"1.3: the batch carries option nibbles",
         {1, 3},
         {kParameters, Batch(kUser2Nibbles)},
         {500ms, 500ms, 500ms, 2500ms}},
        {"1.4: and the demotion parameters",
         {1, 4},
         {kParameters, Batch(kUser2Nibbles), kDemotion[0], kDemotion[1], kDemotion[2]},
         {500ms, 500ms, 500ms, 500ms, 500ms, 500ms, 2500ms}},
        {"2.0: as 1.4",
         {2, 0},
         {kParameters, Batch(kUser2Nibbles), kDemotion[0], kDemotion[1], kDemotion[2]},
         {500ms, 500ms, 500ms, 500ms, 500ms, 500ms, 2500ms}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // StartGateway replaces the objects from SetUp, so each firmware case is judged on its own
        // datagrams and sleeps.
        StartGateway();
        auto project = ethfix::Small();
        ASSERT_TRUE(Download(*project, c.firmware));
        // A successful download must not show any message.
        EXPECT_TRUE(prompt->asked.empty());
        std::vector<std::string> expected;
        for (const std::string& r : c.requests) expected.push_back(ToHexText(HexBytes(r)));
        EXPECT_EQ(Requests(), expected);
        EXPECT_EQ(clock->Sleeps(), c.pauses);
        // The gauge went over every exchange.
        EXPECT_EQ(view->done, static_cast<int>(c.requests.size()));
        EXPECT_EQ(view->total, view->done);
        // The general command keeps its rebuilt record, without the nibbles.
        EXPECT_EQ(ToHexText(std::vector<std::uint8_t>(project->m_Config[2].m_command[0].m_byFrame.begin(),
                                                      project->m_Config[2].m_command[0].m_byFrame.end())),
                  ToHexText(HexBytes(kUser2)));
    }
}

// (function, subnet) of every single-frame request after the parameters.
std::vector<std::pair<int, int>> FramesSent(const std::vector<sim::Bytes>& received) {
    std::vector<std::pair<int, int>> frames;
    for (std::size_t i = 1; i < received.size(); ++i) {
        const sim::Bytes& r = received[i];
        // Index 0 is the parameter packet. Byte 12 is the frame's function and, when byte 13 is
        // not zero, byte 14 is its subnet. So the type request 01 00 01 reports subnet 0.
        frames.emplace_back(r[12], r[13] > 0 ? r[14] : 0);
    }
    return frames;
}

TEST_F(DownloadEngineTest, BatchThatWouldPassFiveHundredTwelveBytesIsSentFirst) {
    auto project = ethfix::Small();
    // Subnet 1: 23 commands, so the 23rd command would make the first packet 514 bytes.
    CONFIG& master = project->m_Config[1];
    // Each copy of command 0 gets its own start and mapping so the 23 frames differ. Mapping 2k
    // puts index 22 at 44, which is 2C.
    master.m_nCommandCount = 23;
    for (int k = 0; k < 23; ++k) {
        INSTRUCTION& c = master.m_command[k];
        c = master.m_command[0];
        c.m_strStartAddress = std::to_string(k);
        c.m_strDataCount = "1";
        c.m_strMappingAddress = FormatHex(2 * k);
    }
    project->m_Config[2] = project->m_Config[3];  // two Modbus Slave subnets: one frame each
    ASSERT_TRUE(Download(*project, {1, 1}));

    const auto received = gateway->Received();
    // One parameter packet plus two batches.
    ASSERT_EQ(received.size(), 3u);
    // Type 8 + subnet 22 + erase 10 + 22 commands of 20 = 494 bytes, 25 elements.
    EXPECT_EQ(received[1].size(), 494u);
    // The header length 01 E6 is 486, that is 494 - 8, and the element count 19 is the 25
    // elements.
    EXPECT_EQ(ToHexText(sim::Bytes(received[1].begin(), received[1].begin() + 14)),
              "00 00 00 05 00 00 01 E6 00 00 00 02 00 19");
    // The 23rd command (index 22: start 22, one register, mapping 2C) opens the second packet.
    EXPECT_EQ(ToHexText(sim::Bytes(received[2].begin(), received[2].begin() + 34)),
              "00 00 00 05 00 00 00 46 00 00 00 02 00 03 00 00 00 10 10 0D 01 16 01 03 00 16 00 01 00 2C 00 "
              "00 00 7B");
    // The second packet repeats neither the type request nor the erase. It holds one 20-byte
    // command element and the two 22-byte Modbus Slave subnet elements.
    EXPECT_EQ(received[2].size(), 14u + 20 + 22 + 22);
}

TEST_F(DownloadEngineTest, FrameByFrameCoversOnlyTheSubnetsOfTheModel) {
    // Slot 3's general command is set up, but on the two-subnet model only subnets 1 and 2 appear
    // in the frames sent.
    auto project = ethfix::Fresh(kModelTwoSubnets, 1);
    // General commands on subnet 1 and on the hidden subnet 3 of the two-subnet model.
    for (int slot : {1, 3}) {
        CONFIG& c = project->m_Config[slot];
        c.m_strProtocol = "User Config";
        c.m_nNodeCount = 1;
        c.m_node[0] = {"1", "Node-1"};
        c.m_nCommandCount = 1;
        c.m_command[0].m_strFunctionCode = "101";
        c.m_command[0].m_strSlaveAddress = "1";
    }
    ASSERT_TRUE(Download(*project, {1, 0}));
    // The type request, subnet frames 1 and 2, the erase of subnet 2's commands, then the
    // general-command erase and record for subnet 1.
    const std::vector<std::pair<int, int>> expected = {{0x01, 0}, {0x03, 1}, {0x03, 2},
                                                       {0x14, 2}, {0x17, 1}, {0x18, 1}};
    EXPECT_EQ(FramesSent(gateway->Received()), expected);
}

TEST_F(DownloadEngineTest, ReceivingOnlySubnetSendsItsSubnetFrameAlone) {
    for (FirmwareVersion firmware : {FirmwareVersion{1, 0}, FirmwareVersion{2, 0}}) {
        SCOPED_TRACE(firmware.major);
        StartGateway();
        auto project = ethfix::Small();
        // The mode text is stored with its trailing space. With it, neither the general-command
        // erase nor the record for subnet 2 is sent, on either firmware.
        project->m_Config[2].m_user.m_strCommMode = "Receiving Only Mode ";
        ASSERT_TRUE(Download(*project, firmware));
        for (const auto& r : gateway->Received()) {
            const std::string hex = ToHexText(r);
            EXPECT_EQ(hex.find("17 01 02"), std::string::npos) << hex;
            EXPECT_EQ(hex.find("18 3C 02"), std::string::npos) << hex;
        }
    }
}

// The engine on a scripted link: what it takes for a reply.
class DownloadReplyTest : public testing::Test {
protected:
    ScriptedLink link;
    LoggingClock clock;
    TransferTiming timing;
    ScriptedPrompt prompt;
    // The exchange gets no view, so no gauge is updated in these tests.
    GatewayExchange exchange{link, clock, timing, nullptr};
    DownloadEngine engine{exchange, prompt};
    const sim::Bytes parameters = HexBytes(kParameters);
};

TEST_F(DownloadReplyTest, LateReplyOfAnEarlierRequestIsDrainedNotTaken) {
    // A parameter acknowledgement that came after its time-out waits in the socket.
    link.unasked.push_back(HexBytes("00 00 00 06 00 00 00 04 00 00 00 00"));
    link.replies = {std::nullopt, std::nullopt, std::nullopt};
    EXPECT_FALSE(engine.SendParameters(parameters));
    // The waiting acknowledgement is drained once and never taken as a reply, so all three
    // attempts fail and a single WriteFailure is shown.
    EXPECT_EQ(link.drained, 1);
    EXPECT_EQ(link.sent.size(), 3u);
    EXPECT_EQ(prompt.Ids(), std::vector<int>{TransferText::WriteFailure});
}

TEST_F(DownloadReplyTest, OnlyAReplyToThisRequestCounts) {
    // Only the first row is a command-6, mode-1 reply whose length 0F matches the 15 bytes after
    // the header, whose function is 01 and whose sum is right. Each other row breaks exactly one
    // of these.
    struct Case {
        const char* name;
        const char* reply;
        bool accepted;
    } cases[] = {
        {"the type reply", "00 00 00 06 00 00 00 0F 00 00 00 01 01 08 03 00 00 00 00 00 00 00 0C", true},
        {"another command echoed", "00 00 00 05 00 00 00 0F 00 00 00 01 01 08 03 00 00 00 00 00 00 00 0C",
         false},
        {"another mode", "00 00 00 06 00 00 00 0F 00 00 00 02 01 08 03 00 00 00 00 00 00 00 0C", false},
        {"a length field that does not count the bytes",
         "00 00 00 06 00 00 00 10 00 00 00 01 01 08 03 00 00 00 00 00 00 00 0C", false},
        {"another function's acknowledgement", "00 00 00 06 00 00 00 07 00 00 00 01 03 00 03", false},
        {"a wrong sum", "00 00 00 06 00 00 00 0F 00 00 00 01 01 08 03 00 00 00 00 00 00 00 0D", false},
    };
    DownloadPlan plan;
    // A one-frame plan: the type request, expecting function 0x01 and naming TypeReplyMissing as
    // its message.
    plan.frames.push_back({HexBytes(kTypeRequest), 0x01, TransferText::TypeReplyMissing, 0});
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // The fixture's prompt lives across rows, so its record is cleared for each row.
        prompt.asked.clear();
        link.replies = {HexBytes(c.reply)};
        EXPECT_EQ(engine.SendConfiguration(plan), c.accepted);
        EXPECT_EQ(prompt.Ids(),
                  c.accepted ? std::vector<int>{} : std::vector<int>{TransferText::TypeReplyMissing});
    }
}

TEST_F(DownloadReplyTest, ShortSendIsASendFailure) {
    auto project = ethfix::Small();
    for (FirmwareVersion firmware : {FirmwareVersion{1, 0}, FirmwareVersion{1, 1}}) {
        SCOPED_TRACE(firmware.minor);
        prompt.asked.clear();
        link.sent.clear();
        // The first send comes up short. The engine shows SendFailure once and sends nothing more,
        // for both the frame-by-frame form and the batch form.
        link.shortSends = {1};
        EXPECT_FALSE(engine.SendConfiguration(PlanConfiguration(*project, firmware, TransferSettings{})));
        EXPECT_EQ(prompt.Ids(), std::vector<int>{NetText::SendFailure});
        EXPECT_EQ(link.sent.size(), 1u);
    }
}

}  // namespace
