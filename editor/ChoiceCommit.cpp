#include <string>

#include "editor/CommitRules.h"
#include "editor/CommitSupport.h"
#include "editor/EditValues.h"
#include "editor/GridRowNames.h"
#include "editor/TreeModel.h"
#include "model/ValueText.h"
#include "res/EditText.h"

// The commit rules of the subnet rows that offer choices.

namespace {

// The gateway runs 7 data bits neither with no parity and one stop bit nor in RTU
// (Custom Protocol has no transmission mode, so only the first part applies).
bool SevenBitConflict(const std::string& dataBits, const std::string& parity, const std::string& stopBits,
                      const std::string* transMode) {
    if (dataBits != "7") return false;
    return (parity == ValueText::None && stopBits == "1") || (transMode && *transMode == ValueText::Rtu);
}

bool AskWarning(UserPrompt& prompt, int id) {
    return prompt.ConfirmCaptioned(EditText::Warning, id);
}

SerialFields Serial(CommitContext& c) {
    return SerialFieldsOf(c.Subnet(), c.State().BusType);
}

TimingFields Timing(CommitContext& c) {
    return TimingFieldsOf(c.Subnet(), c.State().BusType);
}

// A changed protocol or communication mode gives the subnet another branch and page.
void BranchAndPageChanged(CommitContext& c) {
    c.result.branchChanged = true;
    c.result.pageChanged = true;
}

// Removes the subnet's nodes and commands once the user agreed to lose them.
void EmptySubnet(CONFIG& subnet) {
    subnet.m_nNodeCount = 0;
    subnet.m_nCommandCount = 0;
}

}  // namespace

void SelectProtocol(CommitContext& c, const std::string& choice) {
    CONFIG& subnet = c.Subnet();
    const std::string old = subnet.m_strProtocol;
    const bool hadChildren = SubnetShowsChildren(c.project, c.target.slot) && subnet.NodesInUse() > 0;
    subnet.m_strProtocol = choice;
    const bool oldHadBranch = old == ValueText::ModbusMaster || old == ValueText::UserConfig;
    if (old != choice && oldHadBranch && hadChildren) {
        if (AskWarning(c.prompt, EditText::ProtocolChangeQuestion))
            EmptySubnet(subnet);
        else
            subnet.m_strProtocol = old;
    }
    BranchAndPageChanged(c);
}

void CloseProtocol(CommitContext& c, const std::string&) {
    BranchAndPageChanged(c);
}

void SelectBaudRate(CommitContext& c, const std::string& choice) {
    *Serial(c).baudRate = choice;
}

// The close commit applies the seven-bit rule.
void SelectDataBits(CommitContext& c, const std::string& choice) {
    *Serial(c).dataBits = choice;
}

void CloseDataBits(CommitContext& c, const std::string& choice) {
    const SerialFields serial = Serial(c);
    if (SevenBitConflict(choice, *serial.parity, *serial.stopBits, serial.transMode)) {
        *serial.dataBits = "8";
        c.prompt.Message(EditText::SevenDataBits);
    }
}

void SelectParity(CommitContext& c, const std::string& choice) {
    const SerialFields serial = Serial(c);
    if (SevenBitConflict(*serial.dataBits, choice, *serial.stopBits, serial.transMode))
        c.prompt.Message(EditText::SevenDataBits);
    else
        *serial.parity = choice;
}

void SelectStopBits(CommitContext& c, const std::string& choice) {
    const SerialFields serial = Serial(c);
    if (SevenBitConflict(*serial.dataBits, *serial.parity, choice, serial.transMode))
        c.prompt.Message(EditText::SevenDataBits);
    else
        *serial.stopBits = choice;
}

