/*
 * Builds the fixtures for the serial transfer tests: a simulated gateway memory written as raw
 * record bytes, and the Project objects the tests expect after an upload or a round trip.
 * GatewayConfiguration fills sim::Memory subnets with hex records, Modbus command tuples and
 * general-command bodies, and ExpectedUpload states the same settings as project texts over a copy
 * of a fresh project. RoundTripProject builds a project to send, and RoundTripExpected copies it,
 * replacing only the general commands' frames with the form UploadedFrame builds. GeneralBody
 * feeds both the memory and the projects, so both sides carry identical bytes, and FreshProject
 * gives the base project all of them start from.
 */
#include "support/SerialGateway.h"

#include <cstdio>

#include "support/HexBytes.h"
#include "support/SampleProjects.h"

namespace serialfix {

namespace {

// Formats value as lowercase hex with no prefix or padding, the form the expected mapping
// addresses take: 2*13 = 26 gives "1a". snprintf truncates to the 16-byte buffer rather than write
// past it.
std::string Hex(int value) {
    char text[16];
    std::snprintf(text, sizeof text, "%x", value);
    return text;
}

// Zeroes the whole record before copying, so every byte past the hex string reads 0; a 13-byte
// short form thus leaves the long-form bytes zero. The string must not hold more bytes than the
// record, since std::copy does not check the end.
void SetRecord(sim::Subnet& subnet, const char* hex) {
    const auto bytes = HexBytes(hex);
    subnet.record.fill(0);
    std::copy(bytes.begin(), bytes.end(), subnet.record.begin());
}

// Builds a general command frame as the gateway returns it: 1A 3C, slot, index, the 58 body bytes
// at 4..61, and at 62 the low byte of the sum of bytes 0..61; bytes the brace list does not name
// start at zero. For slot 1, index 0 the body is 40..97, which sums to 3973, plus 26+60+1 gives
// 4060, and 4060 mod 256 = 220, so byte 62 is 0xDC.
FrameBytes UploadedFrame(int slot, int index, const std::array<std::uint8_t, 58>& body) {
    FrameBytes frame{0x1A, 0x3C, static_cast<std::uint8_t>(slot), static_cast<std::uint8_t>(index)};
    std::copy(body.begin(), body.end(), frame.begin() + 4);
    unsigned sum = 0;
    // At most 62 × 255 = 15810, so the unsigned sum cannot wrap; the cast keeps its low byte.
    for (int k = 0; k < 62; ++k) sum += frame[k];
    frame[62] = static_cast<std::uint8_t>(sum);
    return frame;
}

// Overwrites the slot's node and command counts: one node "1" and kGeneralCommands commands with
// function codes "101", "102" and so on, each on node index 1 and carrying the uploaded frame of
// its slot and index.
void AddGeneralCommands(CONFIG& c, int slot) {
    c.m_nCommandCount = kGeneralCommands;
    c.m_nNodeCount = 1;
    c.m_node[0] = {"1", "Node-1"};
    for (int i = 0; i < kGeneralCommands; ++i) {
        INSTRUCTION& command = c.m_command[i];
        command.m_strFunctionCode = std::to_string(101 + i);
        command.m_strSlaveAddress = "1";
        command.m_nNodeIndex = 1;
        command.m_byFrame = UploadedFrame(slot, i, GeneralBody(slot, i));
    }
}

}  // namespace

// Byte k is slot*40 + index*7 + k, kept to its low 8 bits, so the first byte differs between
// indexes of one slot (40 and 47 for slot 1) and between slots.
std::array<std::uint8_t, 58> GeneralBody(int slot, int index) {
    std::array<std::uint8_t, 58> body{};
    for (std::size_t k = 0; k < body.size(); ++k)
        body[k] = static_cast<std::uint8_t>(slot * 40 + index * 7 + k);
    return body;
}

// Subnet records are written here as raw bytes while ExpectedUpload states the same settings as
// project texts, so a change to one needs the matching change in the other.
sim::Memory GatewayConfiguration(bool extended) {
    sim::Memory memory;
    // 19200 8 None 1 RTU, 300 ms, no delay, change of value, no status word, scan 10.
    SetRecord(memory.subnets[0], "00 05 00 00 00 00 00 01 2C 00 03 00 0A");
    // k cycles the slave through 1, 2, 3 and sets start k and mapping 2k: k = 44 gives slave 3,
    // start 44 and mapping 88, which still fits the byte cast.
    for (int k = 0; k < kMasterCommands; ++k) {
        // slave, function 3, start k, one register, mapping 2k, bit 0, fast, no options
        memory.subnets[0].commands[static_cast<std::uint8_t>(k)] = {static_cast<std::uint8_t>(1 + k % 3),
                                                                    3,
                                                                    0,
                                                                    static_cast<std::uint8_t>(k),
                                                                    0,
                                                                    1,
                                                                    0,
                                                                    static_cast<std::uint8_t>(2 * k),
                                                                    0,
                                                                    0,
                                                                    0};
    }
    // 9600 8 None 1 RTU, 500 ms, delay 50, cycle, no status word, scan 20; long form:
    // number of bytes, character time-out 10, frame length 32, RS232.
    SetRecord(memory.subnets[1], extended
                                     ? "03 04 00 00 00 00 00 01 F4 05 01 00 14 01 00 0A 20 00 00 00 00 01"
                                     : "03 04 00 00 00 00 00 01 F4 05 01 00 14");
    // Slot 1 bodies, matching the frames AddGeneralCommands(user, 1) puts into ExpectedUpload.
    for (int i = 0; i < kGeneralCommands; ++i)
        memory.subnets[1].userFrames[static_cast<std::uint8_t>(i)] = GeneralBody(1, i);
    // Modbus Slave 7, ASCII, status word on.
    SetRecord(memory.subnets[2], "01 05 00 00 00 07 01 00 00 00 00 01 00");
    // Receiving only at 0x80, 16 bytes, interval 5, LRC, cycle, scan 20.
    SetRecord(memory.subnets[3], "05 05 00 00 00 00 80 00 05 02 01 10 14");
    return memory;
}

// Copies fresh and sets only the values the memory of GatewayConfiguration carries, slot by slot;
// every field not set here keeps fresh's value.
std::unique_ptr<Project> ExpectedUpload(const Project& fresh, bool extended) {
    auto p = std::make_unique<Project>(fresh);
    p->m_State.BusType = 2;

    CONFIG& master = p->m_Config[0];
    master.m_nNodeCount = 3;
    // Node n has address n+1, so the node index 1 + k % 3 below points at the node whose address
    // equals the command's slave.
    for (int n = 0; n < 3; ++n) master.m_node[n] = {std::to_string(n + 1), "Node-" + std::to_string(n + 1)};
    master.m_nCommandCount = kMasterCommands;
    for (int k = 0; k < kMasterCommands; ++k) {
        INSTRUCTION& c = master.m_command[k];
        c.m_strSlaveAddress = std::to_string(1 + k % 3);
        c.m_strFunctionCode = "3";
        c.m_strStartAddress = std::to_string(k);
        c.m_strDataCount = "1";
        // The memory holds 2k as a number; the project text is its hex form, so k = 10 gives "14".
        c.m_strMappingAddress = Hex(2 * k);
        c.m_strBitOffset = "0";
        c.m_strScanType = "Fast Scan";
        c.m_strByteSwap = "No Swap";
        c.m_strFastOutput = "Disable";
        c.m_strTimeoutAction = "Clear";
        c.m_nNodeIndex = 1 + k % 3;
    }

    CONFIG& user = p->m_Config[1];
    user.m_strProtocol = "User Config";
    USERPARAM& u = user.m_user;
    u.m_strCommMode = "Poll Mode";
    u.m_strBaudRate = "9600";
    u.m_strRespTimeout = "500";
    u.m_strPollDelay = "50";
    u.m_strOutputMode = "Cycle";
    u.m_strScanRate = "20";
    // Only the long record of subnet 1 carries these values; without extended, the fresh project's
    // values stay.
    if (extended) {
        u.m_strControlMode = "Number of bytes";
        u.m_strCharTimeout = "10";
        u.m_strFrameLength = "32";
        u.m_strAutoSend = "Disable";
        u.m_strAutoSendCycle = "0";
        u.m_strUseCrc = "Disable";
        u.m_strCommInterface = "RS232";
        u.m_strDebugInterface = "RS485";
    }
    // These frames start 1A 3C and end with the recomputed sum, as the gateway returns them.
    AddGeneralCommands(user, 1);

    CONFIG& slave = p->m_Config[2];
    slave.m_strProtocol = "Modbus Slave";
    slave.m_slave.m_strSlaveAddress = "7";
    slave.m_slave.m_strTransMode = "ASCII";
    slave.m_slave.m_strStatusWord = "Enable";

    CONFIG& receive = p->m_Config[3];
    receive.m_strProtocol = "User Config";
    // The trailing space is part of the mode text, the same text MakeSamples' SetParameters
    // writes.
    receive.m_user.m_strCommMode = "Receiving Only Mode ";
    // Written as "80", the hex digits of the 0x80 in the comment above the record, with no prefix.
    receive.m_user.m_strMapAddress = "80";
    receive.m_user.m_strMapLength = "16";
    receive.m_user.m_strCharInterval = "5";
    receive.m_user.m_strCheckMode = "LRC Check";
    receive.m_user.m_strOutputMode = "Cycle";
    receive.m_user.m_strScanRate = "20";
    if (extended) {
        // Long-form bytes of zero: the choices of value 0.
        receive.m_user.m_strControlMode = "Frame that got the Time Interval between Characters";
        receive.m_user.m_strCharTimeout = "0";
        receive.m_user.m_strFrameLength = "0";
        receive.m_user.m_strAutoSend = "Disable";
        receive.m_user.m_strAutoSendCycle = "0";
        receive.m_user.m_strUseCrc = "Disable";
    }
    return p;
}

// Sets values in all four slots over a copy of fresh; busType 3 alone adds the long-form User
// Config values.
std::unique_ptr<Project> RoundTripProject(const Project& fresh, std::int32_t busType) {
    auto p = std::make_unique<Project>(fresh);
    p->m_State.BusType = busType;
    const bool extended = busType == 3;

    CONFIG& master = p->m_Config[0];
    MASTERPARAM& m = master.m_master;
    m.m_strBaudRate = "9600";
    m.m_strParity = "Even";
    m.m_strStopBits = "2";
    m.m_strTransMode = "ASCII";
    m.m_strRespTimeout = "500";
    m.m_strPollDelay = "30";
    m.m_strOutputMode = "Cycle";
    m.m_strStatusWord = "Enable";
    m.m_strScanRate = "20";
    master.m_nNodeCount = 2;
    master.m_node[0] = {"5", "Node-5"};
    master.m_node[1] = {"9", "Node-9"};
    // Three Modbus commands as rows of texts plus a 1-based node index; slave "5" uses node 1 and
    // slave "9" node 2, matching the nodes set above.
    struct Row {
        const char *slave, *function, *start, *count, *mapping, *bit, *scan, *swap, *fast, *timeout;
        int node;
    } rows[] = {
        {"5", "3", "10", "4", "20", "0", "Slow Scan", "Double-byte Swap", "Enable", "Hold", 1},
        {"9", "16", "0", "2", "4000", "0", "Fast Scan", "No Swap", "Disable", "Clear", 2},
        {"5", "1", "3", "12", "30", "5", "Fast Scan", "Four-byte Register Swap", "Disable", "Hold", 1},
    };
    // The count must match the three rows, since the loop below reads rows[k] for k up to 2.
    master.m_nCommandCount = 3;
    for (int k = 0; k < 3; ++k) {
        INSTRUCTION& c = master.m_command[k];
        c.m_strSlaveAddress = rows[k].slave;
        c.m_strFunctionCode = rows[k].function;
        c.m_strStartAddress = rows[k].start;
        c.m_strDataCount = rows[k].count;
        c.m_strMappingAddress = rows[k].mapping;
        c.m_strBitOffset = rows[k].bit;
        c.m_strScanType = rows[k].scan;
        c.m_strByteSwap = rows[k].swap;
        c.m_strFastOutput = rows[k].fast;
        c.m_strTimeoutAction = rows[k].timeout;
        c.m_nNodeIndex = rows[k].node;
    }

    CONFIG& user = p->m_Config[1];
    user.m_strProtocol = "User Config";
    user.m_user.m_strBaudRate = "115200";
    user.m_user.m_strTransMode = "ASCII";
    if (extended) {
        USERPARAM& u = user.m_user;
        u.m_strControlMode = "Number of bytes";
        u.m_strCharTimeout = "25";
        u.m_strFrameLength = "40";
        u.m_strAutoSend = "Enable";
        u.m_strAutoSendCycle = "500";
        u.m_strUseCrc = "Enable";
        u.m_strCommInterface = "RS232";
        u.m_strDebugInterface = "RS485";
    }
    // Same slot 1 bodies as the upload case, so RoundTripExpected can rebuild the identical
    // frames.
    AddGeneralCommands(user, 1);
    // The editor's record starts 17 3C; the download rebuilds bytes 0..3 and the sum.
    for (int i = 0; i < kGeneralCommands; ++i) user.m_command[i].m_byFrame[0] = 0x17;

    CONFIG& slave = p->m_Config[2];
    slave.m_strProtocol = "Modbus Slave";
    slave.m_slave.m_strParity = "Odd";
    slave.m_slave.m_strSlaveAddress = "17";
    slave.m_slave.m_strTransMode = "ASCII";
    slave.m_slave.m_strByteSwap = "Four-byte Register Swap";
    slave.m_slave.m_strStatusWord = "Enable";

    CONFIG& custom = p->m_Config[3];
    custom.m_strProtocol = "Custom Protocol";
    custom.m_custom.m_strBaudRate = "1200";
    custom.m_custom.m_strDataBits = "7";
    custom.m_custom.m_strByteSwap = "Double-byte Swap";
    custom.m_custom.m_strStatusWord = "Enable";
    return p;
}

// Starts from what was sent and replaces only the general commands' frames with UploadedFrame,
// which gives the frames AddGeneralCommands built before RoundTripProject set byte 0 to 0x17.
std::unique_ptr<Project> RoundTripExpected(const Project& sent) {
    auto p = std::make_unique<Project>(sent);
    for (int i = 0; i < kGeneralCommands; ++i)
        p->m_Config[1].m_command[i].m_byFrame = UploadedFrame(1, i, GeneralBody(1, i));
    return p;
}

// Each of the kSlotCount slots takes sample::SetDefaults, then gets a debug interface of RS232 and
// valid data length Enable over those defaults; the bus type is set to 2.
std::unique_ptr<Project> FreshProject() {
    auto p = std::make_unique<Project>();
    p->m_State.BusType = 2;
    for (int slot = 0; slot < kSlotCount; ++slot) {
        sample::SetDefaults(p->m_Config[slot], slot);
        p->m_Config[slot].m_user.m_strDebugInterface = "RS232";
        p->m_Config[slot].m_user.m_strValidDataLength = "Enable";
    }
    return p;
}

}  // namespace serialfix
