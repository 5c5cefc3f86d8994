/*
 * Runs the serial download step by step, stopping at the first failure. Run checks node addresses
 * and a pending conflict, reads the gateway type, labels the steps, then sends the subnet frames
 * and the general commands. Each frame goes through Send, which does one RunSerialExchange and
 * parses the reply into m_reply. ReadGatewayType fills m_reply before ShowSteps reads typeData
 * from it. Every failure path ends in Fail, which prompts the user and marks the status lines as
 * failed.
 */
#include "transfer/SerialDownload.h"

#include "model/GeneralCommand.h"
#include "model/NumberText.h"
#include "model/SubnetProtocol.h"
#include "res/StringTable.h"
#include "res/TransferText.h"
#include "res/ViewText.h"
#include "transfer/CommandFrame.h"
#include "transfer/DeviceFrame.h"
#include "transfer/RequestFrames.h"
#include "transfer/SerialExchange.h"
#include "transfer/SubnetFrame.h"
#include "transfer/UserCommandFrame.h"

namespace {

// An address counts as missing when it is empty or still holds the NotFilled text.
bool IsMissing(const std::string& address) {
    return address.empty() || address == NotFilled;
}

// The number a subnet slot goes by in the download's messages: slot 0 is "4".
int SubnetNumber(int slot) {
    return slot == 0 ? kSlotCount : slot;
}

}  // namespace

SerialDownload::SerialDownload(SerialLine& line, MillisecondClock& clock, const TransferTiming& timing,
                               const TransferSettings& settings, UserPrompt& prompt, SerialTransferView& view)
    : m_line(line), m_clock(clock), m_timing(timing), m_settings(settings), m_prompt(prompt), m_view(view) {}

bool SerialDownload::Run(Project& project) {
    // Node addresses are checked before anything is written to the line.
    if (!CheckNodes(project)) return false;
    // The question is asked only when a conflict was found, and any answer but Yes cancels the
    // download.
    if (project.m_State.ConflictFound &&
        m_prompt.Ask(TransferText::ConflictQuestion, LoadString(TransferText::ConflictQuestion),
                     PromptButtons::YesNo) != PromptAnswer::Yes)
        return false;

    m_view.SetStatus(0, LoadString(TransferText::Downloading));
    m_view.SetStatus(1, LoadString(TransferText::PleaseWait));
    m_view.ShowMarkers(false);
    // The step labels are cleared here and filled only after the gateway type is known.
    for (int step = 0; step < SerialTransferView::kStepLabels; ++step) m_view.SetStepLabel(step, {});

    if (!ReadGatewayType(project)) return false;
    // typeData[0] is valid here because ReadGatewayType succeeded.
    ShowSteps(m_reply.typeData[0]);
    if (!SendSubnets(project) || !SendGeneralCommands(project)) return false;

    m_clock.Sleep(m_timing.serialDownloadSettle);
    m_view.SetStepLabel(0, {});
    m_view.SetStatus(1, LoadString(TransferText::DownloadComplete));
    return true;
}

bool SerialDownload::CheckNodes(const Project& project) {
    // Only the nodes in use are checked, and one missing address in any slot stops the download.
    for (const CONFIG& config : project.m_Config)
        for (int n = 0; n < config.NodesInUse(); ++n)
            if (IsMissing(config.m_node[n].m_strAddress)) {
                Fail(TransferText::InvalidNodeAddress, LoadString(TransferText::InvalidNodeAddress));
                return false;
            }
    return true;
}

bool SerialDownload::ReadGatewayType(const Project& project) {
    const HeaderFrames headers = BuildHeaderFrames();
    const SerialReply reply = RunSerialExchange(m_line, m_clock, headers.TypeRequestFrame,
                                                m_timing.serialDownloadType, kSerialDownloadBuffer);
    if (reply.timedOut) {
        Fail(TransferText::DownloadTypeTimeout, LoadString(TransferText::DownloadTypeTimeout));
        return false;
    }
    if (ParseDownloadReply(reply.bytes, m_reply) != FN_READ_GATEWAY_TYPE) {
        Fail(TransferText::DownloadError, LoadString(TransferText::DownloadError));
        return false;
    }
    // The type byte must equal the type derived from the project's bus type.
    if (m_reply.typeData[0] != GatewayTypeOf(project.m_State.BusType)) {
        // Later attempts in this dialog find the port closed and time out.
        m_line.Close();
        Fail(TransferText::GatewayTypeMismatch, LoadString(TransferText::GatewayTypeMismatch));
        return false;
    }
    return true;
}

