#include "model/ProjectLoader.h"

#include <cstdint>
#include <limits>

#include "model/NumberText.h"
#include "model/ValueText.h"

namespace {

// Named texts: assigning std::string objects (not literals) also keeps GCC 12's
// -O3 -Wrestrict false positive away.
const std::string kDefaultDemotionTimes = "3";
const std::string kDefaultDemotionTime = "10000";
const std::string kReceiveOnlyLength = "128";
const std::string kOneByte = "1";
const std::string kTwoBytes = "2";

// Version 0xFFFFFFFF is read by the file reader as the full layout, so it is
// compared unsigned here as well; a signed test would treat it as an old file.
bool HasVersion200Members(std::int32_t version) {
    return static_cast<std::uint32_t>(version) >= 200;
}

void CopyAlways(CONFIG& to, const CONFIG& from) {
    to.m_strProtocol = from.m_strProtocol;

    MASTERPARAM& m = to.m_master;
    const MASTERPARAM& fm = from.m_master;
    m.m_strBaudRate = fm.m_strBaudRate;
    m.m_strDataBits = fm.m_strDataBits;
    m.m_strParity = fm.m_strParity;
    m.m_strStopBits = fm.m_strStopBits;
    m.m_strTransMode = fm.m_strTransMode;
    m.m_strRespTimeout = fm.m_strRespTimeout;
    m.m_strPollDelay = fm.m_strPollDelay;
    m.m_strOutputMode = fm.m_strOutputMode;
    m.m_strOutputPulse = fm.m_strOutputPulse;
    m.m_strScanRate = fm.m_strScanRate;

    SLAVEPARAM& s = to.m_slave;
    const SLAVEPARAM& fs = from.m_slave;
    s.m_strBaudRate = fs.m_strBaudRate;
    s.m_strDataBits = fs.m_strDataBits;
    s.m_strParity = fs.m_strParity;
    s.m_strStopBits = fs.m_strStopBits;
    s.m_strSlaveAddress = fs.m_strSlaveAddress;
    s.m_strTransMode = fs.m_strTransMode;

    USERPARAM& u = to.m_user;
    const USERPARAM& fu = from.m_user;
    u.m_strBaudRate = fu.m_strBaudRate;
    u.m_strDataBits = fu.m_strDataBits;
    u.m_strParity = fu.m_strParity;
    u.m_strStopBits = fu.m_strStopBits;
    u.m_strTransMode = fu.m_strTransMode;
    u.m_strRespTimeout = fu.m_strRespTimeout;
    u.m_strPollDelay = fu.m_strPollDelay;
    u.m_strOutputMode = fu.m_strOutputMode;
    u.m_strOutputPulse = fu.m_strOutputPulse;
    u.m_strScanRate = fu.m_strScanRate;
    u.m_strControlMode = fu.m_strControlMode;
    u.m_strCharTimeout = fu.m_strCharTimeout;
    u.m_strFrameLength = fu.m_strFrameLength;
    u.m_strAutoSend = fu.m_strAutoSend;
    u.m_strAutoSendCycle = fu.m_strAutoSendCycle;
    u.m_strUseCrc = fu.m_strUseCrc;
    u.m_strCommInterface = fu.m_strCommInterface;
    u.m_strDebugInterface = fu.m_strDebugInterface;
    u.m_strValidDataLength = fu.m_strValidDataLength;
    u.m_strCommMode = fu.m_strCommMode;
    u.m_strCharInterval = fu.m_strCharInterval;
    u.m_strCheckMode = fu.m_strCheckMode;

    CUSTOMPARAM& c = to.m_custom;
    const CUSTOMPARAM& fc = from.m_custom;
    c.m_strBaudRate = fc.m_strBaudRate;
    c.m_strDataBits = fc.m_strDataBits;
    c.m_strParity = fc.m_strParity;
    c.m_strStopBits = fc.m_strStopBits;
}

void CopyVersion200(CONFIG& to, const CONFIG& from) {
    to.m_master.m_strStatusWord = from.m_master.m_strStatusWord;
    if (from.m_master.m_strAutoDemotion.empty()) {
        to.m_master.m_strAutoDemotion = ValueText::Disable;
        to.m_master.m_strDemotionTimes = kDefaultDemotionTimes;
        to.m_master.m_strDemotionTime = kDefaultDemotionTime;
    } else {
        to.m_master.m_strAutoDemotion = from.m_master.m_strAutoDemotion;
        to.m_master.m_strDemotionTimes = from.m_master.m_strDemotionTimes;
        to.m_master.m_strDemotionTime = from.m_master.m_strDemotionTime;
    }

    to.m_slave.m_strStatusWord = from.m_slave.m_strStatusWord;
    to.m_slave.m_strByteSwap = from.m_slave.m_strByteSwap;
    to.m_slave.m_strReserved1 = from.m_slave.m_strReserved1;
    to.m_slave.m_strReserved2 = from.m_slave.m_strReserved2;
    to.m_slave.m_strReserved3 = from.m_slave.m_strReserved3;

    to.m_user.m_strStatusWord = from.m_user.m_strStatusWord;
    to.m_user.m_strMapAddress = from.m_user.m_strMapAddress;
    to.m_user.m_strMapLength = from.m_user.m_strMapLength;
    to.m_user.m_strReserved1 = from.m_user.m_strReserved1;
    to.m_user.m_strReserved2 = from.m_user.m_strReserved2;
    to.m_user.m_strReserved3 = from.m_user.m_strReserved3;

    to.m_custom.m_strStatusWord = from.m_custom.m_strStatusWord;
    to.m_custom.m_strByteSwap = from.m_custom.m_strByteSwap;
    to.m_custom.m_strReserved1 = from.m_custom.m_strReserved1;
    to.m_custom.m_strReserved2 = from.m_custom.m_strReserved2;
    to.m_custom.m_strReserved3 = from.m_custom.m_strReserved3;
}

void CopyCommand(INSTRUCTION& to, const INSTRUCTION& from, bool version200) {
    to.m_strSlaveAddress = from.m_strSlaveAddress;
    to.m_strFunctionCode = from.m_strFunctionCode;
    to.m_strStartAddress = from.m_strStartAddress;
    to.m_strDataCount = from.m_strDataCount;
    to.m_strMappingAddress = from.m_strMappingAddress;
    to.m_strBitOffset = from.m_strBitOffset;
    to.m_strByteCount = from.m_strByteCount;
    to.m_strByteSwap = version200 ? from.m_strByteSwap : ValueText::NoSwap;
    to.m_strCheckType = from.m_strCheckType;
    to.m_strScanType = from.m_strScanType;
    to.m_nNodeIndex = from.m_nNodeIndex;
    to.m_byFrame = from.m_byFrame;
    if (!version200) return;
    to.m_strCommandIndex = from.m_strCommandIndex;
    to.m_strIndexValue = from.m_strIndexValue;
    to.m_strFastOutput = from.m_strFastOutput;
    to.m_strTimeoutAction = from.m_strTimeoutAction;
    to.m_strRespByteSwap = from.m_strRespByteSwap;
    to.m_strReserved1 = from.m_strReserved1;
    to.m_strReserved2 = from.m_strReserved2;
    to.m_strReserved3 = from.m_strReserved3;
}

void CopyFieldBusTexts(FIELDBUS& to, const FIELDBUS& from) {
    to.m_strBusName = from.m_strBusName;
    to.m_strDeviceNetAddress = from.m_strDeviceNetAddress;
    to.m_strInputBytes = from.m_strInputBytes;
    to.m_strOutputBytes = from.m_strOutputBytes;
    to.m_strIpMode = from.m_strIpMode;
    to.m_strIpAddress = from.m_strIpAddress;
    to.m_strSubnetMask = from.m_strSubnetMask;
    to.m_strGateway = from.m_strGateway;
    to.m_strDns1 = from.m_strDns1;
    to.m_strDns2 = from.m_strDns2;
}

std::int64_t SaturatingDouble(std::int64_t n) {
    constexpr auto kMax = std::numeric_limits<std::int64_t>::max();
    constexpr auto kMin = std::numeric_limits<std::int64_t>::min();
    if (n > kMax / 2) return kMax;
    if (n < kMin / 2) return kMin;
    return 2 * n;
}

// (n + 7) / 8 truncating toward zero, without overflow near the 64-bit limit.
std::int64_t BitsToBytes(std::int64_t n) {
    if (n < 0) return (n + 7) / 8;
    return n / 8 + (n % 8 + 7) / 8;
}

}  // namespace

