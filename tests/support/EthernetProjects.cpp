/*
 * Builds the Ethernet transfer test projects over the program's reset new project. Fresh sets bus
 * type, model, layout and subnet-count mode, then calls ResetProject; Example, Large and Small all
 * start from Fresh and overwrite chosen fields. Large fills the fieldbus addresses, a module table
 * and one protocol configuration per subnet, picked by model, and calls RecalcByteCounts only
 * after every subnet is filled. SelectSimDevice points a device state at the simulated gateway.
 */
#include "support/EthernetProjects.h"

#include <algorithm>
#include <array>

#include "editor/ProjectDefaults.h"
#include "model/GeneralCommand.h"
#include "model/NumberText.h"
#include "model/ProjectLoader.h"

namespace ethfix {

namespace {

// Commands index this modulo 4, so successive commands cycle through the four byte-swap texts.
constexpr const char* kSwaps[] = {"No Swap", "Double-byte Swap", "Four-byte Register Swap",
                                  "Four-byte Big-endian and Little-endian Swap"};

void SetEthernet(Project& p) {
    FIELDBUS& bus = p.m_FieldBus;
    bus.m_strBusName = "EtherNet/IP";
    bus.m_strIpMode = "DHCP";
    bus.m_strIpAddress = "192.168.7.20";
    bus.m_strSubnetMask = "255.255.0.0";
    bus.m_strGateway = "192.168.7.1";
    bus.m_strDns1 = "8.8.8.8";
    bus.m_strDns2 = "8.8.4.4";
}

// 32 modules of every kind and catalogue size, in 33 grid rows.
void AddModules(Project& p) {
    constexpr ModuleKind kKinds[] = {ModuleInputOutput, ModuleInput, ModuleOutput};
    constexpr int kSizes[] = {1, 2, 4, 8, 16, 32, 64, 16};
    ModuleTable& t = p.m_Modules;
    // Kind cycles every three modules and size every eight: module 9 is kKinds[0] with size
    // kSizes[1] = 2. The totals are read only after all Add calls, so the input and output byte
    // texts cover every module.
    for (int m = 0; m < kMaxModules; ++m) t.Add(kKinds[m % 3], kSizes[m % 8]);
    p.m_FieldBus.m_strInputBytes = FormatDecimal(t.InputTotal());
    p.m_FieldBus.m_strOutputBytes = FormatDecimal(t.OutputTotal());
    p.m_State.PlcAddressMode = true;
}

void SetNodes(CONFIG& c, const std::vector<int>& slaves) {
    // Node n takes slaves[n] as its address text and "Node-" plus it as its name, so list order is
    // node order; the list must fit m_node.
    c.m_nNodeCount = static_cast<int>(slaves.size());
    for (std::size_t n = 0; n < slaves.size(); ++n)
        c.m_node[n] = {FormatDecimal(slaves[n]), "Node-" + FormatDecimal(slaves[n])};
}

int NodeIndex(const std::vector<int>& slaves, int slave) {
    // One-based position: in {7, 3, 12, 5}, slave 12 gives 3; a slave not listed gives the list
    // size plus 1.
    return static_cast<int>(std::find(slaves.begin(), slaves.end(), slave) - slaves.begin()) + 1;
}

void LargeMaster(CONFIG& c) {
    c.m_strProtocol = "Modbus Master";
    MASTERPARAM& m = c.m_master;
    m.m_strBaudRate = "9600";
    m.m_strParity = "Even";
    m.m_strStopBits = "2";
    m.m_strTransMode = "ASCII";
    m.m_strRespTimeout = "500";
    m.m_strPollDelay = "30";
    m.m_strOutputMode = "Cycle";
    m.m_strStatusWord = "Enable";
    m.m_strScanRate = "20";
    m.m_strAutoDemotion = "Enable";
    m.m_strDemotionTimes = "5";
    m.m_strDemotionTime = "20000";
    // Nodes in order of their first command, as the upload rebuilds them.
    const std::vector<int> slaves = {7, 3, 12, 5};
    SetNodes(c, slaves);
    constexpr const char* kFunctions[] = {"3", "16", "1", "5", "4", "6", "2", "15"};
    c.m_nCommandCount = kMaxCommands;
    // Worked case k = 5: function "6" (a write), slave slaves[1] = 3, start 507, count 2, mapping
    // value 0x4000 + 40 = 0x4028, bit offset 2, slow scan, kSwaps[1], fast output Disable,
    // time-out Clear. Only functions 5, 6, 15 and 16 get the 0x4000 offset.
    for (int k = 0; k < kMaxCommands; ++k) {
        INSTRUCTION& cmd = c.m_command[k];
        const std::string function = kFunctions[k % 8];
        const bool write = function == "5" || function == "6" || function == "15" || function == "16";
        const int slave = slaves[k % slaves.size()];
        cmd.m_strSlaveAddress = FormatDecimal(slave);
        cmd.m_strFunctionCode = function;
        cmd.m_strStartAddress = FormatDecimal(100 * k + 7);
        cmd.m_strDataCount = FormatDecimal(1 + k % 4);
        cmd.m_strMappingAddress = FormatHex((write ? 0x4000 : 0) + 8 * k);
        cmd.m_strBitOffset = FormatDecimal(k % 3);
        cmd.m_strScanType = k % 2 ? "Slow Scan" : "Fast Scan";
        cmd.m_strByteSwap = kSwaps[k % 4];
        cmd.m_strFastOutput = k % 3 == 1 ? "Enable" : "Disable";
        cmd.m_strTimeoutAction = k % 5 == 2 ? "Hold" : "Clear";
        cmd.m_nNodeIndex = NodeIndex(slaves, slave);
    }
}

// Bytes 4..61 of a general command's record; the bytes that carry option nibbles stay below 16.
FrameBytes GeneralRecord(int slot, int index) {
    // Starts zeroed, so bytes 2 and 3 stay 0; the fill pattern shifts with both slot and index.
    FrameBytes f{};
    f[0] = 0x17;  // as the editor stores it
    f[1] = 0x3C;
    for (int b = 4; b < 62; ++b) f[b] = static_cast<std::uint8_t>((slot * 31 + index * 7 + b) & 0xFF);
    // These option bytes are overwritten after the pattern and before the sum: for slot 2, index 0
    // puts 4 at byte 4 instead of the pattern's 62 + 4 = 66.
    for (int b : {4, 19, 28, 29, 33, 48}) f[b] = static_cast<std::uint8_t>((index + b) % 16);
    unsigned sum = 0;
    // Byte 62 is the low 8 bits of the sum of bytes 0 to 61, taken last so it covers the
    // overwritten option bytes.
    for (int b = 0; b < 62; ++b) sum += f[b];
    f[62] = static_cast<std::uint8_t>(sum);
    return f;
}

void LargeUserPoll(CONFIG& c, int slot) {
    c.m_strProtocol = "User Config";
    USERPARAM& u = c.m_user;
    u.m_strBaudRate = "115200";
    u.m_strParity = "Odd";
    u.m_strTransMode = "ASCII";
    u.m_strRespTimeout = "1000";
    u.m_strPollDelay = "100";
    u.m_strOutputMode = "Forbidden";
    u.m_strStatusWord = "Enable";
    u.m_strScanRate = "15";
    // The nodes of general commands come back sorted by address.
    const std::vector<int> slaves = {2, 4, 9};
    // Commands take slaves 9, 2, 4 in turn while the node list stays sorted, so command 0 (slave
    // 9) gets node index 3.
    constexpr int kSlaveOrder[] = {9, 2, 4};
    SetNodes(c, slaves);
    constexpr int kGeneral = 30;
    c.m_nCommandCount = kGeneral;
    for (int e = 0; e < kGeneral; ++e) {
        INSTRUCTION& cmd = c.m_command[e];
        const int slave = kSlaveOrder[e % 3];
        cmd.m_strSlaveAddress = FormatDecimal(slave);
        // The function code text is always one above the command index text: command e carries
        // kGeneralCommandOffset + 1 + e and kGeneralCommandOffset + e.
        cmd.m_strFunctionCode = FormatDecimal(kGeneralCommandOffset + 1 + e);
        cmd.m_strByteSwap = kSwaps[e % 4];
        // The response swap changes every four commands, the request swap every command: e = 5
        // gives kSwaps[1] for both.
        cmd.m_strRespByteSwap = kSwaps[(e / 4) % 4];
        cmd.m_strFastOutput = e % 2 ? "Enable" : "Disable";
        cmd.m_strTimeoutAction = e % 3 ? "Clear" : "Hold";
        cmd.m_strCommandIndex = FormatDecimal(kGeneralCommandOffset + e);
        cmd.m_nNodeIndex = NodeIndex(slaves, slave);
        cmd.m_byFrame = GeneralRecord(slot, e);
    }
}

void LargeSlave(CONFIG& c) {
    c.m_strProtocol = "Modbus Slave";
    SLAVEPARAM& s = c.m_slave;
    s.m_strBaudRate = "4800";
    s.m_strStopBits = "2";
    s.m_strSlaveAddress = "17";
    s.m_strTransMode = "ASCII";
    s.m_strByteSwap = kSwaps[3];
    s.m_strStatusWord = "Enable";
}

void LargeCustom(CONFIG& c) {
    c.m_strProtocol = "Custom Protocol";
    CUSTOMPARAM& cu = c.m_custom;
    cu.m_strBaudRate = "1200";
    cu.m_strDataBits = "7";
    cu.m_strParity = "Mark";
    cu.m_strByteSwap = kSwaps[1];
    cu.m_strStatusWord = "Enable";
}

void LargeReceiveOnly(CONFIG& c) {
    c.m_strProtocol = "User Config";
    USERPARAM& u = c.m_user;
    u.m_strCommMode = "Receiving Only Mode ";
    u.m_strBaudRate = "38400";
    u.m_strParity = "Space";
    u.m_strMapAddress = "80";
    u.m_strMapLength = "16";
    u.m_strCharInterval = "5";
    u.m_strCheckMode = "CRC Check";
    u.m_strOutputMode = "Pulse Output";
    u.m_strScanRate = "25";
}

}  // namespace

std::unique_ptr<Project> Fresh(int model, int layout) {
    auto p = std::make_unique<Project>();
    p->m_State.BusType = kBusTypeProfinet;
    p->m_State.GatewayModel = model;
    // A layout is kept only for the two-subnet model; any other model stores 0 whatever layout is
    // passed.
    p->m_State.PortLayout = model == kModelTwoSubnets ? layout : 0;
    p->m_State.SubnetCountMode = 1;
    ResetProject(*p);
    return p;
}

std::unique_ptr<Project> Example(int model, int layout) {
    auto p = Fresh(model, layout);
    CreateDefaultProject(*p);
    return p;
}

std::unique_ptr<Project> Large(int model, int layout) {
    auto p = Fresh(model, layout);
    SetEthernet(*p);
    AddModules(*p);
    // The two-subnet model fills subnets 1 and 2, the other model 1 to 3; the slot passed to
    // LargeUserPoll matches its subnet and shifts its frame pattern.
    if (model == kModelTwoSubnets) {
        LargeCustom(p->m_Config[1]);
        LargeReceiveOnly(p->m_Config[2]);
    } else {
        LargeMaster(p->m_Config[1]);
        LargeUserPoll(p->m_Config[2], 2);
        LargeSlave(p->m_Config[3]);
    }
    // Runs after every subnet is filled, so the recalculated byte counts see all commands.
    RecalcByteCounts(*p);
    return p;
}

std::unique_ptr<Project> Small() {
    auto p = Fresh();
    p->m_FieldBus.m_strBusName = "EtherNet/IP";
    p->m_FieldBus.m_strInputBytes = "256";
    p->m_FieldBus.m_strOutputBytes = "256";

    CONFIG& master = p->m_Config[1];
    SetNodes(master, {1});
    master.m_nCommandCount = 1;
    INSTRUCTION& read = master.m_command[0];
    read.m_strSlaveAddress = "1";
    read.m_strFunctionCode = "3";
    read.m_strStartAddress = "0";
    read.m_strDataCount = "8";
    read.m_strMappingAddress = "0";
    read.m_strByteCount = "16";
    read.m_nNodeIndex = 1;

    CONFIG& user = p->m_Config[2];
    user.m_strProtocol = "User Config";
    SetNodes(user, {2});
    user.m_nCommandCount = 1;
    INSTRUCTION& general = user.m_command[0];
    general.m_strSlaveAddress = "2";
    general.m_strFunctionCode = "101";
    general.m_strFastOutput = "Enable";
    general.m_strTimeoutAction = "Hold";
    general.m_strByteSwap = "Double-byte Swap";
    general.m_strRespByteSwap = "Four-byte Register Swap";
    general.m_nNodeIndex = 1;
    // Request: header 01 03, CRC check; response: header 01 03 (as the editor keeps it).
    FrameBytes& f = general.m_byFrame;
    // Cleared first, so every byte not set below is 0.
    f = FrameBytes{};
    f[0] = 0x17;
    f[1] = 0x3C;
    f[4] = 0x02;
    f[5] = 0x01;
    f[6] = 0x03;
    f[28] = 0x01;
    f[33] = 0x02;
    f[34] = 0x01;
    f[35] = 0x03;

    p->m_Config[3].m_strProtocol = "Modbus Slave";
    return p;
}

// Both the selected and the clicked index are 0, and the address reached is kSimIp rather than the
// row's IP.
void SelectSimDevice(const Project& project, DeviceState& device) {
    device.DeviceIpAddress = kSimIp;
    device.SelectedDeviceIndex = 0;
    device.ClickedDeviceIndex = 0;
    device.ClickedDeviceIp = project.m_FieldBus.m_strIpAddress;
    device.ClickedDeviceMask = project.m_FieldBus.m_strSubnetMask;
    device.ClickedDeviceGateway = project.m_FieldBus.m_strGateway;
}

}  // namespace ethfix
