/*
 * Builds the default and example contents of a project. ResetProject clears two state flags and
 * resets the Ethernet side and the module table. It then rewrites every slot with ResetSlot, which
 * resets each protocol block through shared helpers and fills all nodes and commands with blank
 * records. CreateDefaultProject writes example values into an already reset project; it sets only
 * some fields and ends with a silent Automap. DefaultCommand and DefaultCommandByteSwap give new
 * commands the same starting record the reset writes.
 */
#include "editor/ProjectDefaults.h"

#include "mapping/Automap.h"
#include "model/NumberText.h"
#include "model/Project.h"
#include "model/SubnetProtocol.h"
#include "model/ValueText.h"
#include "res/StringTable.h"
#include "res/ViewText.h"

// Literals are assigned as std::string: GCC 12 at -O3 warns falsely (-Wrestrict)
// on assigning short C strings in loops.
using namespace std::string_literals;

namespace {

void ResetFieldBus(FIELDBUS& bus, std::int32_t busType) {
    bus.m_strBusName = ValueText::DeviceNet;
    bus.m_strDeviceNetAddress = "0"s;
    bus.m_strIpMode = ValueText::ManuallyAssign;
    bus.m_strIpAddress = "192.168.0.10"s;
    bus.m_strSubnetMask = "255.255.255.0"s;
    bus.m_strGateway = "192.168.0.1"s;
    bus.m_strDns1 = "0.0.0.0"s;
    bus.m_strDns2 = "0.0.0.0"s;
    // Input and output byte counts follow the bus type: 64 for DeviceNet, 112 for either PROFIBUS
    // type and 0 for all others.
    std::string bytes = "0";
    if (busType == kBusTypeDeviceNet) bytes = "64"s;
    if (busType == kBusTypeProfibus || busType == kBusTypeProfibusAdaptive) bytes = "112"s;
    bus.m_strInputBytes = bytes;
    bus.m_strOutputBytes = bytes;
}

// What every protocol block starts with: the serial line and a disabled status word.
template <typename Block>
void ResetLineAndStatusWord(Block& p) {
    // The block is value-initialized first, so members that no helper sets start empty or zero.
    // ResetPolling and the per-protocol settings must therefore run after this call, or this call
    // would wipe them.
    p = Block{};
    p.m_strBaudRate = "19200"s;
    p.m_strDataBits = "8"s;
    p.m_strParity = ValueText::None;
    p.m_strStopBits = "1"s;
    p.m_strStatusWord = ValueText::Disable;
}

// The polling blocks (Modbus Master and User Config) share their timing and output settings.
template <typename Block>
void ResetPolling(Block& p) {
    p.m_strTransMode = ValueText::Rtu;
    p.m_strRespTimeout = "300"s;
    p.m_strPollDelay = "0"s;
    p.m_strOutputMode = ValueText::ChangeOfValue;
    p.m_strOutputPulse = NotFilled;
    p.m_strScanRate = "10"s;
}

void ResetMaster(MASTERPARAM& m) {
    ResetLineAndStatusWord(m);
    ResetPolling(m);
    m.m_strAutoDemotion = ValueText::Disable;
    m.m_strDemotionTimes = "3"s;
    m.m_strDemotionTime = "10000"s;
}

void ResetSlave(SLAVEPARAM& p, int slot) {
    ResetLineAndStatusWord(p);
    p.m_strTransMode = ValueText::Rtu;
    p.m_strSlaveAddress = FormatDecimal(slot);  // the gateway's own address on subnet k is k
    p.m_strByteSwap = ValueText::NoSwap;
}

void ResetCustom(CUSTOMPARAM& p) {
    ResetLineAndStatusWord(p);
    p.m_strByteSwap = ValueText::NoSwap;
}

void ResetUser(USERPARAM& u) {
    ResetLineAndStatusWord(u);
    ResetPolling(u);
    u.m_strControlMode = ValueText::FrameByCharInterval;
    u.m_strCharTimeout = "10"s;
    u.m_strFrameLength = "111"s;
    u.m_strAutoSend = ValueText::Disable;
    u.m_strAutoSendCycle = "1000"s;
    u.m_strUseCrc = ValueText::Disable;
    u.m_strCommInterface = ValueText::Rs485;
    u.m_strDebugInterface = ValueText::Rs232;
    u.m_strValidDataLength = ValueText::Enable;
    u.m_strCommMode = ValueText::PollMode;
    u.m_strCharInterval = "3"s;
    u.m_strCheckMode = ValueText::None;
}

void ResetCommand(INSTRUCTION& cmd, const std::string& byteSwap) {
    cmd = INSTRUCTION{};  // every text empty, node index 0, frame all zero
    cmd.m_strScanType = ValueText::FastScan;
    cmd.m_strFastOutput = ValueText::Disable;
    cmd.m_strIndexValue = "0"s;
    cmd.m_strRespByteSwap = ValueText::NoSwap;
    cmd.m_strTimeoutAction = ValueText::Clear;
    cmd.m_strByteSwap = byteSwap;
}

void ResetSlot(CONFIG& c, int slot, const std::string& byteSwap) {
    c.m_strProtocol = ValueText::ModbusMaster;
    c.m_nNodeCount = 0;
    c.m_nCommandCount = 0;
    ResetMaster(c.m_master);
    ResetSlave(c.m_slave, slot);
    ResetCustom(c.m_custom);
    ResetUser(c.m_user);
    // Every record of both arrays is rewritten, not only the ones in use, so counts raised later
    // find blank records.
    for (NODE& node : c.m_node) node = NODE{NotFilled, LoadString(ViewText::NewNode)};
    for (INSTRUCTION& cmd : c.m_command) ResetCommand(cmd, byteSwap);
}

// Sets only these members and node index 1; every other member keeps what the reset wrote.
void ExampleCommand(INSTRUCTION& cmd, std::string functionCode, std::string mappingAddress) {
    cmd.m_strSlaveAddress = "1"s;
    cmd.m_strFunctionCode = std::move(functionCode);
    cmd.m_strStartAddress = "0"s;
    cmd.m_strDataCount = "8"s;
    cmd.m_strMappingAddress = std::move(mappingAddress);
    cmd.m_strBitOffset = ""s;
    cmd.m_strByteCount = "16"s;
    cmd.m_strByteSwap = ValueText::NoSwap;
    cmd.m_strCheckType = ValueText::Crc;
    cmd.m_strScanType = ValueText::FastScan;
    cmd.m_nNodeIndex = 1;
}

void ExampleModules(ModuleTable& t) {
    constexpr std::int32_t kSize = 128;
    t.InSize[0] = kSize;
    // The second module starts where the first ends: 256 + 128 = 384, on both the input and the
    // output side.
    t.InStart[0] = 256;
    t.OutSize[0] = kSize;
    t.OutStart[0] = 256;
    t.InSize[1] = kSize;
    t.InStart[1] = 384;
    t.OutSize[1] = kSize;
    t.OutStart[1] = 384;
    t.RowKind[0] = ModuleNone;  // header row
    t.RowKind[1] = ModuleInputOutput;
    t.RowKind[2] = ModuleInputOutput;
    // RowCount includes the header row, so two modules give 3, while InCount and OutCount count
    // the modules only.
    t.RowCount = 3;
    t.InCount = 2;
    t.OutCount = 2;
}

}  // namespace

