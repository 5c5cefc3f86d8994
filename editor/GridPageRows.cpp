#include <algorithm>
#include <array>
#include <limits>
#include <vector>

#include "editor/GridPages.h"
#include "editor/SubnetRules.h"
#include "editor/ViewTexts.h"
#include "model/GeneralCommand.h"
#include "model/NumberText.h"
#include "model/UserFrameRecord.h"
#include "model/ValueText.h"

// The row tables of the grid pages: label, value source, display rule and grey rule
// of every row.

namespace {

using namespace ViewText;

// Value sources.
template <std::string FIELDBUS::*field>
std::string FieldBus(const PageContext& c) {
    return c.project.m_FieldBus.*field;
}

// The Ethernet page shows a default for an empty text; the model keeps the empty text.
template <std::string FIELDBUS::*field, const char* fallback>
std::string FieldBusOr(const PageContext& c) {
    const std::string& text = c.project.m_FieldBus.*field;
    return text.empty() ? std::string(fallback) : text;
}

template <std::string MASTERPARAM::*field>
std::string Master(const PageContext& c) {
    return c.Subnet().m_master.*field;
}

template <std::string SLAVEPARAM::*field>
std::string Slave(const PageContext& c) {
    return c.Subnet().m_slave.*field;
}

template <std::string CUSTOMPARAM::*field>
std::string Custom(const PageContext& c) {
    return c.Subnet().m_custom.*field;
}

template <std::string USERPARAM::*field>
std::string User(const PageContext& c) {
    return c.Subnet().m_user.*field;
}

template <std::string INSTRUCTION::*field>
std::string Command(const PageContext& c) {
    return c.Command().*field;
}

std::string Protocol(const PageContext& c) {
    return c.Subnet().m_strProtocol;
}
std::string Profinet(const PageContext&) {
    return "PROFINET";
}
std::string NodeAddress(const PageContext& c) {
    return c.Node().m_strAddress;
}

std::string CommandNumber(const PageContext& c) {
    return FormatDecimal(GeneralCommandNumber(c.Command().m_strFunctionCode));
}

// The interface the subnet does not use; shown, never stored.
std::string OtherInterface(const PageContext& c) {
    return std::string(c.Subnet().m_user.m_strCommInterface == ValueText::Rs232 ? ValueText::Rs485
                                                                                : ValueText::Rs232);
}

bool IsBusType3(const PageContext& c) {
    return c.State().BusType == kBusTypeProfibusAdaptive;
}

std::string ExtendedInterface(const PageContext& c) {
    return c.State().ExtendedSubnetParams ? User<&USERPARAM::m_strCommInterface>(c) : std::string();
}
std::string ExtendedOtherInterface(const PageContext& c) {
    return c.State().ExtendedSubnetParams ? OtherInterface(c) : std::string();
}
std::string Bus3Interface(const PageContext& c) {
    return IsBusType3(c) ? User<&USERPARAM::m_strCommInterface>(c) : std::string();
}
std::string Bus3OtherInterface(const PageContext& c) {
    return IsBusType3(c) ? OtherInterface(c) : std::string();
}

// Label choices.
int NodeLabel(const PageContext& c) {
    return c.Subnet().m_strProtocol == ValueText::UserConfig ? ViewText::NodeAddress : SlaveAddressRange;
}
int ByteSwapLabel(const PageContext& c) {
    return c.State().DataFilterMode || IsBusType3(c) ? DataFilter : ByteSwap;
}

// Grey rules.
bool Always(const PageContext&) {
    return true;
}
bool MasterPulseLocked(const PageContext& c) {
    return c.Subnet().m_master.m_strOutputMode != ValueText::PulseOutput;
}
bool UserPulseLocked(const PageContext& c) {
    return c.Subnet().m_user.m_strOutputMode != ValueText::PulseOutput;
}
// Auto Demotion is fixed on the first subnet of the three-subnet model and on the
// RS-232 subnet of the two-subnet model.
bool DemotionLocked(const PageContext& c) {
    const ProjectState& s = c.State();
    if (IsTwoSubnetModel(s)) return c.item.slot == Rs232Slot(s);
    return s.BusType == kBusTypeProfinet && c.item.slot == 1;
}
bool DemotionOff(const PageContext& c) {
    return c.Subnet().m_master.m_strAutoDemotion == ValueText::Disable;
}
bool FamilyDemotionLocked(const PageContext& c) {
    return IsBusType3(c) || DemotionLocked(c);
}
bool SlaveRow13Grey(const PageContext& c) {
    return IsBusType3(c) || c.State().ExtendedSubnetParams;
}
bool FrameLengthLocked(const PageContext& c) {
    return c.Subnet().m_user.m_strControlMode == ValueText::FrameByCharInterval;
}
bool AutoSendOff(const PageContext& c) {
    return c.Subnet().m_user.m_strAutoSend == ValueText::Disable;
}

bool UserFastOutputLocked(const PageContext& c) {
    return c.Subnet().m_user.m_strOutputMode != ValueText::ChangeOfValue;
}
bool HasDataUnit(const PageContext& c, int side) {
    const std::uint8_t unit = c.Command().m_byFrame[side + UserFrame::DataUnit];
    return unit == UserFrame::Bytes || unit == UserFrame::Bits;
}
bool RequestWithoutData(const PageContext& c) {
    return !HasDataUnit(c, UserFrame::Request);
}
bool ResponseWithoutData(const PageContext& c) {
    return !HasDataUnit(c, UserFrame::Response);
}

bool CodeIs(const PageContext& c, std::initializer_list<std::string_view> codes) {
    const std::string& code = c.Command().m_strFunctionCode;
    return std::find(codes.begin(), codes.end(), code) != codes.end();
}
bool IsReadCode(const PageContext& c) {
    return CodeIs(c, {"1", "2", "3", "4"});
}
bool DataCountLocked(const PageContext& c) {
    return CodeIs(c, {"5", "6"});
}
bool BitOffsetLocked(const PageContext& c) {
    return CodeIs(c, {"3", "4", "6", "16"});
}
bool FastOutputLocked(const PageContext& c) {
    return IsReadCode(c) || c.Subnet().m_master.m_strOutputMode != ValueText::ChangeOfValue;
}
bool TimeoutActionLocked(const PageContext& c) {
    return !IsReadCode(c);
}

constexpr char kDefaultIp[] = "192.168.0.10";
constexpr char kDefaultMask[] = "255.255.255.0";
constexpr char kDefaultGateway[] = "192.168.0.1";
constexpr char kDefaultDns[] = "0.0.0.0";
constexpr char kDefaultBytes[] = "512";

// Labels of subnet rows 0 to 14 on the PROFINET gateway, the same for every protocol.
constexpr std::array<int, 15> kSubnetLabels = {
    ProtocolsMode, BaudRate,         DataBits,          ParityCheck,       StopBits,
    SlaveAddress,  TransmissionMode, ResponseTimeout,   DelayBetweenPolls, OutputMode,
    OutputPulse,   ScanRate,         CommunicationMode, CharInterval,      CheckMode,
};

// Adds the label block to a PROFINET subnet page, keeping the rows in order.
std::vector<RowSpec> WithSubnetLabels(std::vector<RowSpec> rows) {
    for (int row = 0; row < static_cast<int>(kSubnetLabels.size()); ++row) {
        auto it = std::find_if(rows.begin(), rows.end(), [row](const RowSpec& r) { return r.row == row; });
        if (it == rows.end()) it = rows.insert(rows.end(), RowSpec{.row = row});
        it->labelId = kSubnetLabels[row];
    }
    std::sort(rows.begin(), rows.end(), [](const RowSpec& a, const RowSpec& b) { return a.row < b.row; });
    return rows;
}

constexpr Shown Blank = Shown::BlankIfNotFilled;

const std::vector<RowSpec> kEthernet = {
    {.row = 0, .labelId = ProtocolsMode, .value = Profinet},
    {.row = 1, .labelId = AssignIpMode, .value = FieldBus<&FIELDBUS::m_strIpMode>, .grey = Always},
    {.row = 2,
     .labelId = IpAddress,
     .value = FieldBusOr<&FIELDBUS::m_strIpAddress, kDefaultIp>,
     .grey = Always},
    {.row = 3,
     .labelId = SubnetMask,
     .value = FieldBusOr<&FIELDBUS::m_strSubnetMask, kDefaultMask>,
     .grey = Always},
    {.row = 4,
     .labelId = DefaultGateway,
     .value = FieldBusOr<&FIELDBUS::m_strGateway, kDefaultGateway>,
     .grey = Always},
    {.row = 5, .labelText = "DNS1", .value = FieldBusOr<&FIELDBUS::m_strDns1, kDefaultDns>, .grey = Always},
    {.row = 6, .labelText = "DNS2", .value = FieldBusOr<&FIELDBUS::m_strDns2, kDefaultDns>, .grey = Always},
    {.row = 7, .labelId = InputBytes, .value = FieldBusOr<&FIELDBUS::m_strInputBytes, kDefaultBytes>},
    {.row = 8, .labelId = OutputBytes, .value = FieldBusOr<&FIELDBUS::m_strOutputBytes, kDefaultBytes>},
    {.row = 9, .labelId = ProfinetConfig},
};

// Modbus Master rows shared by the PROFINET gateway and the other families.
std::vector<RowSpec> MasterRows(bool family) {
    return {
        {.row = 0, .value = Protocol},
        {.row = 1, .value = Master<&MASTERPARAM::m_strBaudRate>},
        {.row = 2, .value = Master<&MASTERPARAM::m_strDataBits>},
        {.row = 3, .value = Master<&MASTERPARAM::m_strParity>},
        {.row = 4, .value = Master<&MASTERPARAM::m_strStopBits>},
        {.row = 5, .grey = Always},
        {.row = 6, .value = Master<&MASTERPARAM::m_strTransMode>},
        {.row = 7, .value = Master<&MASTERPARAM::m_strRespTimeout>, .shown = Blank},
        {.row = 8, .value = Master<&MASTERPARAM::m_strPollDelay>, .shown = Blank},
        {.row = 9, .value = Master<&MASTERPARAM::m_strOutputMode>},
        {.row = 10,
         .value = Master<&MASTERPARAM::m_strOutputPulse>,
         .shown = Blank,
         .grey = MasterPulseLocked},
        {.row = 11, .value = Master<&MASTERPARAM::m_strScanRate>, .shown = Blank},
        {.row = 12, .grey = Always},
        {.row = 13, .grey = family ? IsBusType3 : Always},
        {.row = 14, .grey = family ? IsBusType3 : Always},
        {.row = 15,
         .labelId = StatusWord,
         .value = Master<&MASTERPARAM::m_strStatusWord>,
         .grey = family ? IsBusType3 : nullptr},
        {.row = 16,
         .labelId = AutoDemotion,
         .value = Master<&MASTERPARAM::m_strAutoDemotion>,
         .grey = family ? FamilyDemotionLocked : DemotionLocked},
        {.row = 17,
         .labelId = AutoDemotionTimes,
         .value = Master<&MASTERPARAM::m_strDemotionTimes>,
         .grey = DemotionOff},
        {.row = 18,
         .labelId = AutoDemotionTime,
         .value = Master<&MASTERPARAM::m_strDemotionTime>,
         .grey = DemotionOff},
    };
}

std::vector<RowSpec> SlaveRows(bool family) {
    RowRule upper = family ? IsBusType3 : Always;  // rows 12 to 14
    return {
        {.row = 0, .value = Protocol},
        {.row = 1, .value = Slave<&SLAVEPARAM::m_strBaudRate>},
        {.row = 2, .value = Slave<&SLAVEPARAM::m_strDataBits>},
        {.row = 3, .value = Slave<&SLAVEPARAM::m_strParity>},
        {.row = 4, .value = Slave<&SLAVEPARAM::m_strStopBits>},
        {.row = 5, .value = Slave<&SLAVEPARAM::m_strSlaveAddress>},
        {.row = 6, .value = Slave<&SLAVEPARAM::m_strTransMode>},
        {.row = 7, .grey = Always},
        {.row = 8, .grey = Always},
        {.row = 9, .grey = Always},
        {.row = 10, .grey = Always},
        {.row = 11, .grey = Always},
        {.row = 12, .value = ExtendedInterface, .grey = upper},
        {.row = 13, .value = ExtendedOtherInterface, .grey = family ? SlaveRow13Grey : Always},
        {.row = 14, .grey = upper},
        {.row = 15,
         .labelId = StatusWord,
         .value = Slave<&SLAVEPARAM::m_strStatusWord>,
         .grey = family ? IsBusType3 : nullptr},
        {.row = 16,
         .labelId = ByteSwap,
         .value = Slave<&SLAVEPARAM::m_strByteSwap>,
         .grey = family ? IsBusType3 : nullptr},
        {.row = 17, .grey = family ? IsBusType3 : nullptr},
        {.row = 18, .value = family ? Bus3Interface : nullptr},
        {.row = 19, .value = family ? Bus3OtherInterface : nullptr, .grey = family ? IsBusType3 : nullptr},
    };
}

std::vector<RowSpec> CustomRows(bool family) {
    std::vector<RowSpec> rows = {
        {.row = 0, .value = Protocol},
        {.row = 1, .value = Custom<&CUSTOMPARAM::m_strBaudRate>},
        {.row = 2, .value = Custom<&CUSTOMPARAM::m_strDataBits>},
        {.row = 3, .value = Custom<&CUSTOMPARAM::m_strParity>},
        {.row = 4, .value = Custom<&CUSTOMPARAM::m_strStopBits>},
    };
    for (int row = 5; row <= (family ? 11 : 14); ++row) rows.push_back({.row = row, .grey = Always});
    rows.push_back({.row = 15, .labelId = StatusWord, .value = Custom<&CUSTOMPARAM::m_strStatusWord>});
    rows.push_back({.row = 16, .labelId = ByteSwap, .value = Custom<&CUSTOMPARAM::m_strByteSwap>});
    return rows;
}

std::vector<RowSpec> UserSerialRows() {
    return {
        {.row = 0, .value = Protocol},
        {.row = 1, .value = User<&USERPARAM::m_strBaudRate>},
        {.row = 2, .value = User<&USERPARAM::m_strDataBits>},
        {.row = 3, .value = User<&USERPARAM::m_strParity>},
        {.row = 4, .value = User<&USERPARAM::m_strStopBits>},
    };
}

std::vector<RowSpec> Concat(std::vector<RowSpec> head, std::initializer_list<RowSpec> tail) {
    head.insert(head.end(), tail);
    return head;
}

const std::vector<RowSpec> kMasterSubnet = WithSubnetLabels(MasterRows(false));
const std::vector<RowSpec> kSlaveSubnet = WithSubnetLabels(SlaveRows(false));
const std::vector<RowSpec> kCustomSubnet = WithSubnetLabels(CustomRows(false));

// In Poll Mode the poll timing shows as stored: a "-1" there is shown.
const std::vector<RowSpec> kUserPollSubnet = WithSubnetLabels(Concat(
    UserSerialRows(),
    {
        {.row = 5, .grey = Always},
        {.row = 6, .value = User<&USERPARAM::m_strTransMode>},
        {.row = 7, .value = User<&USERPARAM::m_strRespTimeout>},
        {.row = 8, .value = User<&USERPARAM::m_strPollDelay>},
        {.row = 9, .value = User<&USERPARAM::m_strOutputMode>},
        {.row = 10, .value = User<&USERPARAM::m_strOutputPulse>, .shown = Blank, .grey = UserPulseLocked},
        {.row = 11, .grey = Always},
        {.row = 12, .value = User<&USERPARAM::m_strCommMode>},
        {.row = 13, .grey = Always},
        {.row = 14, .grey = Always},
        {.row = 15, .labelId = StatusWord, .value = User<&USERPARAM::m_strStatusWord>},
    }));

const std::vector<RowSpec> kUserReceiveSubnet = WithSubnetLabels(Concat(
    UserSerialRows(),
    {
        {.row = 5, .grey = Always},
        {.row = 6, .grey = Always},
        {.row = 7, .grey = Always},
        {.row = 8, .grey = Always},
        {.row = 9, .grey = Always},
        {.row = 10, .value = User<&USERPARAM::m_strOutputPulse>, .shown = Blank, .grey = UserPulseLocked},
        {.row = 11, .grey = Always},
        {.row = 12, .value = User<&USERPARAM::m_strCommMode>},
        {.row = 13, .value = User<&USERPARAM::m_strCharInterval>},
        {.row = 14, .value = User<&USERPARAM::m_strCheckMode>},
        {.row = 15,
         .labelId = MappingAddressHex,
         .value = User<&USERPARAM::m_strMapAddress>,
         .shown = Shown::HexAddress},
        {.row = 16, .labelId = MappingDataLength, .value = User<&USERPARAM::m_strMapLength>},
    }));

const std::vector<RowSpec> kUnknownSubnet = WithSubnetLabels({{.row = 0, .value = Protocol}});

const std::vector<RowSpec> kFamilyMasterSubnet = MasterRows(true);
const std::vector<RowSpec> kFamilySlaveSubnet = SlaveRows(true);
const std::vector<RowSpec> kFamilyCustomSubnet = CustomRows(true);

const std::vector<RowSpec> kFamilyUserSubnet = Concat(
    UserSerialRows(), {
                          {.row = 5, .grey = Always},
                          {.row = 6, .grey = Always},
                          {.row = 7, .grey = Always},
                          {.row = 8, .grey = Always},
                          {.row = 9, .grey = Always},
                          {.row = 10, .grey = Always},
                          {.row = 11, .grey = Always},
                          {.row = 12, .value = User<&USERPARAM::m_strControlMode>},
                          {.row = 13, .value = User<&USERPARAM::m_strCharTimeout>},
                          {.row = 14, .value = User<&USERPARAM::m_strFrameLength>, .grey = FrameLengthLocked},
                          {.row = 15, .value = User<&USERPARAM::m_strAutoSend>},
                          {.row = 16, .value = User<&USERPARAM::m_strAutoSendCycle>, .grey = AutoSendOff},
                          {.row = 17, .value = User<&USERPARAM::m_strUseCrc>},
                          {.row = 18, .value = User<&USERPARAM::m_strCommInterface>},
                          {.row = 19, .value = OtherInterface, .grey = Always},
                      });

const std::vector<RowSpec> kFamilyUserPlainSubnet = {{.row = 0, .value = Protocol}};

const std::vector<RowSpec> kNode = {
    {.row = 0, .labelOf = NodeLabel, .value = NodeAddress, .shown = Blank},
};

const std::vector<RowSpec> kUserCommand = {
    {.row = 0, .labelId = ViewText::CommandNumber, .value = CommandNumber},
    {.row = 1,
     .labelId = FastOutput,
     .value = Command<&INSTRUCTION::m_strFastOutput>,
     .grey = UserFastOutputLocked},
    {.row = 2,
     .labelId = RequestByteSwap,
     .value = Command<&INSTRUCTION::m_strByteSwap>,
     .grey = RequestWithoutData},
    {.row = 3,
     .labelId = ResponseByteSwap,
     .value = Command<&INSTRUCTION::m_strRespByteSwap>,
     .grey = ResponseWithoutData},
    {.row = 4,
     .labelId = TimeoutAction,
     .value = Command<&INSTRUCTION::m_strTimeoutAction>,
     .grey = ResponseWithoutData},
    {.row = 5, .labelId = IndexValue, .value = Command<&INSTRUCTION::m_strIndexValue>, .grey = Always},
};

const std::vector<RowSpec> kModbusCommand = {
    {.row = 0,
     .labelId = SlaveAddressRange,
     .value = Command<&INSTRUCTION::m_strSlaveAddress>,
     .shown = Blank,
     .grey = Always},
    {.row = 1, .labelId = FunctionCode, .value = Command<&INSTRUCTION::m_strFunctionCode>, .grey = Always},
    {.row = 2, .labelId = StartingAddress, .value = Command<&INSTRUCTION::m_strStartAddress>, .shown = Blank},
    {.row = 3,
     .labelId = NumberOfData,
     .value = Command<&INSTRUCTION::m_strDataCount>,
     .shown = Blank,
     .grey = DataCountLocked},
    {.row = 4,
     .labelId = MappingAddressHex,
     .value = Command<&INSTRUCTION::m_strMappingAddress>,
     .shown = Shown::HexAddress},
    {.row = 5,
     .labelId = ViewText::BitOffset,
     .value = Command<&INSTRUCTION::m_strBitOffset>,
     .shown = Blank,
     .grey = BitOffsetLocked},
    {.row = 6,
     .labelId = NumberOfBytes,
     .value = Command<&INSTRUCTION::m_strByteCount>,
     .shown = Blank,
     .grey = Always},
    {.row = 7, .labelOf = ByteSwapLabel, .value = Command<&INSTRUCTION::m_strByteSwap>},
    {.row = 8, .labelId = TypeOfCheck, .value = Command<&INSTRUCTION::m_strCheckType>, .grey = Always},
    {.row = 9, .labelId = TypeOfScan, .value = Command<&INSTRUCTION::m_strScanType>},
    {.row = 10,
     .labelId = FastOutput,
     .value = Command<&INSTRUCTION::m_strFastOutput>,
     .grey = FastOutputLocked},
    {.row = 11,
     .labelId = TimeoutAction,
     .value = Command<&INSTRUCTION::m_strTimeoutAction>,
     .grey = TimeoutActionLocked},
    {.row = 12, .labelId = IndexValue, .value = Command<&INSTRUCTION::m_strIndexValue>, .grey = Always},
};

}  // namespace

