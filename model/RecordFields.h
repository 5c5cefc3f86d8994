#pragma once

#include <tuple>

#include "model/Config.h"
#include "model/FieldBus.h"
#include "model/FieldTable.h"
#include "model/ModuleTable.h"

// The one description of the project file's records: every stored member in
// archive order, with the layout version that added it. The file reader and
// writer, the load into the live project and the test tools' dump follow it.
// A new stored member is one entry here, with the version that first stores it.

// Layout versions of a CONFIG record.
namespace LayoutVersion {
inline constexpr std::uint32_t Frames = 100;    // command frames, the two flags, the poll-mode timing
inline constexpr std::uint32_t Extended = 200;  // status words, demotion, byte swaps, reserved texts
inline constexpr std::uint32_t Model = 300;     // the gateway model; the layout this program writes
}  // namespace LayoutVersion

namespace Field {

inline constexpr Bound kNodeCount{0, kMaxNodes, "node count out of range"};
inline constexpr Bound kCommandCount{0, kMaxCommands, "command count out of range"};
// Only the two models exist; any other value would leave tree and rules disagreeing.
inline constexpr Bound kGatewayModel{0, 1, "gateway model out of range"};
// Row 0 is the module grid's header row; the modules follow it.
inline constexpr Bound kModuleRowCount{1, kMaxModuleRows, "module row count out of range"};
inline constexpr Bound kModuleCount{0, kModuleEntries, "module count out of range"};
// Every block, in use or not: the base-address editor can bring any of them into use.
inline constexpr Bound kModuleStart{0, kMaxBlockStart, "module start out of range"};
inline constexpr Bound kModuleSize{0, kMaxBlockBytes, "module size out of range"};

inline constexpr auto kNode = std::tuple{
    Text("m_strAddress", &NODE::m_strAddress),
    Text("m_strName", &NODE::m_strName),
};

// The response byte swap follows the four other later texts, not the request's byte swap.
inline constexpr auto kCommand = std::tuple{
    Text("m_strSlaveAddress", &INSTRUCTION::m_strSlaveAddress),
    Text("m_strFunctionCode", &INSTRUCTION::m_strFunctionCode),
    Text("m_strStartAddress", &INSTRUCTION::m_strStartAddress),
    Text("m_strDataCount", &INSTRUCTION::m_strDataCount),
    Text("m_strMappingAddress", &INSTRUCTION::m_strMappingAddress),
    Text("m_strBitOffset", &INSTRUCTION::m_strBitOffset),
    Text("m_strByteCount", &INSTRUCTION::m_strByteCount),
    Text("m_strByteSwap", &INSTRUCTION::m_strByteSwap),
    Text("m_strCheckType", &INSTRUCTION::m_strCheckType),
    Text("m_strScanType", &INSTRUCTION::m_strScanType),
    Int("m_nNodeIndex", &INSTRUCTION::m_nNodeIndex),
    Text("m_strCommandIndex", &INSTRUCTION::m_strCommandIndex, LayoutVersion::Extended),
    Text("m_strIndexValue", &INSTRUCTION::m_strIndexValue, LayoutVersion::Extended),
    Text("m_strFastOutput", &INSTRUCTION::m_strFastOutput, LayoutVersion::Extended),
    Text("m_strTimeoutAction", &INSTRUCTION::m_strTimeoutAction, LayoutVersion::Extended),
    Text("m_strRespByteSwap", &INSTRUCTION::m_strRespByteSwap, LayoutVersion::Extended),
    Text("m_strReserved1", &INSTRUCTION::m_strReserved1, LayoutVersion::Extended),
    Text("m_strReserved2", &INSTRUCTION::m_strReserved2, LayoutVersion::Extended),
    Text("m_strReserved3", &INSTRUCTION::m_strReserved3, LayoutVersion::Extended),
    Bytes("m_byFrame", &INSTRUCTION::m_byFrame, LayoutVersion::Frames),
};

inline constexpr auto kMaster = std::tuple{
    Text("m_strBaudRate", &MASTERPARAM::m_strBaudRate),
    Text("m_strDataBits", &MASTERPARAM::m_strDataBits),
    Text("m_strParity", &MASTERPARAM::m_strParity),
    Text("m_strStopBits", &MASTERPARAM::m_strStopBits),
    Text("m_strTransMode", &MASTERPARAM::m_strTransMode),
    Text("m_strRespTimeout", &MASTERPARAM::m_strRespTimeout),
    Text("m_strPollDelay", &MASTERPARAM::m_strPollDelay),
    Text("m_strOutputMode", &MASTERPARAM::m_strOutputMode),
    Text("m_strOutputPulse", &MASTERPARAM::m_strOutputPulse),
    Text("m_strScanRate", &MASTERPARAM::m_strScanRate),
    Text("m_strStatusWord", &MASTERPARAM::m_strStatusWord, LayoutVersion::Extended),
    Text("m_strAutoDemotion", &MASTERPARAM::m_strAutoDemotion, LayoutVersion::Extended),
    Text("m_strDemotionTimes", &MASTERPARAM::m_strDemotionTimes, LayoutVersion::Extended),
    Text("m_strDemotionTime", &MASTERPARAM::m_strDemotionTime, LayoutVersion::Extended),
};

inline constexpr auto kSlave = std::tuple{
    Text("m_strBaudRate", &SLAVEPARAM::m_strBaudRate),
    Text("m_strDataBits", &SLAVEPARAM::m_strDataBits),
    Text("m_strParity", &SLAVEPARAM::m_strParity),
    Text("m_strStopBits", &SLAVEPARAM::m_strStopBits),
    Text("m_strSlaveAddress", &SLAVEPARAM::m_strSlaveAddress),
    Text("m_strTransMode", &SLAVEPARAM::m_strTransMode),
    Text("m_strStatusWord", &SLAVEPARAM::m_strStatusWord, LayoutVersion::Extended),
    Text("m_strByteSwap", &SLAVEPARAM::m_strByteSwap, LayoutVersion::Extended),
    Text("m_strReserved1", &SLAVEPARAM::m_strReserved1, LayoutVersion::Extended),
    Text("m_strReserved2", &SLAVEPARAM::m_strReserved2, LayoutVersion::Extended),
    Text("m_strReserved3", &SLAVEPARAM::m_strReserved3, LayoutVersion::Extended),
};

// The User Config block without its poll-mode timing, which the record stores last.
inline constexpr auto kUser = std::tuple{
    Text("m_strBaudRate", &USERPARAM::m_strBaudRate),
    Text("m_strDataBits", &USERPARAM::m_strDataBits),
    Text("m_strParity", &USERPARAM::m_strParity),
    Text("m_strStopBits", &USERPARAM::m_strStopBits),
    Text("m_strControlMode", &USERPARAM::m_strControlMode),
    Text("m_strCharTimeout", &USERPARAM::m_strCharTimeout),
    Text("m_strFrameLength", &USERPARAM::m_strFrameLength),
    Text("m_strAutoSend", &USERPARAM::m_strAutoSend),
    Text("m_strAutoSendCycle", &USERPARAM::m_strAutoSendCycle),
    Text("m_strUseCrc", &USERPARAM::m_strUseCrc),
    Text("m_strCommInterface", &USERPARAM::m_strCommInterface),
    Text("m_strDebugInterface", &USERPARAM::m_strDebugInterface),
    Text("m_strValidDataLength", &USERPARAM::m_strValidDataLength),
    Text("m_strCommMode", &USERPARAM::m_strCommMode),
    Text("m_strCharInterval", &USERPARAM::m_strCharInterval),
    Text("m_strCheckMode", &USERPARAM::m_strCheckMode),
    Text("m_strStatusWord", &USERPARAM::m_strStatusWord, LayoutVersion::Extended),
    Text("m_strMapAddress", &USERPARAM::m_strMapAddress, LayoutVersion::Extended),
    Text("m_strMapLength", &USERPARAM::m_strMapLength, LayoutVersion::Extended),
    Text("m_strReserved1", &USERPARAM::m_strReserved1, LayoutVersion::Extended),
    Text("m_strReserved2", &USERPARAM::m_strReserved2, LayoutVersion::Extended),
    Text("m_strReserved3", &USERPARAM::m_strReserved3, LayoutVersion::Extended),
};

inline constexpr auto kUserPollTiming = std::tuple{
    Text("m_strTransMode", &USERPARAM::m_strTransMode, LayoutVersion::Frames),
    Text("m_strRespTimeout", &USERPARAM::m_strRespTimeout, LayoutVersion::Frames),
    Text("m_strPollDelay", &USERPARAM::m_strPollDelay, LayoutVersion::Frames),
    Text("m_strOutputMode", &USERPARAM::m_strOutputMode, LayoutVersion::Frames),
    Text("m_strOutputPulse", &USERPARAM::m_strOutputPulse, LayoutVersion::Frames),
    Text("m_strScanRate", &USERPARAM::m_strScanRate, LayoutVersion::Frames),
};

inline constexpr auto kCustom = std::tuple{
    Text("m_strBaudRate", &CUSTOMPARAM::m_strBaudRate),
    Text("m_strDataBits", &CUSTOMPARAM::m_strDataBits),
    Text("m_strParity", &CUSTOMPARAM::m_strParity),
    Text("m_strStopBits", &CUSTOMPARAM::m_strStopBits),
    Text("m_strStatusWord", &CUSTOMPARAM::m_strStatusWord, LayoutVersion::Extended),
    Text("m_strByteSwap", &CUSTOMPARAM::m_strByteSwap, LayoutVersion::Extended),
    Text("m_strReserved1", &CUSTOMPARAM::m_strReserved1, LayoutVersion::Extended),
    Text("m_strReserved2", &CUSTOMPARAM::m_strReserved2, LayoutVersion::Extended),
    Text("m_strReserved3", &CUSTOMPARAM::m_strReserved3, LayoutVersion::Extended),
};

// The User Config block comes before the custom block; the counts come before
// the nodes and commands they size.
inline constexpr auto kConfig = std::tuple{
    Version("version", &CONFIG::m_nFileVersion, LayoutVersion::Model),
    State("GatewayModel", StateValue::GatewayModel, LayoutVersion::Model, &kGatewayModel),
    Text("m_strProtocol", &CONFIG::m_strProtocol),
    Record("m_master", &CONFIG::m_master, kMaster),
    Record("m_slave", &CONFIG::m_slave, kSlave),
    Record("m_user", &CONFIG::m_user, kUser),
    Record("m_custom", &CONFIG::m_custom, kCustom),
    Count("m_nNodeCount", &CONFIG::m_nNodeCount, kNodeCount),
    Count("m_nCommandCount", &CONFIG::m_nCommandCount, kCommandCount),
    Array("m_node", &CONFIG::m_node, &CONFIG::m_nNodeCount, kNode),
    Array("m_command", &CONFIG::m_command, &CONFIG::m_nCommandCount, kCommand),
    State("DataFilterMode", StateValue::DataFilterMode, LayoutVersion::Frames),
    State("ExtendedSubnetParams", StateValue::ExtendedSubnetParams, LayoutVersion::Frames),
    Record("m_user", &CONFIG::m_user, kUserPollTiming),
};

// The texts of the Ethernet side: the live record holds these only.
inline constexpr auto kFieldBusTexts = std::tuple{
    Text("m_strBusName", &FIELDBUS::m_strBusName),
    Text("m_strDeviceNetAddress", &FIELDBUS::m_strDeviceNetAddress),
    Text("m_strInputBytes", &FIELDBUS::m_strInputBytes),
    Text("m_strOutputBytes", &FIELDBUS::m_strOutputBytes),
    Text("m_strIpMode", &FIELDBUS::m_strIpMode),
    Text("m_strIpAddress", &FIELDBUS::m_strIpAddress),
    Text("m_strSubnetMask", &FIELDBUS::m_strSubnetMask),
    Text("m_strGateway", &FIELDBUS::m_strGateway),
    Text("m_strDns1", &FIELDBUS::m_strDns1),
    Text("m_strDns2", &FIELDBUS::m_strDns2),
};

// Within a module entry, start comes before size and input before output; the
// three counts come in yet another order than the members.
inline constexpr auto kFieldBus = std::tuple_cat(
    kFieldBusTexts, std::tuple{
                        Columns("module", Column("m_nInStart", &FIELDBUS::m_nInStart, &kModuleStart),
                                Column("m_nOutStart", &FIELDBUS::m_nOutStart, &kModuleStart),
                                Column("m_nInSize", &FIELDBUS::m_nInSize, &kModuleSize),
                                Column("m_nOutSize", &FIELDBUS::m_nOutSize, &kModuleSize),
                                Column("m_nRowKind", &FIELDBUS::m_nRowKind)),
                        Int("m_nModuleRowCount", &FIELDBUS::m_nModuleRowCount, &kModuleRowCount),
                        Int("m_nInCount", &FIELDBUS::m_nInCount, &kModuleCount),
                        Int("m_nOutCount", &FIELDBUS::m_nOutCount, &kModuleCount),
                    });

}  // namespace Field
