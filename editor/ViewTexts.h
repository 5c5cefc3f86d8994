#pragma once

#include <string>
#include <string_view>
#include <utility>

// String ids of the editor view's texts: tree labels, grid labels and the
// values the pages compare against.
namespace ViewText {
inline constexpr int ParityNone = 183;
inline constexpr int FunctionName01 = 188;  // "01 Read Coil Status" .. 193 "06 Preset Single Register"
inline constexpr int FunctionName15 = 200;
inline constexpr int FunctionName16 = 201;
inline constexpr int UserConfig = 228;
inline constexpr int ReceivingOnlyMode = 230;
inline constexpr int Subnet1 = 231;
inline constexpr int Subnet2 = 232;
inline constexpr int Subnet3 = 234;
inline constexpr int FieldBus = 238;
inline constexpr int Ethernet = 239;
inline constexpr int Subnet = 240;
inline constexpr int ParityCheck = 250;
inline constexpr int ModbusMaster = 264;
inline constexpr int ModbusSlave = 265;
inline constexpr int CustomProtocol = 266;
inline constexpr int ProtocolsMode = 267;
inline constexpr int BaudRate = 268;
inline constexpr int DataBits = 269;
inline constexpr int StopBits = 271;
inline constexpr int SlaveAddress = 272;
inline constexpr int TransmissionMode = 273;
inline constexpr int ResponseTimeout = 274;
inline constexpr int DelayBetweenPolls = 275;
inline constexpr int OutputMode = 276;
inline constexpr int OutputPulse = 277;
inline constexpr int ScanRate = 278;
inline constexpr int CommunicationMode = 279;
inline constexpr int CharInterval = 280;
inline constexpr int CheckMode = 281;
inline constexpr int PollMode = 285;
inline constexpr int FrameByCharInterval = 399;
inline constexpr int Disable = 400;
inline constexpr int Enable = 401;
inline constexpr int NumberOfBytesMode = 404;
inline constexpr int AssignIpMode = 422;
inline constexpr int IpAddress = 423;
inline constexpr int SubnetMask = 424;
inline constexpr int DefaultGateway = 425;
inline constexpr int NodeAddress = 433;        // "Node Address(0~247)"
inline constexpr int SlaveAddressRange = 434;  // "Slave Address (0~247)"
inline constexpr int FunctionCode = 435;
inline constexpr int StartingAddress = 436;
inline constexpr int NumberOfData = 437;
inline constexpr int MappingAddressHex = 438;
inline constexpr int BitOffset = 439;
inline constexpr int NumberOfBytes = 440;
inline constexpr int DataFilter = 441;
inline constexpr int ByteSwap = 442;
inline constexpr int TypeOfCheck = 443;
inline constexpr int TypeOfScan = 444;
inline constexpr int NewNode = 446;
inline constexpr int FieldBusRoot = 461;
inline constexpr int CommandPrefix = 486;  // "Command-"
inline constexpr int NodePrefix = 487;     // "Node-"
inline constexpr int InputBytes = 499;
inline constexpr int OutputBytes = 500;
inline constexpr int ProfinetConfig = 505;
inline constexpr int StatusWord = 64005;
inline constexpr int MappingDataLength = 64027;
inline constexpr int CommandNumber = 64029;
inline constexpr int FastOutput = 64030;
inline constexpr int RequestByteSwap = 64031;
inline constexpr int ResponseByteSwap = 64032;
inline constexpr int TimeoutAction = 64033;
inline constexpr int IndexValue = 64034;
inline constexpr int Subnet1Rs232 = 64085;
inline constexpr int Subnet2Rs485 = 64086;
inline constexpr int AutoDemotion = 64087;
inline constexpr int AutoDemotionTimes = 64090;
inline constexpr int AutoDemotionTime = 64091;
inline constexpr int DemotionDisable = 64094;
inline constexpr int Subnet1Rs485 = 64111;
inline constexpr int Subnet2Rs232 = 64112;
// Our own: shown when a command's page finds no owning node.
inline constexpr int CommandWithoutNode = 64500;
}  // namespace ViewText

// Stored values the editor compares against, exactly as the project holds them.
namespace ValueText {
inline constexpr std::string_view ModbusMaster = "Modbus Master";
inline constexpr std::string_view ModbusSlave = "Modbus Slave";
inline constexpr std::string_view CustomProtocol = "Custom Protocol";
inline constexpr std::string_view UserConfig = "User Config";
inline constexpr std::string_view PollMode = "Poll Mode";
inline constexpr std::string_view ReceivingOnlyMode = "Receiving Only Mode ";  // trailing blank
inline constexpr std::string_view PulseOutput = "Pulse Output";
inline constexpr std::string_view ChangeOfValue = "Change of Value";
inline constexpr std::string_view Disable = "Disable";
inline constexpr std::string_view NoSwap = "No Swap";
inline constexpr std::string_view Clear = "Clear";
inline constexpr std::string_view Rtu = "RTU";
inline constexpr std::string_view Ascii = "ASCII";
inline constexpr std::string_view Crc = "CRC";
inline constexpr std::string_view Lrc = "LRC";
inline constexpr std::string_view Rs232 = "RS232";
inline constexpr std::string_view Rs485 = "RS485";
inline constexpr std::string_view FrameByCharInterval = "Frame that got the Time Interval between Characters";
}  // namespace ValueText

// The tree label of a Modbus function code ("3" gives "03 Read Holding Register");
// empty for a code outside the eight the gateway runs.
std::string FunctionName(std::string_view functionCode);

// The labels of the two subnet roots of the two-subnet model; portLayout 2 puts the
// RS-485 line first.
std::pair<std::string, std::string> TwoSubnetRootLabels(int portLayout);