void ApplyLoadedState(ProjectState& state, const LoadedProject& loaded) {
    state.PortLayout = loaded.PortLayout;
    state.BusType = loaded.BusType;
    state.GatewayModel = loaded.GatewayModel;
    state.LoadedConfigVersion = loaded.LoadedConfigVersion;
    if (loaded.DataFilterMode) state.DataFilterMode = *loaded.DataFilterMode;
    if (loaded.ExtendedSubnetParams) state.ExtendedSubnetParams = *loaded.ExtendedSubnetParams;
}

void LoadProjectObjects(Project& project, const LoadedProject& loaded) {
    const FIELDBUS& bus = loaded.fieldBus;
    CopyFieldBusTexts(project.m_FieldBus, bus);
    project.m_State.PlcAddressMode = bus.m_nModuleRowCount > 1;

    ModuleTable& modules = project.m_Modules;
    modules.InSize = bus.m_nInSize;
    modules.InStart = bus.m_nInStart;
    modules.OutSize = bus.m_nOutSize;
    modules.OutStart = bus.m_nOutStart;
    modules.RowKind = bus.m_nRowKind;
    modules.InCount = bus.m_nInCount;
    modules.OutCount = bus.m_nOutCount;
    modules.RowCount = bus.m_nModuleRowCount;

    const bool version200 = HasVersion200Members(loaded.LoadedConfigVersion);
    // On the PROFINET gateway slot 0 of the file is not part of the project and the live
    // slot 0 stays as it is. The other gateway families keep their one serial line in
    // slot 0, so it is loaded there; skipping it would lose that subnet on the next save.
    const int firstSlot = loaded.BusType == kBusTypeProfinet ? 1 : 0;
    for (int k = firstSlot; k < kSlotCount; ++k) {
        CONFIG& to = project.m_Config[k];
        const CONFIG& from = loaded.config[k];
        CopyAlways(to, from);
        if (version200) CopyVersion200(to, from);

        to.m_nNodeCount = from.m_nNodeCount;
        to.m_nCommandCount = from.m_nCommandCount;
        for (int i = 0; i < from.NodesInUse(); ++i) {
            to.m_node[i].m_strAddress = from.m_node[i].m_strAddress;
            to.m_node[i].m_strName = from.m_node[i].m_strName;
        }
        for (int i = 0; i < from.CommandsInUse(); ++i)
            CopyCommand(to.m_command[i], from.m_command[i], version200);
    }

    if (!version200) UpgradeReceiveOnlyMapping(project);
    RecalcByteCounts(project);
}

