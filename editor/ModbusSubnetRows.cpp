/*
 * Holds the row tables of the Master, Slave, Custom Protocol and unknown-protocol subnet pages and
 * hands them out by gateway family. Each table is joined from the protocol row, the serial rows
 * and the protocol's own rows. It is then passed through SubnetPage twice: with true for the
 * PROFINET copy and with false for the other families' copy. Grey, opens, help and choice rules
 * are function pointers read against a PageContext each time a page is filled or clicked, so one
 * table serves every bus type. The commit rules in the same entries carry an edited value back to
 * the model.
 */
#include <vector>

#include "editor/CommitRules.h"
#include "editor/GridRowNames.h"
#include "editor/PageTables.h"
#include "editor/RowParts.h"
#include "editor/ViewTexts.h"
#include "res/EditText.h"

// The row tables of the Modbus Master, Modbus Slave and Custom Protocol subnet pages
// and of a protocol the program does not know. The PROFINET gateway and the other
// gateway families share them; the families' pages have no labels in rows 0 to 14.
// An editor opens there only on a white cell that shows the field it writes.

namespace {

using namespace RowParts;

// Shortens the display rule of the numeric Master rows (response timeout, poll delay, output pulse
// and scan rate): a stored NotFilled value shows an empty cell, and any other value shows as
// stored.
constexpr Shown Blank = Shown::BlankIfNotFilled;

// Rows 12 to 14 show nothing on a Master page and open nothing. Bus type 3 fixes
// rows 12 to 16; the extended subnet parameters offer none of rows 13 to 18, except
// the demotion counts on bus type 3.
const std::vector<RowSpec> kMaster = Join({
    {ProtocolRow()},
    SerialRows(Master<&MASTERPARAM::m_strBaudRate>, Master<&MASTERPARAM::m_strDataBits>,
               Master<&MASTERPARAM::m_strParity>, Master<&MASTERPARAM::m_strStopBits>, NotBusType4),
    {
        {.row = MasterRow::SlaveAddress, .grey = Always},
        {.row = MasterRow::TransMode,
         .value = Master<&MASTERPARAM::m_strTransMode>,
         .opens = NotBusType4,
         .choices = Fixed<kTransModes>,
         .select = SelectTransMode},
        {.row = MasterRow::RespTimeout,
         .value = Master<&MASTERPARAM::m_strRespTimeout>,
         .shown = Blank,
         .opens = Always,
         .typed = TypedRespTimeout},
        {.row = MasterRow::PollDelay,
         .value = Master<&MASTERPARAM::m_strPollDelay>,
         .shown = Blank,
         .opens = Always,
         .typed = TypedPollDelay},
        {.row = MasterRow::OutputMode,
         .value = Master<&MASTERPARAM::m_strOutputMode>,
         .opens = Always,
         .choices = Fixed<kOutputModes>,
         .select = SelectOutputMode,
         .close = CloseOutputMode},
        {.row = MasterRow::OutputPulse,
         .value = Master<&MASTERPARAM::m_strOutputPulse>,
         .shown = Blank,
         .grey = MasterPulseLocked,
         .opens = PulseOpen,
         .typed = TypedOutputPulse},
        {.row = MasterRow::ScanRate,
         .value = Master<&MASTERPARAM::m_strScanRate>,
         .shown = Blank,
         .opens = Always,
         .typed = TypedScanRate},
        {.row = MasterRow::CommMode, .grey = Always},
        {.row = MasterRow::CharInterval, .grey = ProfinetOrBus3},
        {.row = MasterRow::CheckMode, .grey = ProfinetOrBus3},
        {.row = MasterRow::StatusWord,
         .labelId = ViewText::StatusWord,
         .value = Master<&MASTERPARAM::m_strStatusWord>,
         .grey = IsBusType3,
         .helpId = EditText::HelpStatusWord,
         .opens = StatusWordOpen,
         .choices = Fixed<kEnableFirst>,
         .select = SelectStatusWord},
        {.row = MasterRow::AutoDemotion,
         .labelId = ViewText::AutoDemotion,
         .value = Master<&MASTERPARAM::m_strAutoDemotion>,
         .grey = DemotionLocked,
         .helpId = EditText::HelpAutoDemotion,
         .opens = DemotionOpen,
         .choices = Fixed<kDisableFirst>,
         .select = SelectSwapRow},
        {.row = MasterRow::DemotionTimes,
         .labelId = ViewText::AutoDemotionTimes,
         .value = Master<&MASTERPARAM::m_strDemotionTimes>,
         .grey = DemotionOff,
         .helpId = EditText::HelpDemotionTimes,
         .opens = DemotionTimingOpen,
         .typed = TypedDemotionTimes},
        {.row = MasterRow::DemotionTime,
         .labelId = ViewText::AutoDemotionTime,
         .value = Master<&MASTERPARAM::m_strDemotionTime>,
         .grey = DemotionOff,
         .helpId = EditText::HelpDemotionTime,
         .opens = DemotionTimingOpen,
         .typed = TypedDemotionTime},
    },
});

// Bus type 3 shows the interface in rows 18 and 19, the extended subnet parameters in
// rows 12 and 13; neither opens an editor there. Bus type 3 fixes rows 15 and 16.
const std::vector<RowSpec> kSlave = Join({
    {ProtocolRow()},
    SerialRows(Slave<&SLAVEPARAM::m_strBaudRate>, Slave<&SLAVEPARAM::m_strDataBits>,
               Slave<&SLAVEPARAM::m_strParity>, Slave<&SLAVEPARAM::m_strStopBits>, Always),
    {
        {.row = SlaveRow::SlaveAddress,
         .value = Slave<&SLAVEPARAM::m_strSlaveAddress>,
         .opens = Always,
         .typed = TypedSlaveAddress},
        {.row = SlaveRow::TransMode,
         .value = Slave<&SLAVEPARAM::m_strTransMode>,
         .opens = Always,
         .choices = Fixed<kTransModes>,
         .select = SelectTransMode},
        {.row = SlaveRow::RespTimeout, .grey = Always},
        {.row = SlaveRow::PollDelay, .grey = Always},
        {.row = SlaveRow::OutputMode, .grey = Always},
        {.row = SlaveRow::OutputPulse, .grey = Always},
        {.row = SlaveRow::ScanRate, .grey = Always},
        {.row = SlaveRow::ExtendedInterface, .value = ExtendedInterface, .grey = ProfinetOrBus3},
        {.row = SlaveRow::ExtendedOtherInterface, .value = ExtendedOtherInterface, .grey = SlaveRow13Grey},
        {.row = SlaveRow::CheckMode, .grey = ProfinetOrBus3},
        {.row = SlaveRow::StatusWord,
         .labelId = ViewText::StatusWord,
         .value = Slave<&SLAVEPARAM::m_strStatusWord>,
         .grey = IsBusType3,
         .helpId = EditText::HelpStatusWord,
         .opens = Not<IsBusType3>,
         .choices = Fixed<kEnableFirst>,
         .select = SelectStatusWord},
        {.row = SlaveRow::ByteSwap,
         .labelId = ViewText::ByteSwap,
         .value = Slave<&SLAVEPARAM::m_strByteSwap>,
         .grey = IsBusType3,
         .helpId = EditText::HelpByteSwap,
         .opens = Not<IsBusType3>,
         .choices = Fixed<kByteSwaps>,
         .select = SelectSwapRow},
        {.row = SlaveRow::Spare, .grey = IsBusType3, .helpId = kBlankHelp},
        {.row = SlaveRow::CommInterface, .value = Bus3Interface, .helpId = kBlankHelp},
        {.row = SlaveRow::OtherInterface, .value = Bus3OtherInterface, .grey = IsBusType3},
    },
});

// Custom Protocol has no transmission mode, and its data bits are not chosen here.
const std::vector<RowSpec> kCustom = Join({
    {ProtocolRow()},
    SerialRows(Custom<&CUSTOMPARAM::m_strBaudRate>, Custom<&CUSTOMPARAM::m_strDataBits>,
               Custom<&CUSTOMPARAM::m_strParity>, Custom<&CUSTOMPARAM::m_strStopBits>, nullptr),
    {
        {.row = CustomRow::SlaveAddress, .grey = Always},
        {.row = CustomRow::TransMode, .grey = Always},
        {.row = CustomRow::RespTimeout, .grey = Always},
        {.row = CustomRow::PollDelay, .grey = Always},
        {.row = CustomRow::OutputMode, .grey = Always},
        {.row = CustomRow::OutputPulse, .grey = Always},
        {.row = CustomRow::ScanRate, .grey = Always},
        {.row = CustomRow::CommMode, .grey = IsProfinet},
        {.row = CustomRow::CharInterval, .grey = IsProfinet},
        {.row = CustomRow::CheckMode, .grey = IsProfinet},
        {.row = CustomRow::StatusWord,
         .labelId = ViewText::StatusWord,
         .value = Custom<&CUSTOMPARAM::m_strStatusWord>,
         .helpId = EditText::HelpStatusWord,
         .opens = Always,
         .choices = Fixed<kEnableFirst>,
         .select = SelectStatusWord},
        {.row = CustomRow::ByteSwap,
         .labelId = ViewText::ByteSwap,
         .value = Custom<&CUSTOMPARAM::m_strByteSwap>,
         .helpId = EditText::HelpByteSwap,
         .opens = Always,
         .choices = Fixed<kByteSwaps>,
         .select = SelectSwapRow},
    },
    BlankHelpRows(),
});

// Only the protocol can be chosen again.
const std::vector<RowSpec> kUnknown = Join({
    {ProtocolRow(), {.row = MasterRow::StatusWord, .helpId = EditText::HelpStatusWord}},
    BlankHelpRows(),
});

}  // namespace

