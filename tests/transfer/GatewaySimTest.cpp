/*
 * Drives sim::GatewaySim over loopback with a real transfer socket. Requests are built with the
 * production frame builders, and replies are read with ReplyParser and related parsers into
 * UploadTables. Each test checks exact reply bytes, the gateway's memory, its count of rejected
 * datagrams, or its record of datagrams. Fault hooks are numbered by the gateway's replies from 1,
 * and each one spoils the reply of that number. In the reply frames the second byte counts the
 * bytes between it and the last byte, and the last byte is the byte sum from the function byte on.
 * For example, "01 08 03 00 00 00 00 00 00 00 0C" has eight bytes after 08, and 01 + 08 + 03 = 0C.
 */
#include <gtest/gtest.h>

#include <chrono>
#include <memory>

#include "sim/GatewaySim.h"
#include "support/HexBytes.h"
#include "transfer/BatchPacker.h"
#include "transfer/CommandFrame.h"
#include "transfer/ConfigPacket.h"
#include "transfer/DemotionPackets.h"
#include "transfer/DeviceFrame.h"
#include "transfer/ParameterBlock.h"
#include "transfer/ReplyParser.h"
#include "transfer/RequestFrames.h"
#include "transfer/RestartPacket.h"
#include "transfer/SubnetFrame.h"
#include "transfer/TransferSocket.h"
#include "transfer/UploadBatch.h"
#include "transfer/UserCommandFrame.h"

// The simulated gateway over loopback: the answers the gateway gives to each
// exchange, its configuration memory, and its fault hooks.

namespace {

using namespace std::chrono_literals;

// The erase guard the gateway accepts; an erase with any other guard is refused.
const EraseGuardBytes kGuard = TransferSettings::kDefaultEraseGuard;

// A Modbus master subnet whose 1000 ms response timeout shows up as 03 E8 in the subnet read. Its
// demotion settings (Enable, 3, 5000) come back from the demotion query as {1, 3, 5000}.
CONFIG Master() {
    CONFIG c;
    c.m_strProtocol = "Modbus Master";
    MASTERPARAM& m = c.m_master;
    m.m_strBaudRate = "4800";
    m.m_strDataBits = "8";
    m.m_strParity = "None";
    m.m_strStopBits = "1";
    m.m_strTransMode = "RTU";
    m.m_strRespTimeout = "1000";
    m.m_strPollDelay = "100";
    m.m_strOutputMode = "Pulse Output";
    m.m_strScanRate = "10";
    m.m_strStatusWord = "Enable";
    m.m_strAutoDemotion = "Enable";
    m.m_strDemotionTimes = "3";
    m.m_strDemotionTime = "5000";
    return c;
}

// Slave n + 1, start 100 * n and mapping 10 * n make every command's record different.
INSTRUCTION ReadCommand(int n) {
    INSTRUCTION c;
    c.m_strSlaveAddress = std::to_string(n + 1);
    c.m_strFunctionCode = "3";
    c.m_strStartAddress = std::to_string(100 * n);
    c.m_strDataCount = "2";
    c.m_strMappingAddress = std::to_string(10 * n);
    c.m_strScanType = "Fast Scan";
    c.m_strByteSwap = "Double-byte Swap";
    return c;
}

// Bytes 4 to 61 get k + number, cut to a byte, so frame 1 starts its body with 5.
// RebuildUserCommandFrame then writes the head for the slot and number.
FrameBytes UserFrame(int slot, int number) {
    FrameBytes f{};
    for (int k = 4; k < 62; ++k) f[k] = static_cast<std::uint8_t>(k + number);
    RebuildUserCommandFrame(f, slot, number);
    return f;
}

ByteVector Bytes(const FrameBytes& f) {
    return {f.begin(), f.end()};
}

class GatewaySimTest : public testing::Test {
protected:
    // The 500 ms socket timeout bounds each dropped-reply test to about half a second.
    void SetUp() override {
        ASSERT_TRUE(sim.Start());
        timing.devicePort = sim.Port();
        timing.socketTimeout = 500ms;
        auto s = OpenTransferSocket("127.0.0.1", timing);
        ASSERT_TRUE(s);
        socket = std::move(*s);
    }