void UpgradeReceiveOnlyMapping(Project& project) {
    std::int64_t address = 0;
    for (CONFIG& config : project.m_Config) {
        if (config.m_strProtocol != ValueText::UserConfig ||
            config.m_user.m_strCommMode != ValueText::ReceivingOnlyMode)
            continue;
        config.m_user.m_strMapAddress = FormatHex(address);
        config.m_user.m_strMapLength = kReceiveOnlyLength;
        address += 128;
    }
}

void RecalcByteCounts(Project& project) {
    for (CONFIG& config : project.m_Config) {
        for (int i = 0; i < config.CommandsInUse(); ++i) {
            INSTRUCTION& command = config.m_command[i];
            const std::string& code = command.m_strFunctionCode;
            const std::int64_t n = ParseDecimal(command.m_strDataCount);
            if (code == "1" || code == "2" || code == "15") {
                command.m_strByteCount = FormatDecimal(BitsToBytes(n));
            } else if (code == "3" || code == "4" || code == "16") {
                command.m_strByteCount = FormatDecimal(SaturatingDouble(n));
                command.m_strBitOffset.clear();
            } else if (code == "5") {
                command.m_strByteCount = kOneByte;
            } else if (code == "6") {
                command.m_strByteCount = kTwoBytes;
                command.m_strBitOffset.clear();
            }
        }
    }
}

void LoadProject(Project& live, const LoadedProject& loaded, const ProjectReset& resetFirst) {
    Project staged = live;
    ApplyLoadedState(staged.m_State, loaded);
    if (resetFirst) {
        // The defaults depend on the file's bus type and flags; the state is applied
        // again in case the reset touched it.
        resetFirst(staged);
        ApplyLoadedState(staged.m_State, loaded);
    }
    LoadProjectObjects(staged, loaded);
    staged.m_State.ProjectLoaded = true;
    staged.m_State.ConfigModified = false;
    live = std::move(staged);
}

ProjectFileImage BuildSaveObjects(const Project& project) {
    ProjectFileImage image;
    image.PortLayout = project.m_State.PortLayout;
    image.BusType = project.m_State.BusType;
    image.GatewayModel = project.m_State.GatewayModel;
    image.DataFilterMode = project.m_State.DataFilterMode;
    image.ExtendedSubnetParams = project.m_State.ExtendedSubnetParams;

    // The module members come from the live module table, not from the copies
    // inside the live FIELDBUS, which nothing keeps up to date.
    CopyFieldBusTexts(image.fieldBus, project.m_FieldBus);
    const ModuleTable& modules = project.m_Modules;
    image.fieldBus.m_nInSize = modules.InSize;
    image.fieldBus.m_nInStart = modules.InStart;
    image.fieldBus.m_nOutSize = modules.OutSize;
    image.fieldBus.m_nOutStart = modules.OutStart;
    image.fieldBus.m_nRowKind = modules.RowKind;
    image.fieldBus.m_nInCount = modules.InCount;
    image.fieldBus.m_nOutCount = modules.OutCount;
    image.fieldBus.m_nModuleRowCount = modules.RowCount;

    for (int k = 0; k < kSlotCount; ++k) {
        const CONFIG& c = project.m_Config[k];
        image.config[k] = CONFIG(c.m_strProtocol, c.m_master, c.m_slave, c.m_custom, c.m_user, c.m_nNodeCount,
                                 c.m_nCommandCount, c.m_node, c.m_command);
    }
    return image;
}
