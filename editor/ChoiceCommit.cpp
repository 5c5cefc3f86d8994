/*
 * Applies a value picked from a grid combo box to the project. CommitSelection stores the choice
 * in the field that the target row maps to. It then always runs CommitComboClose, which shows the
 * stored value again and applies the rules that are checked on close. Subnet rows go through
 * SelectSubnetRow and CloseSubnetRow, which pick fields by bus type and protocol; command rows map
 * to a field through CommandField. A change that would drop a subnet's nodes and commands asks
 * first and is undone on refusal, and both entry points mark the project modified whatever the
 * target.
 */
#include <string>

#include "editor/CommitSupport.h"
#include "editor/EditValues.h"
#include "editor/GridPages.h"
#include "editor/TreeModel.h"
#include "editor/ValueCommit.h"
#include "res/EditText.h"

namespace {

// The gateway runs 7 data bits neither with no parity and one stop bit nor in RTU
// (Custom Protocol has no transmission mode, so only the first part applies).
bool SevenBitConflict(const std::string& dataBits, const std::string& parity, const std::string& stopBits,
                      const std::string* transMode) {
    // Example: data bits "7" with parity None and stop bits "1" conflicts. With parity Even it
    // conflicts only when a mode is given and it is RTU.
    if (dataBits != "7") return false;
    return (parity == ValueText::None && stopBits == "1") || (transMode && *transMode == ValueText::Rtu);
}

bool AskWarning(UserPrompt& prompt, int id) {
    return prompt.ConfirmCaptioned(EditText::Warning, id);
}

// What row 12 of a subnet page holds.
enum class Row12 { CommMode, Interface, ControlMode };

Row12 Row12Kind(const Project& p, const CONFIG& c) {
    // Order matters: a PROFINET User Config subnet gets the comm mode even when extended subnet
    // parameters are on.
    if (p.m_State.BusType == kBusTypeProfinet && IsUserConfig(c)) return Row12::CommMode;
    if (p.m_State.ExtendedSubnetParams) return Row12::Interface;
    return Row12::ControlMode;
}

// Returns a reference, so SelectSubnetRow writes and CloseSubnetRow reads the same field that
// Row12Kind picks.
std::string& Row12Field(const Project& p, CONFIG& c) {
    switch (Row12Kind(p, c)) {
        case Row12::CommMode:
            return c.m_user.m_strCommMode;
        case Row12::Interface:
            return c.m_user.m_strCommInterface;
        default:
            return c.m_user.m_strControlMode;
    }
}

bool IsBus3UserConfig(const Project& p, const CONFIG& c) {
    return p.m_State.BusType == kBusTypeProfibusAdaptive && IsUserConfig(c);
}

void SelectProtocol(Project& p, int slot, const std::string& choice, UserPrompt& prompt, CommitResult& r) {
    CONFIG& c = p.m_Config[slot];
    const std::string old = c.m_strProtocol;
    // Measured before the new protocol is written, so it reflects the branch as it was shown.
    const bool hadChildren = SubnetShowsChildren(p, slot) && c.NodesInUse() > 0;
    c.m_strProtocol = choice;
    const bool oldHadBranch = old == ValueText::ModbusMaster || old == ValueText::UserConfig;
    // Only leaving Modbus Master or User Config with nodes in use asks. Yes clears the node and
    // command counts, no restores the old protocol, and the cell then shows whichever protocol is
    // stored.
    if (old != choice && oldHadBranch && hadChildren) {
        if (AskWarning(prompt, EditText::ProtocolChangeQuestion)) {
            c.m_nNodeCount = 0;
            c.m_nCommandCount = 0;
        } else {
            c.m_strProtocol = old;
        }
    }
    r.SetCell(0, c.m_strProtocol);
    r.rebuildBranch = true;
    r.refillPage = true;
}

void SelectCommMode(Project& p, int slot, const std::string& choice, UserPrompt& prompt, CommitResult& r) {
    CONFIG& c = p.m_Config[slot];
    const bool hadChildren = SubnetShowsChildren(p, slot) && c.NodesInUse() > 0;
    c.m_user.m_strCommMode = choice;
    // Every subnet starts in Poll Mode, the only mode whose branch has children.
    if (choice != ValueText::PollMode && hadChildren) {
        // Refusing restores Poll Mode rather than the chosen mode, since only Poll Mode could have
        // had children.
        if (AskWarning(prompt, EditText::CommModeChangeQuestion)) {
            c.m_nNodeCount = 0;
            c.m_nCommandCount = 0;
        } else {
            c.m_user.m_strCommMode = std::string(ValueText::PollMode);
        }
    }
    r.SetCell(12, c.m_user.m_strCommMode);
    r.rebuildBranch = true;
    r.refillPage = true;
}

void SelectSubnetRow(Project& p, const EditTarget& t, const std::string& choice, UserPrompt& prompt,
                     CommitResult& r) {
    CONFIG& c = p.m_Config[t.slot];
    const int bus = p.m_State.BusType;
    // Both field sets point into the CONFIG for the current bus. The transmission-mode pointer can
    // be null, which case 6 checks.
    SerialFields serial = SerialFieldsOf(c, bus);
    TimingFields timing = TimingFieldsOf(c, bus);
    switch (t.row) {
        case 0:
            SelectProtocol(p, t.slot, choice, prompt, r);
            break;
        case 1:
            *serial.baudRate = choice;
            break;
        case 2:
            *serial.dataBits = choice;
            break;  // the close commit applies the seven-bit rule
        case 3:
            // The new parity is tested together with the stored data bits, stop bits and mode. On
            // a conflict the old value stays and the close commit shows it again.
            if (SevenBitConflict(*serial.dataBits, choice, *serial.stopBits, serial.transMode))
                prompt.Message(EditText::SevenDataBits);
            else
                *serial.parity = choice;
            break;
        case 4:
            if (SevenBitConflict(*serial.dataBits, *serial.parity, choice, serial.transMode))
                prompt.Message(EditText::SevenDataBits);
            else
                *serial.stopBits = choice;
            break;
        case 6: {
            if (!serial.transMode) break;
            // The candidate mode is passed by address, so RTU is tested before it is stored.
            if (SevenBitConflict(*serial.dataBits, *serial.parity, *serial.stopBits, &choice)) {
                prompt.Message(EditText::SevenDataBits);
                break;
            }
            *serial.transMode = choice;
            if (IsModbusMaster(c)) {
                // On a Modbus Master subnet each command in use gets CRC for RTU and LRC for
                // ASCII. Any other mode leaves the check types alone.
                const std::string check(choice == ValueText::Rtu ? ValueText::Crc : ValueText::Lrc);
                if (choice == ValueText::Rtu || choice == ValueText::Ascii)
                    for (int i = 0; i < c.CommandsInUse(); ++i) c.m_command[i].m_strCheckType = check;
            }
            break;
        }
        case 9: {
            *timing.outputMode = choice;
            // Row 10 is shaded unless pulse output is picked, and the flag goes back to the view.
            // Any choice other than change-of-value disables fast output on each command in use.
            const bool pulse = choice == ValueText::PulseOutput;
            r.pulseOutput = pulse;
            r.SetShade(10, !pulse);
            if (choice != ValueText::ChangeOfValue)
                for (int i = 0; i < c.CommandsInUse(); ++i)
                    c.m_command[i].m_strFastOutput = std::string(ValueText::Disable);
            break;
        }
        case 12:
            if (Row12Kind(p, c) == Row12::CommMode) {
                SelectCommMode(p, t.slot, choice, prompt, r);
            } else {
                Row12Field(p, c) = choice;
                r.refillPage = true;
            }
            break;
        case 14:
            if (bus == kBusTypeProfinet && IsUserConfig(c)) c.m_user.m_strCheckMode = choice;
            break;
        case 15:
            // Row 15 is auto-send on a PROFIBUS adaptive User Config subnet, and the status word
            // otherwise.
            if (IsBus3UserConfig(p, c)) {
                c.m_user.m_strAutoSend = choice;
                r.refillPage = true;
            } else {
                StatusWordOf(c) = choice;
            }
            break;
        case 16:
            if (IsModbusMaster(c)) {
                c.m_master.m_strAutoDemotion = choice;
                // Disabling auto-demotion shades rows 17 and 18, and enabling it unshades them.
                const bool grey = choice == ValueText::Disable;
                r.SetShade(17, grey);
                r.SetShade(18, grey);
            } else if (IsSlave(c)) {
                c.m_slave.m_strByteSwap = choice;
            } else if (IsCustom(c)) {
                c.m_custom.m_strByteSwap = choice;
            }
            break;
        case 17:
            if (IsBus3UserConfig(p, c)) c.m_user.m_strUseCrc = choice;
            break;
        case 18:
            if (bus == kBusTypeProfibusAdaptive) c.m_user.m_strCommInterface = choice;
            break;
        default:
            break;
    }
}

std::string* CommandField(const Project& p, const CONFIG& c, INSTRUCTION& cmd, int row) {
    // Rows 1 to 4 map only for commands of a PROFINET User Config subnet, while rows 7, 9, 10 and
    // 11 map for any command. Rows 2 and 7 both reach the byte-swap field, and nullptr means the
    // row stores nothing.
    const bool userCommand = p.m_State.BusType == kBusTypeProfinet && IsUserConfig(c);
    switch (row) {
        case 1:
            return userCommand ? &cmd.m_strFastOutput : nullptr;
        case 2:
            return userCommand ? &cmd.m_strByteSwap : nullptr;
        case 3:
            return userCommand ? &cmd.m_strRespByteSwap : nullptr;
        case 4:
            return userCommand ? &cmd.m_strTimeoutAction : nullptr;
        case 7:
            return &cmd.m_strByteSwap;
        case 9:
            return &cmd.m_strScanType;
        case 10:
            return &cmd.m_strFastOutput;
        case 11:
            return &cmd.m_strTimeoutAction;
        default:
            return nullptr;
    }
}

INSTRUCTION* CommandOf(Project& p, const EditTarget& t) {
    CONFIG& c = p.m_Config[t.slot];
    // The index is one-based: 0, or a number past the commands in use, gives nullptr.
    if (t.index < 1 || t.index > c.CommandsInUse()) return nullptr;
    return &c.m_command[t.index - 1];
}

bool ValidTarget(const EditTarget& t) {
    // Only the value column and a slot below kSlotCount pass. Otherwise both commits skip the
    // field but still mark the project modified.
    return t.col == 1 && t.slot >= 0 && t.slot < kSlotCount;
}

// Close commit of a subnet row: the cell shows the stored value again.
void CloseSubnetRow(Project& p, const EditTarget& t, const std::string& choice, UserPrompt& prompt,
                    CommitResult& r) {
    CONFIG& c = p.m_Config[t.slot];
    const int bus = p.m_State.BusType;
    SerialFields serial = SerialFieldsOf(c, bus);
    TimingFields timing = TimingFieldsOf(c, bus);
    switch (t.row) {
        case 0:
            r.SetCell(0, c.m_strProtocol);
            r.rebuildBranch = true;
            r.refillPage = true;
            break;
        case 1:
            r.SetCell(1, *serial.baudRate);
            break;
        case 2:
            // Tests the chosen value, which the select step has already stored. Example: "7" with
            // parity None and one stop bit is reset to "8", with a message.
            if (SevenBitConflict(choice, *serial.parity, *serial.stopBits, serial.transMode)) {
                *serial.dataBits = "8";
                prompt.Message(EditText::SevenDataBits);
            }
            r.SetCell(2, *serial.dataBits);
            break;
        case 3:
            r.SetCell(3, *serial.parity);
            break;
        case 4:
            r.SetCell(4, *serial.stopBits);
            break;
        case 6:
            if (serial.transMode) r.SetCell(6, *serial.transMode);
            break;
        case 9: {
            r.SetCell(9, *timing.outputMode);
            const bool pulse = *timing.outputMode == ValueText::PulseOutput;
            r.pulseOutput = pulse;
            r.SetShade(10, !pulse);
            break;
        }
        case 12:
            r.SetCell(12, Row12Field(p, c));
            r.refillPage = true;
            break;
        case 14:
            if (bus == kBusTypeProfinet && IsUserConfig(c)) r.SetCell(14, c.m_user.m_strCheckMode);
            break;
        case 15:
            r.SetCell(15, IsBus3UserConfig(p, c) ? c.m_user.m_strAutoSend : StatusWordOf(c));
            break;
        case 16:
            if (IsModbusMaster(c))
                r.SetCell(16, c.m_master.m_strAutoDemotion);
            else if (IsSlave(c))
                r.SetCell(16, c.m_slave.m_strByteSwap);
            else if (IsCustom(c))
                r.SetCell(16, c.m_custom.m_strByteSwap);
            else if (IsBus3UserConfig(p, c))
                r.SetCell(16, c.m_user.m_strAutoSendCycle);
            break;
        case 17:
            if (IsBus3UserConfig(p, c)) {
                // Only Enable or Disable is stored; any other text leaves the stored value, which
                // the cell then shows.
                if (choice == ValueText::Enable || choice == ValueText::Disable)
                    c.m_user.m_strUseCrc = choice;
                r.SetCell(17, c.m_user.m_strUseCrc);
            }
            break;
        case 18:
            if (bus == kBusTypeProfibusAdaptive) {
                if (choice == ValueText::Rs485 || choice == ValueText::Rs232)
                    c.m_user.m_strCommInterface = choice;
                r.SetCell(18, c.m_user.m_strCommInterface);
                // Row 19 shows the interface that was not picked.
                r.SetCell(19, OtherInterface(c.m_user.m_strCommInterface));
            }
            break;
        default:
            break;
    }
}

void MarkModified(Project& p, CommitResult& r) {
    p.m_State.ConfigModified = true;
    r.modified = true;
}

}  // namespace