std::span<const RowSpec> PageRows(PageId page) {
    switch (page) {
        case PageId::Ethernet:
            return kEthernet;
        case PageId::MasterSubnet:
            return kMasterSubnet;
        case PageId::SlaveSubnet:
            return kSlaveSubnet;
        case PageId::CustomSubnet:
            return kCustomSubnet;
        case PageId::UserPollSubnet:
            return kUserPollSubnet;
        case PageId::UserReceiveSubnet:
            return kUserReceiveSubnet;
        case PageId::UnknownSubnet:
            return kUnknownSubnet;
        case PageId::FamilyMasterSubnet:
            return kFamilyMasterSubnet;
        case PageId::FamilySlaveSubnet:
            return kFamilySlaveSubnet;
        case PageId::FamilyCustomSubnet:
            return kFamilyCustomSubnet;
        case PageId::FamilyUserSubnet:
            return kFamilyUserSubnet;
        case PageId::FamilyUserPlainSubnet:
            return kFamilyUserPlainSubnet;
        case PageId::Node:
            return kNode;
        case PageId::UserCommand:
            return kUserCommand;
        case PageId::ModbusCommand:
            return kModbusCommand;
        case PageId::None:
        case PageId::Empty:
            break;
    }
    return {};
}

const RowSpec* FindRowSpec(PageId page, int row) {
    for (const RowSpec& spec : PageRows(page))
        if (spec.row == row) return &spec;
    return nullptr;
}