// The first call must follow this file's static initialisation, since both copies are built from
// kMaster. The status word sits at row 15 because it takes the value of LabelledRows. Rows 17 and
// 18, the demotion count and time, share the DemotionOff grey rule and the DemotionTimingOpen
// rule, so they grey and open together.
const std::vector<RowSpec>& MasterSubnetRows(bool family) {
    // Both statics are built on the first call whatever the flag, because control passes both
    // declarations before the return. C++ builds each one once, even when threads race, and the
    // returned references stay valid to the end of the program.
    static const std::vector<RowSpec> profinet = SubnetPage(kMaster, true);
    static const std::vector<RowSpec> others = SubnetPage(kMaster, false);
    // The flag reads the other way round from SubnetPage's: family true returns the copy built
    // with false.
    return family ? others : profinet;
}

// Rows 12 and 13 of this page are ExtendedInterface and ExtendedOtherInterface, the same grid rows
// as CommMode and CharInterval, so they show interface values where the Master page shows none.
// The status word (15) and byte swap (16) rows are grey and closed exactly on bus type 3, since
// IsBusType3 greys them and its negation opens them.
const std::vector<RowSpec>& SlaveSubnetRows(bool family) {
    static const std::vector<RowSpec> profinet = SubnetPage(kSlave, true);
    static const std::vector<RowSpec> others = SubnetPage(kSlave, false);
    return family ? others : profinet;
}

// Unlike the Slave rows, its status word and byte swap rows have no grey rule and open on every
// bus type. SerialRows receives nullptr here where the Master table passes NotBusType4 and the
// Slave table passes Always. Rows 12 to 14 grey only on the PROFINET gateway, through IsProfinet.
// BlankHelpRows is joined into this table and the unknown one only.
const std::vector<RowSpec>& CustomSubnetRows(bool family) {
    static const std::vector<RowSpec> profinet = SubnetPage(kCustom, true);
    static const std::vector<RowSpec> others = SubnetPage(kCustom, false);
    return family ? others : profinet;
}

// The unknown-protocol table gives row 15 a help id and nothing else, so RowSpec::Drawn is false
// for it. The page writes nothing into that row, yet a click there still finds the status word
// help. Its opens rule is null, so it never opens an editor.
const std::vector<RowSpec>& UnknownSubnetRows(bool family) {
    static const std::vector<RowSpec> profinet = SubnetPage(kUnknown, true);
    static const std::vector<RowSpec> others = SubnetPage(kUnknown, false);
    return family ? others : profinet;
}