// On a Master subnet every command's check type follows the transmission mode.
void SelectTransMode(CommitContext& c, const std::string& choice) {
    const SerialFields serial = Serial(c);
    if (!serial.transMode) return;
    if (SevenBitConflict(*serial.dataBits, *serial.parity, *serial.stopBits, &choice)) {
        c.prompt.Message(EditText::SevenDataBits);
        return;
    }
    *serial.transMode = choice;
    CONFIG& subnet = c.Subnet();
    if (!IsModbusMaster(subnet) || (choice != ValueText::Rtu && choice != ValueText::Ascii)) return;
    const std::string check(choice == ValueText::Rtu ? ValueText::Crc : ValueText::Lrc);
    for (int i = 0; i < subnet.CommandsInUse(); ++i) subnet.m_command[i].m_strCheckType = check;
}

// Fast output exists only in Change of Value.
void SelectOutputMode(CommitContext& c, const std::string& choice) {
    *Timing(c).outputMode = choice;
    if (choice == ValueText::ChangeOfValue) return;
    CONFIG& subnet = c.Subnet();
    for (int i = 0; i < subnet.CommandsInUse(); ++i)
        subnet.m_command[i].m_strFastOutput = std::string(ValueText::Disable);
}

// The Output Pulse row is editable only under Pulse Output.
void CloseOutputMode(CommitContext& c, const std::string&) {
    c.result.pulseOutput = *Timing(c).outputMode == ValueText::PulseOutput;
    c.result.Redraw(SubnetRow::OutputPulse);
}

// Every subnet starts in Poll Mode, the only mode whose branch has children; leaving
// it drops them once the user agreed.
void SelectCommMode(CommitContext& c, const std::string& choice) {
    CONFIG& subnet = c.Subnet();
    const bool hadChildren = SubnetShowsChildren(c.project, c.target.slot) && subnet.NodesInUse() > 0;
    subnet.m_user.m_strCommMode = choice;
    if (choice != ValueText::PollMode && hadChildren) {
        if (AskWarning(c.prompt, EditText::CommModeChangeQuestion))
            EmptySubnet(subnet);
        else
            subnet.m_user.m_strCommMode = std::string(ValueText::PollMode);
    }
    BranchAndPageChanged(c);
}

// The page's rows 6 to 14 follow the stored mode.
void CloseCommMode(CommitContext& c, const std::string&) {
    c.result.pageChanged = true;
}

// The frame length applies only when a frame ends after a number of bytes.
void SelectControlMode(CommitContext& c, const std::string& choice) {
    c.Subnet().m_user.m_strControlMode = choice;
    c.result.Redraw(FamilyUserRow::FrameLength);
}

void SelectStatusWord(CommitContext& c, const std::string& choice) {
    StatusWordOf(c.Subnet()) = choice;
}

void SelectSwapRow(CommitContext& c, const std::string& choice) {
    CONFIG& subnet = c.Subnet();
    if (IsModbusMaster(subnet)) {
        subnet.m_master.m_strAutoDemotion = choice;
        // The demotion counts are read-only while demotion is off.
        c.result.Redraw(MasterRow::DemotionTimes);
        c.result.Redraw(MasterRow::DemotionTime);
    } else if (IsSlave(subnet)) {
        subnet.m_slave.m_strByteSwap = choice;
    } else if (IsCustom(subnet)) {
        subnet.m_custom.m_strByteSwap = choice;
    }
}

// The send cycle applies only while automatic sending is on.
void SelectAutoSend(CommitContext& c, const std::string& choice) {
    c.Subnet().m_user.m_strAutoSend = choice;
    c.result.Redraw(FamilyUserRow::AutoSendCycle);
}

// The combo box opens on the stored choice, so closing it keeps what it shows.
void CloseUseCrc(CommitContext& c, const std::string& choice) {
    if (choice == ValueText::Enable || choice == ValueText::Disable) c.Subnet().m_user.m_strUseCrc = choice;
}

// The row below shows the interface the subnet does not use.
void CloseInterface(CommitContext& c, const std::string& choice) {
    if (choice == ValueText::Rs485 || choice == ValueText::Rs232)
        c.Subnet().m_user.m_strCommInterface = choice;
    c.result.Redraw(FamilyUserRow::OtherInterface);
}