    // One request, one receive of at most `limit` bytes; empty when nothing usable came.
    ByteVector Exchange(const ByteVector& request, std::size_t limit) {
        EXPECT_EQ(socket.Send(request), static_cast<std::ptrdiff_t>(request.size()));
        ByteVector buffer(limit);
        last = socket.Receive(buffer);
        if (!last.Ok()) return {};
        buffer.resize(last.size);
        return buffer;
    }
    ByteVector Single(std::uint32_t command, const ByteVector& frame) {
        // The reply limit comes from the frame's function byte, frame[0].
        return Exchange(BuildSingleFramePacket(command, frame), SingleFrameReplyLimit(frame[0]));
    }
    std::uint8_t Parse(const ByteVector& reply, ReplyQuery asked = {}) {
        // Fills `tables` and returns the function code it accepted, 0 for a spoiled reply, or the
        // error code of a refusal.
        return ParseReplyFrame(reply, asked, *tables);
    }

    sim::GatewaySim sim;
    TransferTiming timing;
    UdpSocket socket;
    ReceiveResult last;
    std::unique_ptr<UploadTables> tables = std::make_unique<UploadTables>();
};

TEST_F(GatewaySimTest, DeviceQueryGetsTheIdentity) {
    sim::Identity id;
    id.deviceType = sim::kTypeTwoSubnets;
    id.firmwareMajor = 1;
    id.firmwareMinor = 4;
    id.mac = {0x00, 0x1B, 0x2C, 0x3D, 0x4E, 0x5F};
    id.plcConnected = 1;
    id.ip = {192, 168, 0, 10};
    sim.SetIdentity(id);
    EXPECT_EQ(
        ToHexText(Exchange(HexBytes("00 00 00 03 00 00 00 00"), 68)),
        ToHexText(HexBytes("00 00 00 03 | 00 00 00 3C | 00 00 46 B5 | 00 00 00 00 00 00 00 00 00 00 00 00 |"
                           "00 01 00 04 | 00 1B 2C 3D 4E 5F | 01 | 00 | C0 A8 00 0A |"
                           "00 00 00 00 00 00 00 00 00 00 00 00 00 00 00 00 00 00 00 00 00 00 00 00 |"
                           "00 00 00 01")));
}

TEST_F(GatewaySimTest, QueryIsAnsweredToTheSendersPort) {
    // As the device query does: an unconnected socket bound to its own port.
    auto query = UdpSocket::Open();
    ASSERT_TRUE(query);
    ASSERT_TRUE(query->Bind(Ipv4Endpoint::Loopback(0)));
    ASSERT_TRUE(query->SetReceiveTimeout(300ms));
    ASSERT_EQ(query->SendTo(HexBytes("00 00 00 03 00 00 00 00"), Ipv4Endpoint::Loopback(sim.Port())), 8);
    ByteVector buffer(68);
    const ReceiveResult got = query->Receive(buffer);
    ASSERT_TRUE(got.Ok());
    EXPECT_EQ(got.size, 68u);
    EXPECT_EQ(ToHexText({buffer.begin() + 8, buffer.begin() + 12}), "00 00 46 51");
}

TEST_F(GatewaySimTest, ParameterBlockIsAcknowledgedAndUploadedAgain) {
    ModuleTable modules;
    modules.Add(ModuleInput, 16);
    modules.Add(ModuleInputOutput, 8);
    FIELDBUS f;
    f.m_strIpAddress = "192.168.0.10";
    f.m_strInputBytes = "24";
    const auto block = BuildParameterBlock(f, modules);
    ASSERT_TRUE(block);
    const ByteVector sent = block->Encode(PKT_CONFIG_WRITE);
    // The write is acknowledged with a 12-byte answer. The upload request then gets back the same
    // block bytes after the first word, with 05 as its command word.
    EXPECT_EQ(ToHexText(Exchange(sent, kParameterAckLimit)), "00 00 00 06 00 00 00 04 00 00 00 00");

    const ByteVector answer = Exchange(BuildParameterUploadRequest(), kParameterReplyLimit);
    ASSERT_EQ(answer.size(), sent.size());
    EXPECT_EQ(ToHexText({answer.begin(), answer.begin() + 4}), "00 00 00 05");
    EXPECT_EQ(ToHexText({answer.begin() + 4, answer.end()}), ToHexText({sent.begin() + 4, sent.end()}));
    EXPECT_EQ(ParameterBlock::Decode(answer, PKT_CONFIG_READ), block);
}

TEST_F(GatewaySimTest, TypeRequest) {
    const auto reply = Single(PKT_CONFIG_WRITE, BuildHeaderFrames().TypeRequestFrame);
    // The reply is 23 bytes, and 00 00 00 0F is the 15 bytes after the first eight. Parsing it
    // sets GatewayTypeInfo[0].
    EXPECT_EQ(ToHexText(reply), "00 00 00 06 00 00 00 0F 00 00 00 01 01 08 03 00 00 00 00 00 00 00 0C");
    EXPECT_EQ(Parse(reply), FN_READ_GATEWAY_TYPE);
    EXPECT_EQ(tables->GatewayTypeInfo[0], GATEWAY_TYPE_PROFINET);
}

TEST_F(GatewaySimTest, SubnetAndModbusCommandsOneFrameAtATime) {
    const CONFIG master = Master();
    const auto ack = Single(PKT_CONFIG_WRITE, BuildSubnetFrame(master, 1, 2, SubnetFrameForm::Normal));
    // Write replies echo the packet's command word 00 00 00 06, and read replies carry 00 00 00
    // 05. Here the frame 03 00 03 has no data, and its sum is 03.
    EXPECT_EQ(ToHexText(ack), "00 00 00 06 00 00 00 07 00 00 00 01 03 00 03");
    EXPECT_EQ(Parse(ack), FN_WRITE_SUBNET);
    EXPECT_EQ(ToHexText(Single(PKT_CONFIG_WRITE, BuildEraseCommandsFrame(1, kGuard))),
              "00 00 00 06 00 00 00 07 00 00 00 01 14 00 14");
    const ByteVector c0 = BuildCommandFrame(ReadCommand(0), 1, 0);
    const ByteVector c1 = BuildCommandFrame(ReadCommand(1), 1, 1);
    EXPECT_EQ(Parse(Single(PKT_CONFIG_WRITE, c0)), FN_WRITE_COMMAND);
    EXPECT_EQ(Parse(Single(PKT_CONFIG_WRITE, c1)), FN_WRITE_COMMAND);

    EXPECT_EQ(ToHexText(Single(PKT_CONFIG_READ, BuildSubnetReadRequest(1))),
              "00 00 00 05 00 00 00 15 00 00 00 01 04 0E 01 00 09 00 00 00 00 00 03 E8 0A 04 01 0A 20");
    const auto count = Single(PKT_CONFIG_READ, BuildCommandCountRequest(1));
    // The count reply carries 2 after the two commands written, with sum 15 + 03 + 01 + 00 + 02 =
    // 1B.
    EXPECT_EQ(ToHexText(count), "00 00 00 05 00 00 00 0A 00 00 00 01 15 03 01 00 02 1B");
    EXPECT_EQ(Parse(count, {.slot = 1}), FN_READ_COMMAND_COUNT);
    const auto page = Single(PKT_CONFIG_READ, BuildCommandPageRequest(1, 0));
    // The 28 bytes after the 12-byte header are 3 + 24 + 1, of which the two commands take 24.
    ASSERT_EQ(page.size(), 12u + 3 + 24 + 1);
    EXPECT_EQ(Parse(page, {.slot = 1}), FN_READ_COMMAND_PAGE);
    EXPECT_EQ(
        ToHexText({tables->UploadCommandRecords[1][1].begin(), tables->UploadCommandRecords[1][1].end()}),
        ToHexText({c1.begin() + 4, c1.begin() + 15}));

    // The erase empties the subnet's command memory.
    Single(PKT_CONFIG_WRITE, BuildEraseCommandsFrame(1, kGuard));
    EXPECT_TRUE(sim.GetMemory().subnets[1].commands.empty());
    EXPECT_EQ(sim.Rejected(), 0);
}

TEST_F(GatewaySimTest, EraseWithAnotherGuardIsRefused) {
    Single(PKT_CONFIG_WRITE, BuildCommandFrame(ReadCommand(0), 1, 0));
    // A refusal is longer than an acknowledgement: read it with room to spare.
    const auto reply =
        Exchange(BuildSingleFramePacket(PKT_CONFIG_WRITE, BuildEraseCommandsFrame(1, {0x00, 0x00})), 64);
    ASSERT_EQ(reply.size(), 17u);
    EXPECT_EQ(ToHexText({reply.begin() + 12, reply.end()}), "94 02 00 04 9A");
    // A refusal returns the function code with 0x80 added: 0x14 for the erase becomes 0x94. The
    // erase is not applied, and the gateway counts one rejected datagram.
    EXPECT_NE(Parse(reply), FN_ERASE_COMMANDS);
    EXPECT_EQ(sim.GetMemory().subnets[1].commands.size(), 1u);
    EXPECT_EQ(sim.Rejected(), 1);
}

TEST_F(GatewaySimTest, UserCommandsOneFrameAtATime) {
    EXPECT_EQ(Parse(Single(PKT_CONFIG_WRITE, BuildEraseUserCommandsRequest(2))), FN_ERASE_USER_COMMANDS);
    EXPECT_EQ(Parse(Single(PKT_CONFIG_WRITE, Bytes(UserFrame(2, 0)))), FN_WRITE_USER_COMMAND);
    EXPECT_EQ(Parse(Single(PKT_CONFIG_WRITE, Bytes(UserFrame(2, 1)))), FN_WRITE_USER_COMMAND);
    EXPECT_EQ(ToHexText(Single(PKT_CONFIG_READ, BuildUserCommandCountRequest(2))),
              "00 00 00 05 00 00 00 0A 00 00 00 01 19 03 02 00 02 20");
    const auto reply = Single(PKT_CONFIG_READ, BuildUserCommandReadRequest(2, 1));
    // Bytes 2 and 3 of the stored frame are the slot and the index. 3C is the 60 bytes that
    // follow: slot, index and the 58-byte body.
    ASSERT_EQ(reply.size(), 75u);
    EXPECT_EQ(Parse(reply, {.slot = 2, .index = 1}), FN_READ_USER_COMMAND);
    const FrameBytes sent = UserFrame(2, 1);
    const FrameBytes& read = tables->UploadGeneralFrames[2][1];
    EXPECT_EQ(ToHexText({read.begin(), read.begin() + 4}), "1A 3C 02 01");
    EXPECT_EQ(ToHexText({read.begin() + 4, read.begin() + 62}),
              ToHexText({sent.begin() + 4, sent.begin() + 62}));
}

TEST_F(GatewaySimTest, DemotionRequestAndQuery) {
    EXPECT_TRUE(IsDemotionAck(Exchange(BuildDemotionRequest(Master(), 2), kDemotionAckSize)));
    const auto answer = Exchange(BuildDemotionQuery(2), kDemotionAnswerSize);
    EXPECT_EQ(ToHexText(answer), ToHexText(HexBytes("00 00 00 06 00 00 00 15 00 00 00 01 |"
                                                    "06 0E 02 00 01 03 00 00 00 00 13 88 00 00 00 00 B5")));
    EXPECT_EQ(ParseDemotionAnswer(answer, 2), (DemotionValues{1, 3, 5000}));
}

TEST_F(GatewaySimTest, RestartNeedsTheGuardWordAndGetsNoAnswer) {
    // Only the packet with the right guard word restarts the gateway, the other counts as
    // rejected, and neither gets a reply. WaitForReceived makes sure both arrived before the
    // counters are read.
    socket.Send(*BuildRestartPacket("WRONGWRD"));
    socket.Send(*BuildRestartPacket("GWREBOOT"));
    ASSERT_TRUE(sim.WaitForReceived(2, 1s));
    ByteVector buffer(16);
    EXPECT_EQ(socket.Receive(buffer).status, ReceiveStatus::TimedOut);
    EXPECT_EQ(sim.Restarts(), 1);
    EXPECT_EQ(sim.Rejected(), 1);
}

TEST_F(GatewaySimTest, BatchesAreStoredAndReadBack) {
    BatchPacker packer;
    packer.Add(BuildHeaderFrames().TypeRequestFrame);
    packer.Add(BuildSubnetFrame(Master(), 1, 2, SubnetFrameForm::Normal));
    packer.Add(BuildEraseCommandsFrame(1, kGuard));
    for (int i = 0; i < 5; ++i) packer.Add(BuildCommandFrame(ReadCommand(i), 1, i));
    packer.Add(BuildEraseUserCommandsRequest(2));
    for (int i = 0; i < 10; ++i) packer.Add(Bytes(UserFrame(2, i)));
    const auto packets = packer.Finish();
    // The packer splits the 19 frames into two packets. Each packet is answered with one 12-byte
    // batch answer, and the frames land in memory as 5 commands and 10 user frames.
    ASSERT_EQ(packets.size(), 2u);
    for (const ByteVector& packet : packets) {
        const auto answer = Exchange(packet, packet.size());
        EXPECT_EQ(ToHexText(answer), "00 00 00 05 00 00 00 04 00 00 00 02");
        EXPECT_TRUE(IsBatchAnswer(answer));
    }
    const sim::Memory memory = sim.GetMemory();
    EXPECT_EQ(memory.subnets[1].commands.size(), 5u);
    EXPECT_EQ(memory.subnets[2].userFrames.size(), 10u);

    EXPECT_EQ(Parse(Single(PKT_CONFIG_READ, BuildUserCommandCountRequest(2)), {.slot = 2}),
              FN_READ_USER_COMMAND_COUNT);
    ASSERT_EQ(tables->UploadGeneralCounts[2], 10);
    // A batch of eight general commands from index 0 comes back as one 543-byte reply. The second
    // batch reads the remaining two from index 8.
    const auto first = Exchange(BuildUploadBatch(2, 0, 8), kUploadBatchReplyLimit);
    EXPECT_EQ(first.size(), 543u);
    ASSERT_TRUE(ParseUploadBatchReply(first, 2, 0, 8, *tables));
    ASSERT_TRUE(
        ParseUploadBatchReply(Exchange(BuildUploadBatch(2, 8, 2), kUploadBatchReplyLimit), 2, 8, 2, *tables));
    for (int i = 0; i < 10; ++i) {
        const FrameBytes sent = UserFrame(2, i);
        const FrameBytes& read = tables->UploadGeneralFrames[2][i];
        EXPECT_EQ(ToHexText({read.begin() + 4, read.begin() + 62}),
                  ToHexText({sent.begin() + 4, sent.begin() + 62}))
            << i;
    }
    EXPECT_EQ(sim.Rejected(), 0);
}

TEST_F(GatewaySimTest, BatchWithoutTheSpareByteIsNotAnswered) {
    // A 3-byte frame with no spare byte behind it.
    const auto bad = HexBytes("00 00 00 05 00 00 00 0D 00 00 00 02 00 01 00 00 00 03 01 00 01");
    EXPECT_TRUE(Exchange(bad, bad.size()).empty());
    EXPECT_EQ(last.status, ReceiveStatus::TimedOut);
    EXPECT_EQ(sim.Rejected(), 1);
}

TEST_F(GatewaySimTest, OversizedDatagramIsRecordedAndRejected) {
    socket.Send(ByteVector(3000, 0));
    ASSERT_TRUE(sim.WaitForReceived(1, 1s));
    // The gateway keeps at most 2048 bytes of a datagram and rejects it.
    EXPECT_EQ(sim.Received().front().size(), 2048u);
    EXPECT_EQ(sim.Rejected(), 1);
}

TEST_F(GatewaySimTest, SubnetsOfTheModelOnly) {
    // The default model accepts subnet 3. Once the identity is the two-subnet type, the same
    // request is refused with 0x17 + 0x80 = 0x97.
    EXPECT_EQ(Parse(Single(PKT_CONFIG_WRITE, BuildEraseUserCommandsRequest(3))), FN_ERASE_USER_COMMANDS);
    sim::Identity two;
    two.deviceType = sim::kTypeTwoSubnets;
    sim.SetIdentity(two);
    const auto reply =
        Exchange(BuildSingleFramePacket(PKT_CONFIG_WRITE, BuildEraseUserCommandsRequest(3)), 64);
    ASSERT_EQ(reply.size(), 17u);
    EXPECT_EQ(ToHexText({reply.begin() + 12, reply.end()}), "97 02 00 01 9A");
}

TEST_F(GatewaySimTest, RecordsEveryDatagramInOrder) {
    Exchange(HexBytes("00 00 00 03 00 00 00 00"), 68);
    Single(PKT_CONFIG_WRITE, BuildHeaderFrames().TypeRequestFrame);
    const auto datagrams = sim.Datagrams();
    ASSERT_EQ(datagrams.size(), 4u);
    using D = sim::Datagram::Direction;
    EXPECT_EQ(datagrams[0].direction, D::In);
    EXPECT_EQ(datagrams[1].direction, D::Out);
    EXPECT_EQ(datagrams[1].bytes.size(), 68u);
    // The record has four datagrams: query, 68-byte answer, type request, answer. The request's
    // peer is this socket's local endpoint.
    EXPECT_EQ(ToHexText(datagrams[2].bytes), "00 00 00 06 00 00 00 07 00 00 00 01 01 00 01");
    EXPECT_EQ(datagrams[3].direction, D::Out);
    EXPECT_EQ(datagrams[2].peer, socket.LocalEndpoint());
    // The first and last datagrams are timestamped in order.
    EXPECT_LE(datagrams[0].at, datagrams[3].at);
}

// Fault hooks: each spoils one reply in the way its name says.

TEST_F(GatewaySimTest, DropAndDelay) {
    // Reply 1 goes through. Reply 2, the second exchange, is dropped, so the receive waits out the
    // timeout.
    sim.AddFault(2, sim::Fault::Drop);
    const auto typeRequest = BuildHeaderFrames().TypeRequestFrame;
    EXPECT_FALSE(Single(PKT_CONFIG_WRITE, typeRequest).empty());
    EXPECT_TRUE(Single(PKT_CONFIG_WRITE, typeRequest).empty());
    EXPECT_EQ(last.status, ReceiveStatus::TimedOut);

    // Replies 3 and 4 follow the two exchanges above. The 140 ms bound leaves room for timer
    // jitter under the 150 ms delay.
    sim.AddFault(4, sim::Fault::Delay, 150ms);
    EXPECT_FALSE(Single(PKT_CONFIG_WRITE, typeRequest).empty());
    const auto start = std::chrono::steady_clock::now();
    EXPECT_FALSE(Single(PKT_CONFIG_WRITE, typeRequest).empty());
    EXPECT_GE(std::chrono::steady_clock::now() - start, 140ms);
}

TEST_F(GatewaySimTest, SpoiledTypeReplies) {
    const auto request = BuildHeaderFrames().TypeRequestFrame;
    sim.AddFault(1, sim::Fault::BadSum);
    sim.AddFault(2, sim::Fault::BadLength);
    sim.AddFault(3, sim::Fault::ErrorReply);
    sim.AddFault(4, sim::Fault::WrongEcho);
    sim.AddFault(5, sim::Fault::WrongSize);

    auto reply = Single(PKT_CONFIG_WRITE, request);
    // The spoiled sum is 0D where the clean reply ends in 0C.
    EXPECT_EQ(reply.back(), 0x0D);
    EXPECT_EQ(Parse(reply), 0);

    reply = Single(PKT_CONFIG_WRITE, request);
    EXPECT_EQ(reply.size(), 23u);
    // The length byte becomes FF, which does not match the 23 bytes received.
    EXPECT_EQ(reply[13], 0xFF);
    EXPECT_EQ(Parse(reply), 0);

    reply = Single(PKT_CONFIG_WRITE, request);
    // An error reply for function 01 carries 81, and Parse returns that code, not 0.
    EXPECT_EQ(ToHexText(reply), "00 00 00 06 00 00 00 09 00 00 00 01 81 02 00 01 84");
    EXPECT_EQ(Parse(reply), 0x81);

    reply = Single(PKT_CONFIG_WRITE, request);
    // The echoed command word is 7 instead of the 6 of a write reply.
    EXPECT_EQ(reply[3], 7);

    // 24 bytes against a limit of 23: detected, not cut short.
    EXPECT_TRUE(Single(PKT_CONFIG_WRITE, request).empty());
    EXPECT_EQ(last.status, ReceiveStatus::Truncated);
    EXPECT_EQ(last.size, 24u);

    // Reply 6 has no fault and parses cleanly.
    EXPECT_EQ(Parse(Single(PKT_CONFIG_WRITE, request)), FN_READ_GATEWAY_TYPE);
}

TEST_F(GatewaySimTest, SpoiledCountsAndPages) {
    Single(PKT_CONFIG_WRITE, BuildCommandFrame(ReadCommand(0), 1, 0));  // reply 1
    sim.AddFault(2, sim::Fault::ErrorReply);
    sim.AddFault(3, sim::Fault::WrongSubnet);
    sim.AddFault(4, sim::Fault::CountOutOfRange);
    sim.AddFault(5, sim::Fault::IndexOutOfRange);
    sim.AddFault(6, sim::Fault::CountOutOfRange);

    const auto count = BuildCommandCountRequest(1);
    // Reply 1 was the command write, so faults 2 to 6 hit the five reads in order. The refused
    // count returns 0x15 + 0x80 = 0x95.
    EXPECT_EQ(Parse(Single(PKT_CONFIG_READ, count), {.slot = 1}), 0x95);
    auto reply = Single(PKT_CONFIG_READ, count);
    // Byte 14 carries the slot, here 2 while slot 1 was asked, so Parse refuses it.
    EXPECT_EQ(reply[14], 2);
    EXPECT_EQ(Parse(reply, {.slot = 1}), 0);
    reply = Single(PKT_CONFIG_READ, count);
    // The count byte 0x31 is refused even though length and sum are consistent.
    EXPECT_EQ(ToHexText({reply.begin() + 12, reply.end()}), "15 03 01 00 31 4A");
    EXPECT_EQ(Parse(reply, {.slot = 1}), 0);
    reply = Single(PKT_CONFIG_READ, BuildCommandPageRequest(1, 0));
    EXPECT_EQ(reply[15], 48);
    EXPECT_EQ(Parse(reply, {.slot = 1}), 0);
    EXPECT_EQ(Parse(Single(PKT_CONFIG_READ, BuildUserCommandCountRequest(1)), {.slot = 1}), 0);
    // None of the spoiled replies may leave anything in the tables.
    EXPECT_TRUE(*tables == UploadTables{});
}

TEST_F(GatewaySimTest, AnswersToTheRequestBefore) {
    sim::Memory memory;
    // 21 commands fill page 0 with 20 entries and leave one for page 1. Each user frame's body
    // starts with its own index.
    for (std::uint8_t k = 0; k < 21; ++k) memory.subnets[1].commands[k] = {1, 3, 0, k, 0, 1, 0, k, 0, 0, 1};
    for (std::uint8_t i = 0; i < 10; ++i) memory.subnets[2].userFrames[i] = {i};
    sim.SetMemory(memory);
    for (int reply = 1; reply <= 4; ++reply) sim.AddFault(reply, sim::Fault::PreviousRequest);

    // General command 1 gets command 0's frame: 1A 3C 02 00, its body (0 and 57 zeros), sum 58.
    auto reply = Single(PKT_CONFIG_READ, BuildUserCommandReadRequest(2, 1));
    std::string zeros;
    for (int k = 0; k < 57; ++k) zeros += " 00";
    EXPECT_EQ(ToHexText(reply),
              ToHexText(HexBytes("00 00 00 05 00 00 00 43 00 00 00 01 | 1A 3C 02 00 00" + zeros + " 58")));
    // Page 1 gets page 0: twenty entries from command 0 on (L = F1).
    reply = Single(PKT_CONFIG_READ, BuildCommandPageRequest(1, 1));
    // 244 bytes after the header are function, length and slot, 240 bytes for 20 entries, and the
    // sum; F1 is 241.
    ASSERT_EQ(reply.size(), 12u + 244);
    EXPECT_EQ(ToHexText({reply.begin() + 12, reply.begin() + 16}), "16 F1 01 00");
    // The batch of commands 8 and 9 gets commands 0 and 1.
    reply = Exchange(BuildUploadBatch(2, 8, 2), kUploadBatchReplyLimit);
    // 18 bytes of batch header, then the two frames of 66 and 63 bytes.
    ASSERT_EQ(reply.size(), 18u + 66 + 63);
    EXPECT_EQ(ToHexText({reply.begin() + 18, reply.begin() + 23}), "1A 3C 02 00 00");
    EXPECT_EQ(ToHexText({reply.begin() + 84, reply.begin() + 89}), "1A 3C 02 01 01");
    // Nothing comes before command 0: it gets its own frame.
    reply = Single(PKT_CONFIG_READ, BuildUserCommandReadRequest(2, 0));
    EXPECT_EQ(ToHexText({reply.begin() + 12, reply.begin() + 16}), "1A 3C 02 00");
    EXPECT_EQ(sim.Rejected(), 0);
}

TEST_F(GatewaySimTest, EmptyPage) {
    Single(PKT_CONFIG_WRITE, BuildCommandFrame(ReadCommand(0), 1, 0));  // reply 1
    sim.AddFault(2, sim::Fault::EmptyPage);
    // A page with no entries keeps only the slot byte: length 01, sum 16 + 01 + 01 = 18.
    EXPECT_EQ(ToHexText(Single(PKT_CONFIG_READ, BuildCommandPageRequest(1, 0))),
              "00 00 00 05 00 00 00 08 00 00 00 01 16 01 01 18");
}

TEST_F(GatewaySimTest, ADuplicateComesAgainJustBeforeTheNextReply) {
    sim.AddFault(1, sim::Fault::Duplicate);
    // Reply 1 is answered normally. The fault only holds back a copy of it.
    const auto type = Single(PKT_CONFIG_READ, BuildHeaderFrames().TypeRequestFrame);
    EXPECT_EQ(ToHexText(type), "00 00 00 05 00 00 00 0F 00 00 00 01 01 08 03 00 00 00 00 00 00 00 0C");
    // The copy waits for the gateway's next reply...
    ASSERT_TRUE(socket.SetReceiveTimeout(100ms));
    ByteVector buffer(64);
    EXPECT_EQ(socket.Receive(buffer).status, ReceiveStatus::TimedOut);
    // ...and comes in ahead of it.
    EXPECT_EQ(Exchange(BuildSingleFramePacket(PKT_CONFIG_READ, BuildCommandCountRequest(1)), 64), type);
    ASSERT_TRUE(socket.SetReceiveTimeout(500ms));
    const ReceiveResult count = socket.Receive(buffer);
    ASSERT_TRUE(count.Ok());
    EXPECT_EQ(ToHexText({buffer.begin(), buffer.begin() + static_cast<long>(count.size)}),
              "00 00 00 05 00 00 00 0A 00 00 00 01 15 03 01 00 00 19");
}

TEST_F(GatewaySimTest, SpoiledIdentityAndParameterBlock) {
    sim.AddFault(1, sim::Fault::WrongSize);
    sim.AddFault(2, sim::Fault::WrongEcho);
    sim.AddFault(3, sim::Fault::CountOutOfRange);
    const auto query = HexBytes("00 00 00 03 00 00 00 00");
    // The identity reply comes back 69 bytes long against a limit of 68, so it is reported as
    // Truncated.
    EXPECT_TRUE(Exchange(query, 68).empty());
    EXPECT_EQ(last.status, ReceiveStatus::Truncated);
    EXPECT_EQ(last.size, 69u);
    const auto echoed = Exchange(query, 68);
    ASSERT_EQ(echoed.size(), 68u);
    // Byte 3 echoes 4 instead of the query's 3.
    EXPECT_EQ(echoed[3], 4);
    const auto block = Exchange(BuildParameterUploadRequest(), kParameterReplyLimit);
    ASSERT_EQ(block.size(), 48u);
    // The block's last word becomes 00 00 00 21, and Decode refuses the block.
    EXPECT_EQ(ToHexText({block.begin() + 44, block.end()}), "00 00 00 21");
    EXPECT_FALSE(ParameterBlock::Decode(block, PKT_CONFIG_READ));
}

TEST_F(GatewaySimTest, OtherModelAndPlcConnection) {
    sim::Identity id;
    id.deviceType = 17000;
    id.plcConnected = 1;
    sim.SetIdentity(id);
    const auto reply = Exchange(HexBytes("00 00 00 03 00 00 00 00"), 68);
    ASSERT_EQ(reply.size(), 68u);
    // Bytes 8 to 11 carry the device type: 17000 is 00 00 42 68. Byte 34 carries the PLC flag.
    EXPECT_EQ(ToHexText({reply.begin() + 8, reply.begin() + 12}), "00 00 42 68");
    EXPECT_EQ(reply[34], 1);
}

TEST(TransferSocket, UnparsableAddressOpensNothing) {
    TransferTiming timing;
    // An empty string, an octet over 255 and the broadcast address each open no socket.
    EXPECT_FALSE(OpenTransferSocket("", timing));
    EXPECT_FALSE(OpenTransferSocket("192.168.0.300", timing));
    EXPECT_FALSE(OpenTransferSocket("255.255.255.255", timing));
}

}  // namespace