CommitResult CommitSelection(Project& p, const EditTarget& t, const std::string& choice, UserPrompt& prompt) {
    CommitResult r;
    if (ValidTarget(t)) {
        if (t.kind == ItemKind::Subnet) {
            SelectSubnetRow(p, t, choice, prompt, r);
        } else if (t.kind == ItemKind::Command) {
            if (INSTRUCTION* cmd = CommandOf(p, t))
                if (std::string* field = CommandField(p, p.m_Config[t.slot], *cmd, t.row)) *field = choice;
        }
    }
    // The close commit's result is appended, so one selection both stores and redisplays. A
    // refused or rejected choice shows the stored value again.
    r.Append(CommitComboClose(p, t, choice, prompt));
    MarkModified(p, r);
    return r;
}

CommitResult CommitComboClose(Project& p, const EditTarget& t, const std::string& choice,
                              UserPrompt& prompt) {
    CommitResult r;
    if (ValidTarget(t)) {
        if (t.kind == ItemKind::Subnet) {
            CloseSubnetRow(p, t, choice, prompt, r);
        } else if (t.kind == ItemKind::Command) {
            if (INSTRUCTION* cmd = CommandOf(p, t))
                if (const std::string* field = CommandField(p, p.m_Config[t.slot], *cmd, t.row))
                    r.SetCell(t.row, *field);
        }
    }
    // Marks the project even when nothing was stored, so CommitSelection sets the flag twice.
    MarkModified(p, r);
    return r;
}
