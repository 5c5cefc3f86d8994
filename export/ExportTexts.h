#pragma once

// String ids of the workbook export: sheet names, the headings and values it writes,
// the template names and its messages.
namespace ExportText {
inline constexpr int UserConfig = 228;
inline constexpr int Ethernet = 239;
inline constexpr int Subnet = 240;
inline constexpr int ModbusMaster = 264;
inline constexpr int ModbusSlave = 265;
inline constexpr int CustomProtocol = 266;
inline constexpr int ProtocolsMode = 267;
inline constexpr int PollMode = 285;
inline constexpr int CrcCheck = 289;
inline constexpr int LrcCheck = 290;
inline constexpr int SumCheck = 291;
inline constexpr int AssignIpMode = 422;
inline constexpr int IpAddress = 423;
inline constexpr int SubnetMask = 424;
inline constexpr int DefaultGateway = 425;
inline constexpr int MasterCommand = 458;
inline constexpr int CommandList = 459;
inline constexpr int GeneralCommand = 460;
inline constexpr int FieldBus = 461;
inline constexpr int RotarySwitchSetting = 463;  // with its trailing blank
inline constexpr int Adaptive = 464;
inline constexpr int InputBytes = 499;
inline constexpr int OutputBytes = 500;
inline constexpr int ProfinetModule = 62010;
inline constexpr int ModbusMasterTemplate = 64035;
inline constexpr int ModbusSlaveTemplate = 64036;
inline constexpr int UserConfigTemplate = 64037;
inline constexpr int AutoDemotion = 64087;
inline constexpr int AutoDemotionTimes = 64090;
inline constexpr int AutoDemotionTime = 64091;

// Our own: the messages of a failed export and the reasons a template is refused.
inline constexpr int TemplateMissing = 64700;
inline constexpr int TemplateUnreadable = 64701;
inline constexpr int TemplateMalformed = 64702;
inline constexpr int TemplateNotATemplate = 64703;
inline constexpr int TemplateUnknownLine = 64704;
inline constexpr int TemplateNumberOutOfRange = 64705;
inline constexpr int TemplateLineBeforeSheet = 64706;
inline constexpr int TemplateBadSheetName = 64707;
inline constexpr int TemplateSheetTwice = 64708;
inline constexpr int TemplateCellTwice = 64709;
inline constexpr int TemplateNotUtf8 = 64710;
inline constexpr int TemplateCellWithoutText = 64711;
inline constexpr int TemplateSheetMissing = 64712;
inline constexpr int WorkbookNotWritten = 64713;
}  // namespace ExportText
