#include "model/ArchiveWriter.h"
#include "model/ProjectFile.h"

namespace {

// Size of a file without any text or command, to size the buffer once.
constexpr std::size_t kFixedSize = 8 + 20 + 10 * 1 + kModuleEntries * 5 * 4 + 12 + kSlotCount * (6 + 87);

void WriteFieldBus(ArchiveWriter& ar, const FIELDBUS& f) {
    ar.Text(f.m_strBusName);
    ar.Text(f.m_strDeviceNetAddress);
    ar.Text(f.m_strInputBytes);
    ar.Text(f.m_strOutputBytes);
    ar.Text(f.m_strIpMode);
    ar.Text(f.m_strIpAddress);
    ar.Text(f.m_strSubnetMask);
    ar.Text(f.m_strGateway);
    ar.Text(f.m_strDns1);
    ar.Text(f.m_strDns2);
    for (int i = 0; i < kModuleEntries; ++i) {
        ar.Int(f.m_nInStart[i]);
        ar.Int(f.m_nOutStart[i]);
        ar.Int(f.m_nInSize[i]);
        ar.Int(f.m_nOutSize[i]);
        ar.Int(f.m_nRowKind[i]);
    }
    ar.Int(f.m_nModuleRowCount);
    ar.Int(f.m_nInCount);
    ar.Int(f.m_nOutCount);
}

void WriteCommand(ArchiveWriter& ar, const INSTRUCTION& c) {
    ar.Text(c.m_strSlaveAddress);
    ar.Text(c.m_strFunctionCode);
    ar.Text(c.m_strStartAddress);
    ar.Text(c.m_strDataCount);
    ar.Text(c.m_strMappingAddress);
    ar.Text(c.m_strBitOffset);
    ar.Text(c.m_strByteCount);
    ar.Text(c.m_strByteSwap);
    ar.Text(c.m_strCheckType);
    ar.Text(c.m_strScanType);
    ar.Int(c.m_nNodeIndex);
    ar.Text(c.m_strCommandIndex);
    ar.Text(c.m_strIndexValue);
    ar.Text(c.m_strFastOutput);
    ar.Text(c.m_strTimeoutAction);
    ar.Text(c.m_strRespByteSwap);
    ar.Text(c.m_strReserved1);
    ar.Text(c.m_strReserved2);
    ar.Text(c.m_strReserved3);
    ar.Bytes(c.m_byFrame);
}

void WriteConfig(ArchiveWriter& ar, const CONFIG& c, const ProjectFileImage& image) {
    ar.Int(kConfigFileVersion);
    ar.Int(image.GatewayModel);
    ar.Text(c.m_strProtocol);

    const MASTERPARAM& m = c.m_master;
    for (const std::string* t :
         {&m.m_strBaudRate, &m.m_strDataBits, &m.m_strParity, &m.m_strStopBits, &m.m_strTransMode,
          &m.m_strRespTimeout, &m.m_strPollDelay, &m.m_strOutputMode, &m.m_strOutputPulse, &m.m_strScanRate,
          &m.m_strStatusWord, &m.m_strAutoDemotion, &m.m_strDemotionTimes, &m.m_strDemotionTime}) {
        ar.Text(*t);
    }
    const SLAVEPARAM& s = c.m_slave;
    for (const std::string* t : {&s.m_strBaudRate, &s.m_strDataBits, &s.m_strParity, &s.m_strStopBits,
                                 &s.m_strSlaveAddress, &s.m_strTransMode, &s.m_strStatusWord,
                                 &s.m_strByteSwap, &s.m_strReserved1, &s.m_strReserved2, &s.m_strReserved3}) {
        ar.Text(*t);
    }
    // The user block comes before the custom block, without its poll-mode timing.
    const USERPARAM& u = c.m_user;
    for (const std::string* t :
         {&u.m_strBaudRate,        &u.m_strDataBits,    &u.m_strParity,        &u.m_strStopBits,
          &u.m_strControlMode,     &u.m_strCharTimeout, &u.m_strFrameLength,   &u.m_strAutoSend,
          &u.m_strAutoSendCycle,   &u.m_strUseCrc,      &u.m_strCommInterface, &u.m_strDebugInterface,
          &u.m_strValidDataLength, &u.m_strCommMode,    &u.m_strCharInterval,  &u.m_strCheckMode,
          &u.m_strStatusWord,      &u.m_strMapAddress,  &u.m_strMapLength,     &u.m_strReserved1,
          &u.m_strReserved2,       &u.m_strReserved3}) {
        ar.Text(*t);
    }
    const CUSTOMPARAM& cu = c.m_custom;
    for (const std::string* t :
         {&cu.m_strBaudRate, &cu.m_strDataBits, &cu.m_strParity, &cu.m_strStopBits, &cu.m_strStatusWord,
          &cu.m_strByteSwap, &cu.m_strReserved1, &cu.m_strReserved2, &cu.m_strReserved3}) {
        ar.Text(*t);
    }

    // Counts outside the tables cannot be written as they are; the entries in use are.
    const int nodes = c.NodesInUse();
    const int commands = c.CommandsInUse();
    ar.Int(nodes);
    ar.Int(commands);
    for (int i = 0; i < nodes; ++i) {
        ar.Text(c.m_node[i].m_strAddress);
        ar.Text(c.m_node[i].m_strName);
    }
    for (int i = 0; i < commands; ++i) WriteCommand(ar, c.m_command[i]);

    // The live flags, so that a project keeps its data-filter and subnet-frame modes.
    ar.Int(image.DataFilterMode ? 1 : 0);
    ar.Int(image.ExtendedSubnetParams ? 1 : 0);
    for (const std::string* t : {&u.m_strTransMode, &u.m_strRespTimeout, &u.m_strPollDelay,
                                 &u.m_strOutputMode, &u.m_strOutputPulse, &u.m_strScanRate}) {
        ar.Text(*t);
    }
}

}  // namespace

std::vector<std::uint8_t> WriteProjectFile(const ProjectFileImage& image) {
    ArchiveWriter ar;
    ar.Reserve(kFixedSize + 4096);
    if (image.PortLayout == 2) ar.Int(kLayoutMarker);
    ar.Int(image.BusType);
    ar.ObjectTag(kFieldBusClass);
    WriteFieldBus(ar, image.fieldBus);
    for (const CONFIG& c : image.config) {
        ar.ObjectTag(kConfigClass);
        WriteConfig(ar, c, image);
    }
    return ar.Take();
}

ProjectFileImage ImageOfLoaded(const LoadedProject& loaded) {
    ProjectFileImage image;
    image.PortLayout = loaded.PortLayout;
    image.BusType = loaded.BusType;
    image.GatewayModel = loaded.GatewayModel;
    image.DataFilterMode = loaded.DataFilterMode.value_or(false);
    image.ExtendedSubnetParams = loaded.ExtendedSubnetParams.value_or(false);
    image.fieldBus = loaded.fieldBus;
    image.config = loaded.config;
    return image;
}
