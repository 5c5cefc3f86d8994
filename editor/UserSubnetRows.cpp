/*
 * Builds the row tables of four User Config subnet pages from RowParts pieces. Each table joins
 * the protocol and serial rows, a run of greyed rows and its own rows; a RowSpec names the
 * USERPARAM field a cell shows, when it greys or opens, its choices and the callbacks that commit
 * a pick, a combo close or a typed value. The namespace-scope tables are built during static
 * initialization. Each accessor passes its table through SubnetPage on its first call and returns
 * that same vector from then on.
 */
#include <vector>

#include "editor/CommitRules.h"
#include "editor/GridRowNames.h"
#include "editor/PageTables.h"
#include "editor/RowParts.h"
#include "editor/ViewTexts.h"
#include "res/EditText.h"

// The row tables of the User Config subnet pages: on the PROFINET gateway in Poll Mode
// and in Receiving Only Mode, on bus type 3, and on bus types 0, 1 and 4.

namespace {

using namespace RowParts;

// Short name for the display rule of the output pulse cell, shared by both pages that use
// OutputPulseRow.
constexpr Shown Blank = Shown::BlankIfNotFilled;

// The first rows of the three pages that edit serial settings: the protocol row, then the baud
// rate, data bits, parity and stop bits rows, each reading its own USERPARAM field. kPlain takes
// only the protocol row.
std::vector<RowSpec> UserSerialRows() {
    return Join({{ProtocolRow()},
                 SerialRows(User<&USERPARAM::m_strBaudRate>, User<&USERPARAM::m_strDataBits>,
                            User<&USERPARAM::m_strParity>, User<&USERPARAM::m_strStopBits>, Always)});
}

// One row spec per row number from first to last, both included, each carrying nothing but grey =
// Always: no value, help or editor. A first equal to last gives a single row, as kPoll uses for
// the slave address alone. A last below first gives an empty vector.
std::vector<RowSpec> GreyRows(int first, int last) {
    std::vector<RowSpec> rows;
    for (int row = first; row <= last; ++row) rows.push_back({.row = row, .grey = Always});
    return rows;
}

// The communication mode row, the same on the Poll and Receive pages. On a pick, CommitSelection
// runs SelectCommMode and then CloseCommMode with the same choice; a combo closed without a pick
// runs CloseCommMode alone.
RowSpec CommModeRow() {
    return {.row = UserRow::CommMode,
            .value = User<&USERPARAM::m_strCommMode>,
            .opens = Always,
            .choices = Fixed<kCommModes>,
            .select = SelectCommMode,
            .close = CloseCommMode};
}

// The output pulse row of both PROFINET pages. Only the rule for when it opens differs, so the
// caller passes it: kPoll passes PulseOpen and kReceive passes none.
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
         .select = SelectStatusWord},
        {.row = UserRow::MapLength, .helpOf = UserMapLengthHelp},
    },
    BlankHelpRows(),
});

// Receiving Only Mode greys every row from the slave address through the output mode. The
// character interval and check mode rows, greyed in kPoll, edit their own fields here, as do the
// mapping address (shown in hex) and mapping length rows. A check mode pick writes m_strCheckMode
// directly through SelectUserField.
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
         .select = SelectUserField<&USERPARAM::m_strCheckMode>},
        {.row = UserRow::MapAddress,
         .labelId = ViewText::MappingAddressHex,
         .value = User<&USERPARAM::m_strMapAddress>,
         .shown = Shown::HexAddress,
         .helpId = EditText::HelpMapAddress,
         .opens = Always,
         .typed = TypedMapAddress},
        {.row = UserRow::MapLength,
         .labelId = ViewText::MappingDataLength,
         .value = User<&USERPARAM::m_strMapLength>,
         .helpId = EditText::HelpMapLength,
         .opens = Always,
         .typed = TypedMapLength},
    },
    BlankHelpRows(),
});

// Bus type 3: the frame control of the gateway family, every row editing the field it
// shows.
const std::vector<RowSpec> kFamily = Join({
    UserSerialRows(),
    GreyRows(FamilyUserRow::SlaveAddress, FamilyUserRow::ScanRate),
    {
        {.row = FamilyUserRow::ControlMode,
         .value = User<&USERPARAM::m_strControlMode>,
         .opens = Always,
         .choices = Fixed<kControlModes>,
         .select = SelectControlMode},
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
         .helpOf = UserStatusHelp,
         .opens = Always,
         .choices = Fixed<kEnableFirst>,
         .select = SelectAutoSend},
        {.row = FamilyUserRow::AutoSendCycle,
         .value = User<&USERPARAM::m_strAutoSendCycle>,
         .grey = AutoSendOff,
         .helpOf = UserMapLengthHelp,
         .opens = Not<AutoSendOff>,
         .typed = TypedAutoSendCycle},
        {.row = FamilyUserRow::UseCrc,
         .value = User<&USERPARAM::m_strUseCrc>,
         .helpId = kBlankHelp,
         .opens = Always,
         .choices = Fixed<kEnableFirst>,
         .select = SelectUserField<&USERPARAM::m_strUseCrc>,
         .close = CloseUseCrc},
        {.row = FamilyUserRow::CommInterface,
         .value = User<&USERPARAM::m_strCommInterface>,
         .helpId = kBlankHelp,
         .opens = Always,
         .choices = Fixed<kInterfaces>,
         .select = SelectUserField<&USERPARAM::m_strCommInterface>,
         .close = CloseInterface},
        {.row = FamilyUserRow::OtherInterface, .value = OtherInterface, .grey = Always},
    },
});

// Bus types 0, 1 and 4 show only the protocol, so only the protocol can be chosen;
// rows 15 to 18 keep the help of a User Config subnet.
const std::vector<RowSpec> kPlain = {
    ProtocolRow(),
    {.row = FamilyUserRow::AutoSend, .helpOf = UserStatusHelp},
    {.row = FamilyUserRow::AutoSendCycle, .helpOf = UserMapLengthHelp},
    {.row = FamilyUserRow::UseCrc, .helpId = kBlankHelp},
    {.row = FamilyUserRow::CommInterface, .helpId = kBlankHelp},
};

}  // namespace

// Both PROFINET gateway pages pass true to SubnetPage, and the bus-type pages below pass false.
// The static local is built on the first call and the same reference is returned afterwards, so a
// caller may keep it.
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

// Bus types 0, 1 and 4: only the protocol row opens an editor, and the other rows carry help only.
const std::vector<RowSpec>& FamilyUserPlainSubnetRows() {
    static const std::vector<RowSpec> rows = SubnetPage(kPlain, false);
    return rows;
}
