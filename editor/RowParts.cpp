/*
 * Supplies the pieces that each grid page's RowSpec entries plug in: value sources read a text
 * from the project through the PageContext, row rules decide grey cells and which rows open an
 * editor, choice lists fill the drop-downs, and help selectors pick a text id. Almost every piece
 * only reads the context's State(), Subnet(), Node() or Command(), so the pieces keep no state and
 * can be called in any order. SerialRows, ProtocolRow, BlankHelpRows and Join assemble row
 * vectors. SubnetPage finishes a page: it gives rows 0 to 14 their shared help, and optionally
 * their labels, then sorts every row by row number.
 */
#include "editor/RowParts.h"

#include <algorithm>
#include <array>
#include <cstdint>
#include <initializer_list>
#include <string_view>

#include "editor/CommitRules.h"
#include "editor/EditValues.h"
#include "editor/GridRowNames.h"
#include "editor/SubnetRules.h"
#include "editor/ViewTexts.h"
#include "model/GeneralCommand.h"
#include "model/NumberText.h"
#include "model/UserFrameRecord.h"
#include "model/ValueText.h"
#include "res/EditText.h"

namespace RowParts {

namespace {

// side picks the request or the response block of the command's frame bytes, and the unit byte
// sits at side + UserFrame::DataUnit. Only the bytes and bits units count as data; any other unit
// value means that side carries none.
bool HasDataUnit(const PageContext& c, int side) {
    const std::uint8_t unit = c.Command().m_byFrame[side + UserFrame::DataUnit];
    return unit == UserFrame::Bytes || unit == UserFrame::Bits;
}

// The function code must match a listed text exactly, so "03" does not match "3", and an empty
// code matches nothing.
bool CodeIs(const PageContext& c, std::initializer_list<std::string_view> codes) {
    const std::string& code = c.Command().m_strFunctionCode;
    return std::find(codes.begin(), codes.end(), code) != codes.end();
}

// Labels and help of subnet rows 0 to 14.
constexpr std::array<int, SubnetRow::LabelledRows> kSubnetLabels = {
    ViewText::ProtocolsMode,     ViewText::BaudRate,        ViewText::DataBits,
    ViewText::ParityCheck,       ViewText::StopBits,        ViewText::SlaveAddress,
    ViewText::TransmissionMode,  ViewText::ResponseTimeout, ViewText::DelayBetweenPolls,
    ViewText::OutputMode,        ViewText::OutputPulse,     ViewText::ScanRate,
    ViewText::CommunicationMode, ViewText::CharInterval,    ViewText::CheckMode,
};
// Row 3's help is its label: the parity check has no text of its own.
constexpr std::array<int, SubnetRow::LabelledRows> kSubnetHelp = {
    EditText::HelpProtocol,         EditText::HelpBaudRate,        EditText::HelpDataBits,
    ViewText::ParityCheck,          EditText::HelpStopBits,        EditText::HelpSlaveAddress,
    EditText::HelpTransmissionMode, EditText::HelpResponseTimeout, EditText::HelpPollDelay,
    EditText::HelpOutputMode,       EditText::HelpOutputPulse,     EditText::HelpScanRate,
    EditText::HelpCommMode,         EditText::HelpCharInterval,    EditText::HelpCheckMode};

}  // namespace

std::string Protocol(const PageContext& c) {
    return c.Subnet().m_strProtocol;
}
std::string Profinet(const PageContext&) {
    return "PROFINET";  // the fixed protocol of the Ethernet side
}
std::string NodeAddress(const PageContext& c) {
    return c.Node().m_strAddress;
}
std::string CommandNumber(const PageContext& c) {
    return FormatDecimal(GeneralCommandNumber(c.Command().m_strFunctionCode));
}
// Any interface text other than RS-232, including an empty one, shows RS-232; only an RS-232
// subnet shows RS-485.
std::string OtherInterface(const PageContext& c) {
    return std::string(c.Subnet().m_user.m_strCommInterface == ValueText::Rs232 ? ValueText::Rs485
                                                                                : ValueText::Rs232);
}
std::string ExtendedInterface(const PageContext& c) {
    // Outside the extended subnet parameters this gives an empty text, so the row shows blank
    // instead of the stored interface.
    return IsExtended(c) ? User<&USERPARAM::m_strCommInterface>(c) : std::string();
}
std::string ExtendedOtherInterface(const PageContext& c) {
    return IsExtended(c) ? OtherInterface(c) : std::string();
}
std::string Bus3Interface(const PageContext& c) {
    return IsBusType3(c) ? User<&USERPARAM::m_strCommInterface>(c) : std::string();
}
std::string Bus3OtherInterface(const PageContext& c) {
    return IsBusType3(c) ? OtherInterface(c) : std::string();
}
int NodeLabel(const PageContext& c) {
    return IsUserConfig(c.Subnet()) ? ViewText::NodeAddress : ViewText::SlaveAddressRange;
}
// SwapsOrFilters makes the same test, so the label and the choices of this row always agree on
// byte swap or data filter.
int ByteSwapLabel(const PageContext& c) {
    return c.State().DataFilterMode || IsBusType3(c) ? ViewText::DataFilter : ViewText::ByteSwap;
}

bool Always(const PageContext&) {
    return true;
}
bool IsBusType3(const PageContext& c) {
    return c.State().BusType == kBusTypeProfibusAdaptive;
}
bool IsProfinet(const PageContext& c) {
    return c.State().BusType == kBusTypeProfinet;
}
bool ProfinetOrBus3(const PageContext& c) {
    return IsProfinet(c) || IsBusType3(c);
}
bool IsExtended(const PageContext& c) {
    return c.State().ExtendedSubnetParams;
}
bool ProtocolOpen(const PageContext& c) {
    // Every bus type except kBusTypeProfibus and kBusTypeEthernet lets the protocol be chosen, and
    // that includes any unknown bus type value.
    return c.State().BusType != kBusTypeProfibus && c.State().BusType != kBusTypeEthernet;
}
bool PulseOpen(const PageContext& c) {
    return c.pulseOutput;
}
bool NotBusType4(const PageContext& c) {
    return c.State().BusType != kBusTypeEthernet;
}
bool MasterPulseLocked(const PageContext& c) {
    return c.Subnet().m_master.m_strOutputMode != ValueText::PulseOutput;
}
bool UserPulseLocked(const PageContext& c) {
    return c.Subnet().m_user.m_strOutputMode != ValueText::PulseOutput;
}
// The status word is fixed on bus type 3 and not offered with the extended subnet
// parameters.
bool StatusWordOpen(const PageContext& c) {
    return !IsBusType3(c) && !IsExtended(c);
}
// Auto Demotion is fixed on bus type 3, on the first subnet of the three-subnet model
// and on the RS-232 subnet of the two-subnet model; the extended subnet parameters
// offer none of the demotion rows.
bool DemotionLocked(const PageContext& c) {
    const ProjectState& s = c.State();
    // Bus type 3 is tested first, so it locks demotion on every slot whatever the model.
    if (IsBusType3(c)) return true;
    // Any model other than the three-subnet one counts as two-subnet here. For example, port
    // layout 2 locks slot 2 and leaves slot 1 open, while any other layout locks slot 1.
    if (IsTwoSubnetModel(s)) return c.item.slot == Rs232Slot(s);
    return c.item.slot == 1;
}
bool DemotionOff(const PageContext& c) {
    return c.Subnet().m_master.m_strAutoDemotion == ValueText::Disable;
}
bool DemotionOpen(const PageContext& c) {
    return !DemotionLocked(c) && !IsExtended(c);
}
// Bus type 3 keeps its Master rows open with the extended subnet parameters too.
bool DemotionTimingOpen(const PageContext& c) {
    // DemotionLocked is not consulted here: only Auto Demotion set to Disable closes the timing
    // rows outside the extended parameters.
    return !DemotionOff(c) && (!IsExtended(c) || IsBusType3(c));
}
bool SlaveRow13Grey(const PageContext& c) {
    return ProfinetOrBus3(c) || IsExtended(c);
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
bool RequestWithoutData(const PageContext& c) {
    return !HasDataUnit(c, UserFrame::Request);
}
bool ResponseWithoutData(const PageContext& c) {
    return !HasDataUnit(c, UserFrame::Response);
}
bool IsReadCode(const PageContext& c) {
    // Read codes are 1 to 4 and write codes are 5, 6, 15 and 16. Every other code, an empty one
    // included, counts as other.
    return CodeIs(c, {"1", "2", "3", "4"});
}
bool IsWriteCode(const PageContext& c) {
    return CodeIs(c, {"5", "6", "15", "16"});
}
bool IsOtherCode(const PageContext& c) {
    return !IsReadCode(c) && !IsWriteCode(c);
}
bool DataCountLocked(const PageContext& c) {
    return CodeIs(c, {"5", "6"});
}
bool BitOffsetLocked(const PageContext& c) {
    return CodeIs(c, {"3", "4", "6", "16"});
}
// A register write maps whole registers when the data filter applies.
bool ByteSwapLocked(const PageContext& c) {
    // Both conditions must hold: a register write without the data filter mode, or outside bus
    // type 3, keeps the byte swap row open.
    return CodeIs(c, {"6", "16"}) && (c.State().DataFilterMode || IsBusType3(c));
}
bool FastOutputLocked(const PageContext& c) {
    // A read command always locks fast output. Other commands are locked unless the Master block's
    // output mode is change of value.
    return IsReadCode(c) || c.Subnet().m_master.m_strOutputMode != ValueText::ChangeOfValue;
}

namespace {
// Each string_view is copied into a std::string in the given order, and the first entry becomes
// the first choice of the drop-down.
List Texts(std::initializer_list<std::string_view> texts) {
    return List(texts.begin(), texts.end());
}
}  // namespace

const List kDataBits = {"7", "8"};
const List kParities =
    Texts({ValueText::None, ValueText::Odd, ValueText::Even, ValueText::Mark, ValueText::Space});
const List kStopBits = {"1", "2"};
const List kTransModes = Texts({ValueText::Rtu, ValueText::Ascii});
const List kOutputModes = Texts({ValueText::Cycle, ValueText::Forbidden, ValueText::ChangeOfValue});
const List kCommModes = Texts({ValueText::PollMode, ValueText::ReceivingOnlyMode});
const List kControlModes = Texts({ValueText::FrameByCharInterval, ValueText::NumberOfBytes});
const List kCheckModes = Texts({ValueText::None, ValueText::CrcCheck, ValueText::SumCheck});
// kEnableFirst and kDisableFirst hold the same two values; only which one comes first differs.
const List kEnableFirst = Texts({ValueText::Enable, ValueText::Disable});
const List kDisableFirst = Texts({ValueText::Disable, ValueText::Enable});
const List kByteSwaps = Texts({ValueText::NoSwap, ValueText::DoubleByteSwap, ValueText::FourByteRegisterSwap,
                               ValueText::FourByteEndianSwap});
const List kDataFilters = Texts({ValueText::FullWord, ValueText::HighByte, ValueText::LowByte});
const List kInterfaces = Texts({ValueText::Rs485, ValueText::Rs232});
const List kTimeoutActions = Texts({ValueText::Clear, ValueText::Hold});
const List kScanTypes = Texts({ValueText::FastScan, ValueText::SlowScan});

// PROFINET offers four protocols and bus type 3 offers three. Every other bus type gets only
// Master and Slave, including the types where ProtocolOpen keeps the row closed.
List Protocols(const PageContext& c) {
    const int busType = c.State().BusType;
    if (busType == kBusTypeProfinet)
        return Texts({ValueText::ModbusMaster, ValueText::ModbusSlave, ValueText::CustomProtocol,
                      ValueText::UserConfig});
    if (busType == kBusTypeProfibusAdaptive)
        return Texts({ValueText::ModbusMaster, ValueText::ModbusSlave, ValueText::UserConfig});
    return Texts({ValueText::ModbusMaster, ValueText::ModbusSlave});
}

List BaudRates(const PageContext& c) {
    List all = {"300", "600", "1200", "2400", "4800", "9600", "19200", "38400", "57600", "115200"};
    // Ethernet drops the first two rates, 300 and 600, which leaves eight rates from 1200 to
    // 115200.
    if (c.State().BusType == kBusTypeEthernet) all.erase(all.begin(), all.begin() + 2);
    return all;
}

List SwapsOrFilters(const PageContext& c) {
    if (IsBusType3(c) || c.State().DataFilterMode) return kDataFilters;
    return kByteSwaps;
}

int UserStatusHelp(const PageContext& c) {
    // Any communication mode other than poll, an empty one included, gets the map address help;
    // only poll gets the status word help.
    return c.Subnet().m_user.m_strCommMode != ValueText::PollMode ? EditText::HelpMapAddress
                                                                  : EditText::HelpStatusWord;
}
int UserMapLengthHelp(const PageContext& c) {
    return c.Subnet().m_user.m_strCommMode == ValueText::PollMode ? kBlankHelp : EditText::HelpMapLength;
}
int NodeHelp(const PageContext& c) {
    return IsUserConfig(c.Subnet()) ? EditText::HelpNodeAddress : EditText::HelpNodeSlaveAddress;
}
// Only DeviceNet, Profibus and PROFINET have their own text. Bus type 3, Ethernet and any other
// type give kNoHelp.
int DataCountHelp(const PageContext& c) {
    switch (c.State().BusType) {
        case kBusTypeDeviceNet:
            return EditText::HelpDataCountDeviceNet;
        case kBusTypeProfibus:
            return EditText::HelpDataCountProfibus;
        case kBusTypeProfinet:
            return EditText::HelpDataCountProfinet;
        default:
            return kNoHelp;
    }
}
int ByteSwapHelp(const PageContext& c) {
    // Bus type 3 is checked before the filter mode, so it gets the data filter help even with the
    // mode set. The filter mode alone gets the register bytes help.
    if (IsBusType3(c)) return EditText::HelpDataFilter;
    if (c.State().DataFilterMode) return EditText::HelpRegisterBytes;
    return EditText::HelpByteSwap;
}

// The row carries no help or label id; SubnetPage fills in both for row 0.
RowSpec ProtocolRow() {
    return {.row = SubnetRow::Protocol,
            .value = Protocol,
            .opens = ProtocolOpen,
            .choices = Protocols,
            .select = SelectProtocol,
            .close = CloseProtocol};
}

// Rows 1 to 4, the serial settings of one protocol block.
std::vector<RowSpec> SerialRows(ValueOf baudRate, ValueOf dataBits, ValueOf parity, ValueOf stopBits,
                                RowRule dataBitsOpen) {
    // Baud rate, parity and stop bits always open an editor; only the data bits row follows the
    // caller's rule. Of these four rows, only data bits has a close handler.
    return {
        {.row = SubnetRow::BaudRate,
         .value = baudRate,
         .opens = Always,
         .choices = BaudRates,
         .select = SelectBaudRate},
        {.row = SubnetRow::DataBits,
         .value = dataBits,
         .opens = dataBitsOpen,
         .choices = Fixed<kDataBits>,
         .select = SelectDataBits,
         .close = CloseDataBits},
        {.row = SubnetRow::Parity,
         .value = parity,
         .opens = Always,
         .choices = Fixed<kParities>,
         .select = SelectParity},
        {.row = SubnetRow::StopBits,
         .value = stopBits,
         .opens = Always,
         .choices = Fixed<kStopBits>,
         .select = SelectStopBits},
    };
}

std::vector<RowSpec> BlankHelpRows() {
    return {{.row = MasterRow::DemotionTimes, .helpId = kBlankHelp},
            {.row = MasterRow::DemotionTime, .helpId = kBlankHelp}};
}

// Parts are copied in order, with no merging, so a row number given twice stays twice.
std::vector<RowSpec> Join(std::initializer_list<std::vector<RowSpec>> parts) {
    std::vector<RowSpec> rows;
    for (const std::vector<RowSpec>& part : parts) rows.insert(rows.end(), part.begin(), part.end());
    return rows;
}

// For each of rows 0 to 14, the first spec with that number is found, or a bare one is appended.
// Its help id is then overwritten, which replaces any help id the caller set on those rows. A
// second spec with the same number keeps its own values. For example, input rows {5, 20} come out
// as rows 0 to 14 and then 20, with row 5 keeping its other fields.
std::vector<RowSpec> SubnetPage(std::vector<RowSpec> rows, bool labelled) {
    for (int row = 0; row < SubnetRow::LabelledRows; ++row) {
        auto it = std::find_if(rows.begin(), rows.end(), [row](const RowSpec& r) { return r.row == row; });
        // insert may reallocate, so the returned iterator is taken instead of keeping an old one.
        // Each pass then finds its row afresh, so no iterator outlives an insert.
        if (it == rows.end()) it = rows.insert(rows.end(), RowSpec{.row = row});
        it->helpId = kSubnetHelp[row];
        if (labelled) it->labelId = kSubnetLabels[row];
    }
    // Appended rows land at the end, so the vector is sorted afterwards. std::sort is not stable,
    // so two specs with the same row number may swap places.
    std::sort(rows.begin(), rows.end(), [](const RowSpec& a, const RowSpec& b) { return a.row < b.row; });
    return rows;
}

}  // namespace RowParts
