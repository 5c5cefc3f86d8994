#include <vector>

#include "editor/CommitRules.h"
#include "editor/GridRowNames.h"
#include "editor/PageTables.h"
#include "editor/RowParts.h"
#include "editor/ViewTexts.h"

// The row tables of the User Config subnet pages: on the PROFINET gateway in Poll Mode
// and in Receiving Only Mode, on bus type 3, and on bus types 0, 1 and 4.

namespace {

using namespace RowParts;

constexpr Shown Blank = Shown::BlankIfNotFilled;

std::vector<RowSpec> UserSerialRows() {
    return Join({{ProtocolRow()},
                 SerialRows(User<&USERPARAM::m_strBaudRate>, User<&USERPARAM::m_strDataBits>,
                            User<&USERPARAM::m_strParity>, User<&USERPARAM::m_strStopBits>, Always)});
}

std::vector<RowSpec> GreyRows(int first, int last) {
    std::vector<RowSpec> rows;
    for (int row = first; row <= last; ++row) rows.push_back({.row = row, .grey = Always});
    return rows;
}

RowSpec CommModeRow() {
    return {.row = UserRow::CommMode,
            .value = User<&USERPARAM::m_strCommMode>,
            .opens = Always,
            .choices = Fixed<kCommModes>,
            .select = SelectModeRow,
            .close = CloseModeRow};
}

RowSpec OutputPulseRow(RowRule opens) {
    return {.row = UserRow::OutputPulse,
            .value = User<&USERPARAM::m_strOutputPulse>,
            .shown = Blank,
            .grey = UserPulseLocked,
            .opens = opens,
            .typed = TypedOutputPulse};
}

// In Poll Mode the poll timing shows as stored: a "-1" there is shown.
const std::vector<RowSpec> kPoll = Join({
    UserSerialRows(),
    GreyRows(UserRow::SlaveAddress, UserRow::SlaveAddress),
    {
        {.row = UserRow::TransMode,
         .value = User<&USERPARAM::m_strTransMode>,
         .opens = Always,
         .choices = Fixed<kTransModes>,
         .select = SelectTransMode},
        {.row = UserRow::RespTimeout,
         .value = User<&USERPARAM::m_strRespTimeout>,
         .opens = Always,
         .typed = TypedRespTimeout},
        {.row = UserRow::PollDelay,
         .value = User<&USERPARAM::m_strPollDelay>,
         .opens = Always,
         .typed = TypedPollDelay},
        {.row = UserRow::OutputMode,
         .value = User<&USERPARAM::m_strOutputMode>,
         .opens = Always,
         .choices = Fixed<kOutputModes>,
         .select = SelectOutputMode,
         .close = CloseOutputMode},
        OutputPulseRow(PulseOpen),
        {.row = UserRow::ScanRate, .grey = Always},
        CommModeRow(),
        {.row = UserRow::CharInterval, .grey = Always},
        {.row = UserRow::CheckMode, .grey = Always},
        {.row = UserRow::StatusWord,
         .labelId = ViewText::StatusWord,
         .value = User<&USERPARAM::m_strStatusWord>,
         .helpOf = UserStatusHelp,
         .opens = Always,
         .choices = Fixed<kEnableFirst>,
         .select = SelectStatusRow},
        {.row = UserRow::MapLength, .helpOf = UserMapLengthHelp},
    },
    BlankHelpRows(),
});

const std::vector<RowSpec> kReceive = Join({
    UserSerialRows(),
    GreyRows(UserRow::SlaveAddress, UserRow::OutputMode),
    {
        OutputPulseRow(nullptr),
        {.row = UserRow::ScanRate, .grey = Always},
        CommModeRow(),
        {.row = UserRow::CharInterval,
         .value = User<&USERPARAM::m_strCharInterval>,
         .opens = Always,
         .typed = TypedCharInterval},
        {.row = UserRow::CheckMode,
         .value = User<&USERPARAM::m_strCheckMode>,
         .opens = Always,
         .choices = Fixed<kCheckModes>,
         .select = SelectCheckMode},
        {.row = UserRow::MapAddress,
         .labelId = ViewText::MappingAddressHex,
         .value = User<&USERPARAM::m_strMapAddress>,
         .shown = Shown::HexAddress,
         .helpId = 64011,
         .opens = Always,
         .typed = TypedMapAddress},
        {.row = UserRow::MapLength,
         .labelId = ViewText::MappingDataLength,
         .value = User<&USERPARAM::m_strMapLength>,
         .helpId = 64012,
         .opens = Always,
         .typed = TypedMapLength},
    },
    BlankHelpRows(),
});

// Bus type 3. Rows 15 and 16 are typed in Receiving Only Mode, which this page does
// not offer; a typed value is the mapping address or length.
const std::vector<RowSpec> kFamily = Join({
    UserSerialRows(),
    GreyRows(FamilyUserRow::SlaveAddress, FamilyUserRow::ScanRate),
    {
        {.row = FamilyUserRow::ControlMode,
         .value = User<&USERPARAM::m_strControlMode>,
         .opens = Always,
         .choices = InterfacesOrControlModes,
         .select = SelectModeRow,
         .close = CloseModeRow},
        {.row = FamilyUserRow::CharTimeout,
         .value = User<&USERPARAM::m_strCharTimeout>,
         .opens = Always,
         .typed = TypedCharTimeout},
        {.row = FamilyUserRow::FrameLength,
         .value = User<&USERPARAM::m_strFrameLength>,
         .grey = FrameLengthLocked,
         .opens = Not<FrameLengthLocked>,
         .typed = TypedFrameLength},
        {.row = FamilyUserRow::AutoSend,
         .value = User<&USERPARAM::m_strAutoSend>,
         .edited = AutoSendOrMapAddress,
         .helpOf = UserStatusHelp,
         .opens = Always,
         .choices = EnableUnlessReceiving,
         .select = SelectStatusRow,
         .typed = TypedMapAddress},
        {.row = FamilyUserRow::AutoSendCycle,
         .value = User<&USERPARAM::m_strAutoSendCycle>,
         .grey = AutoSendOff,
         .edited = AutoSendCycleOrMapLength,
         .helpOf = UserMapLengthHelp,
         .opens = Not<AutoSendOff>,
         .choices = SwapsUnlessReceiving,
         .select = SelectSwapRow,
         .typed = TypedMapLength},
        {.row = FamilyUserRow::UseCrc,
         .value = User<&USERPARAM::m_strUseCrc>,
         .helpId = kBlankHelp,
         .opens = Always,
         .choices = Fixed<kEnableFirst>,
         .select = SelectUseCrc,
         .close = CloseUseCrc},
        {.row = FamilyUserRow::CommInterface,
         .value = User<&USERPARAM::m_strCommInterface>,
         .helpId = kBlankHelp,
         .opens = Always,
         .choices = Fixed<kInterfaces>,
         .select = SelectInterface,
         .close = CloseInterface},
        {.row = FamilyUserRow::OtherInterface, .value = OtherInterface, .grey = Always},
    },
});

// Rows whose values the page does not show: an edited row shows what it stored. Every
// row but the protocol opens an editor.
std::vector<RowSpec> Unshown(std::vector<RowSpec> rows) {
    for (RowSpec& spec : rows) {
        spec.edited = spec.value;
        spec.value = nullptr;
        spec.opens = Always;
    }
    return rows;
}

// Bus types 0, 1 and 4 show only the protocol, while every row opens an editor; the
// rows edit the fields that the rules of the other protocols give them.
const std::vector<RowSpec> kPlain = Join({
    {ProtocolRow()},
    Unshown(SerialRows(Master<&MASTERPARAM::m_strBaudRate>, Master<&MASTERPARAM::m_strDataBits>,
                       Master<&MASTERPARAM::m_strParity>, Master<&MASTERPARAM::m_strStopBits>, Always)),
    Unshown({
        {.row = FamilyUserRow::SlaveAddress,
         .value = Slave<&SLAVEPARAM::m_strSlaveAddress>,
         .typed = TypedSlaveAddress},
        {.row = FamilyUserRow::TransMode,
         .value = Master<&MASTERPARAM::m_strTransMode>,
         .choices = Fixed<kTransModes>,
         .select = SelectTransMode},
        {.row = FamilyUserRow::RespTimeout,
         .value = Master<&MASTERPARAM::m_strRespTimeout>,
         .shown = Blank,
         .typed = TypedRespTimeout},
        {.row = FamilyUserRow::PollDelay,
         .value = Master<&MASTERPARAM::m_strPollDelay>,
         .shown = Blank,
         .typed = TypedPollDelay},
        {.row = FamilyUserRow::OutputMode,
         .value = Master<&MASTERPARAM::m_strOutputMode>,
         .choices = Fixed<kOutputModes>,
         .select = SelectOutputMode,
         .close = CloseOutputMode},
        {.row = FamilyUserRow::OutputPulse,
         .value = Master<&MASTERPARAM::m_strOutputPulse>,
         .shown = Blank,
         .typed = TypedOutputPulse},
        {.row = FamilyUserRow::ScanRate,
         .value = Master<&MASTERPARAM::m_strScanRate>,
         .shown = Blank,
         .typed = TypedScanRate},
        {.row = FamilyUserRow::ControlMode,
         .choices = InterfacesOrControlModes,
         .select = SelectModeRow,
         .close = CloseModeRow},
        {.row = FamilyUserRow::CharTimeout,
         .value = User<&USERPARAM::m_strCharTimeout>,
         .typed = TypedCharTimeout},
        {.row = FamilyUserRow::FrameLength,
         .value = User<&USERPARAM::m_strFrameLength>,
         .typed = TypedFrameLength},
        {.row = FamilyUserRow::AutoSend,
         .value = StatusOrMapAddress,
         .helpOf = UserStatusHelp,
         .choices = EnableUnlessReceiving,
         .select = SelectStatusRow,
         .typed = TypedMapAddress},
        {.row = FamilyUserRow::AutoSendCycle,
         .value = MapLengthIfReceiving,
         .helpOf = UserMapLengthHelp,
         .choices = SwapsUnlessReceiving,
         .typed = TypedMapLength},
        {.row = FamilyUserRow::UseCrc, .helpId = kBlankHelp, .choices = Fixed<kEnableFirst>},
        {.row = FamilyUserRow::CommInterface, .helpId = kBlankHelp, .choices = Fixed<kInterfaces>},
        {.row = FamilyUserRow::Note, .typed = TypedNote},
    }),
});

}  // namespace

const std::vector<RowSpec>& UserPollSubnetRows() {
    static const std::vector<RowSpec> rows = SubnetPage(kPoll, true);
    return rows;
}

const std::vector<RowSpec>& UserReceiveSubnetRows() {
    static const std::vector<RowSpec> rows = SubnetPage(kReceive, true);
    return rows;
}

const std::vector<RowSpec>& FamilyUserSubnetRows() {
    static const std::vector<RowSpec> rows = SubnetPage(kFamily, false);
    return rows;
}

const std::vector<RowSpec>& FamilyUserPlainSubnetRows() {
    static const std::vector<RowSpec> rows = SubnetPage(kPlain, false);
    return rows;
}