void SerialDownload::ShowSteps(std::uint8_t gatewayType) {
    int first = 0;
    // Only types 1, 2 and 4 get labels; any other type leaves the labels blank.
    if (gatewayType == 1)
        first = TransferText::StepDeviceNet;
    else if (gatewayType == 2 || gatewayType == 4)
        first = TransferText::StepProfibus;
    else
        return;
    m_view.SetStepLabel(0, LoadString(first));
    m_view.SetStepLabel(1, LoadString(TransferText::StepModbusParameters));
    m_view.SetStepLabel(2, LoadString(TransferText::StepModbusCommands));
}

bool SerialDownload::SendSubnets(Project& project) {
    m_view.ShowMarkers(true);
    // The form is chosen once and used for every slot.
    const SubnetFrameForm form = SubnetFormFor(project.m_State);
    for (int slot = 0; slot < kSlotCount; ++slot) {
        const CONFIG& config = project.m_Config[slot];
        const ByteVector subnet = BuildSubnetFrame(config, slot, project.m_State.BusType, form);
        if (!Send(subnet, FN_WRITE_SUBNET, slot, TransferText::SubnetFrameTimeout,
                  TransferText::SubnetFrameFailed))
            return false;
        // The erase is sent after the subnet frame and before the command frames, and command i is
        // written with index i.
        if (IsModbusMaster(config)) {
            if (!Send(BuildEraseCommandsFrame(slot, m_settings.EraseGuard), FN_ERASE_COMMANDS, slot,
                      TransferText::EraseCommandsTimeout, TransferText::EraseCommandsFailed))
                return false;
            for (int i = 0; i < config.CommandsInUse(); ++i)
                if (!Send(BuildCommandFrame(config.m_command[i], slot, i), FN_WRITE_COMMAND, slot,
                          TransferText::CommandFrameTimeout, TransferText::CommandFrameFailed))
                    return false;
        }
        // A slot is marked done only after all of its frames were acknowledged.
        m_view.MarkSubnetDone(slot);
    }
    return true;
}

bool SerialDownload::SendGeneralCommands(Project& project) {
    for (int slot = 0; slot < kSlotCount; ++slot) {
        CONFIG& config = project.m_Config[slot];
        // Only User Config subnets that are not receive-only get general commands.
        if (!IsUserConfig(config) || IsUserConfigReceiveOnly(config)) continue;
        if (!Send(BuildEraseUserCommandsRequest(slot), FN_ERASE_USER_COMMANDS, slot,
                  TransferText::EraseUserCommandsTimeout, TransferText::EraseUserCommandsFailed))
            return false;
        // running counts only general commands, so they are numbered without gaps. For example,
        // general commands at positions 0 and 2 become 0 and 1.
        int running = 0;
        for (int i = 0; i < config.CommandsInUse(); ++i) {
            INSTRUCTION& command = config.m_command[i];
            if (!IsGeneralCommand(command)) continue;
            RebuildUserCommandFrame(command.m_byFrame, slot, running++);
            if (!Send(command.m_byFrame, FN_WRITE_USER_COMMAND, slot, TransferText::UserCommandTimeout,
                      TransferText::UserCommandFailed))
                return false;
        }
    }
    return true;
}

bool SerialDownload::Send(ByteView frame, std::uint8_t expected, int slot, int timeoutText, int failedText) {
    const SerialReply reply =
        RunSerialExchange(m_line, m_clock, frame, m_timing.serialDownloadFrame, kSerialDownloadBuffer);
    // A timed-out reply is not parsed. A failure of 0 means the frame was acknowledged.
    int failure = 0;
    if (reply.timedOut)
        failure = timeoutText;
    else if (ParseDownloadReply(reply.bytes, m_reply) != expected)
        failure = failedText;
    if (failure == 0) return true;
    // For example, a failure on slot 0 shows the Subnet text, then 4, then the failure text.
    Fail(failure, LoadString(ViewText::Subnet) + FormatDecimal(SubnetNumber(slot)) + LoadString(failure));
    return false;
}

void SerialDownload::Fail(int id, const std::string& text) {
    m_prompt.Ask(id, text, PromptButtons::Ok);
    m_view.SetStatus(0, {});
    m_view.SetStatus(1, LoadString(TransferText::DownloadFailed));
}