std::string DefaultCommandByteSwap(const ProjectState& state) {
    // This is the same test CommandChoices makes to offer data filters instead of byte swaps, so
    // the default text is always one of the listed entries.
    return std::string(state.DataFilterMode || state.BusType == kBusTypeProfibusAdaptive ? ValueText::FullWord
                                                                                         : ValueText::NoSwap);
}

void ResetProject(Project& project) {
    project.m_State.DataFilterMode = false;
    project.m_State.ExtendedSubnetParams = false;

    ResetFieldBus(project.m_FieldBus, project.m_State.BusType);
    project.m_Modules.Clear();

    // Computed after DataFilterMode was cleared, so here only kBusTypeProfibusAdaptive gives Full
    // Word.
    const std::string byteSwap = DefaultCommandByteSwap(project.m_State);
    for (int k = 0; k < kSlotCount; ++k) {
        ResetSlot(project.m_Config[k], k, byteSwap);
    }
}

MappingResult CreateDefaultProject(Project& project) {
    FIELDBUS& bus = project.m_FieldBus;
    bus.m_strBusName = ValueText::EtherNetIp;
    bus.m_strDeviceNetAddress = "0"s;
    bus.m_strInputBytes = "256"s;
    bus.m_strOutputBytes = "256"s;
    bus.m_strIpAddress = "192.168.0.10"s;
    bus.m_strSubnetMask = "255.255.255.0"s;
    bus.m_strGateway = "192.168.0.10"s;

    project.m_State.PlcAddressMode = true;
    ExampleModules(project.m_Modules);

    // Slot 3 as well on the two-subnet model, which neither shows nor sends it.
    for (int s = 1; s <= 3; ++s) {
        CONFIG& c = project.m_Config[s];
        // Slot 0 stays as the reset left it. Each of slots 1 to 3 gets one node at address 1 and
        // two commands bound to it.
        c.m_nNodeCount = 1;
        c.m_nCommandCount = 2;
        c.m_node[0].m_strAddress = "1"s;
        c.m_node[0].m_strName = LoadString(ViewText::NodePrefix) + FormatDecimal(1);
        ExampleCommand(c.m_command[0], "3"s, "0"s);
        ExampleCommand(c.m_command[1], "16"s, "4000"s);
    }
    // Called last, once the modules, nodes and commands are in place; its result goes back to the
    // caller unchanged.
    return Automap(project, /*silentAutomap=*/true);
}

INSTRUCTION DefaultCommand(const ProjectState& state) {
    INSTRUCTION command;
    // The state is read on each call, so a command made after DataFilterMode changes gets the new
    // default.
    ResetCommand(command, DefaultCommandByteSwap(state));
    return command;
}
