/*
 * Plans and sends the configuration part of a download. PlanConfiguration reads the project once
 * and decides the firmware-dependent form. It produces batch packets through BatchPacker plus
 * demotion requests, or a list of single frames, each with the acknowledgement it expects and the
 * text shown on refusal. Planning also rewrites the general commands' stored records.
 * DownloadEngine then sends the parameter packet and, after that, the plan, and stops at the first
 * exchange that is not confirmed.
 */
#include "transfer/DownloadEngine.h"

#include "model/GeneralCommand.h"
#include "model/SubnetProtocol.h"
#include "res/NetText.h"
#include "res/StringTable.h"
#include "res/TransferText.h"
#include "transfer/BatchPacker.h"
#include "transfer/CommandFrame.h"
#include "transfer/ConfigPacket.h"
#include "transfer/DemotionPackets.h"
#include "transfer/DeviceFrame.h"
#include "transfer/ReplyParser.h"
#include "transfer/RequestFrames.h"
#include "transfer/SubnetFrame.h"
#include "transfer/UserCommandFrame.h"

namespace {

// The NotFilled placeholder counts as missing, just like an empty address.
bool IsMissing(const std::string& address) {
    return address.empty() || address == NotFilled;
}

bool SendsGeneralCommands(const CONFIG& config) {
    return IsUserConfig(config) && !IsUserConfigReceiveOnly(config);
}

// The general commands of a subnet, each with its stored record rebuilt for this
// download; with option nibbles the wire copy carries the command's settings.
std::vector<ByteVector> GeneralCommandFrames(CONFIG& config, int slot, bool nibbles) {
    std::vector<ByteVector> frames;
    int running = 0;
    // running counts general commands only, so commands at positions 0 and 3 get indices 0 and 1.
    for (int i = 0; i < config.CommandsInUse(); ++i) {
        INSTRUCTION& command = config.m_command[i];
        if (!IsGeneralCommand(command)) continue;
        RebuildUserCommandFrame(command.m_byFrame, slot, running++);
        // The stored record receives only the rebuilt head and sum; option nibbles go into the
        // wire copy alone.
        const FrameBytes wire = nibbles ? WithOptionNibbles(command.m_byFrame, command) : command.m_byFrame;
        frames.emplace_back(wire.begin(), wire.end());
    }
    return frames;
}

// An answer whose frame is an error reply means the gateway refused an element.
bool CarriesErrorReply(ByteView answer) {
    // A reply too short or too garbled to decode as a frame is not counted as an error reply here.
    if (answer.size() <= kReplyFrameOffset) return false;
    const auto frame = DeviceFrame::Decode(answer.subspan(kReplyFrameOffset));
    return frame && (frame->function & FN_ERROR_FLAG) != 0;
}

}  // namespace

int DownloadPlan::Exchanges() const {
    // The gauge counts one exchange per batch or per frame, plus one per demotion request.
    return static_cast<int>((batched ? batches.size() : frames.size()) + demotion.size());
}

DownloadPlan PlanConfiguration(Project& project, FirmwareVersion firmware, const TransferSettings& settings) {
    DownloadPlan plan;
    plan.batched = firmware.Batches();
    const int last = project.m_State.LastSlot();
    // The UDP path always sends the normal 17-byte subnet frame.
    const auto subnetFrame = [&](int slot) {
        return BuildSubnetFrame(project.m_Config[slot], slot, kBusTypeProfinet, SubnetFrameForm::Normal);
    };
    const auto masterCommands = [&](int slot) {
        std::vector<ByteVector> frames;
        const CONFIG& config = project.m_Config[slot];
        for (int i = 0; i < config.CommandsInUse(); ++i)
            frames.push_back(BuildCommandFrame(config.m_command[i], slot, i));
        return frames;
    };

    // Batch order is the type request first, then for each subnet its subnet frame, then an erase
    // frame and its commands.
    if (plan.batched) {
        BatchPacker packer;
        packer.Add(BuildHeaderFrames().TypeRequestFrame);
        for (int slot = 1; slot <= last; ++slot) {
            CONFIG& config = project.m_Config[slot];
            packer.Add(subnetFrame(slot));
            // A Modbus Master subnet sends its master commands and never general commands.
            if (IsModbusMaster(config)) {
                packer.Add(BuildEraseCommandsFrame(slot, settings.EraseGuard));
                for (const ByteVector& frame : masterCommands(slot)) packer.Add(frame);
            } else if (SendsGeneralCommands(config)) {
                packer.Add(BuildEraseUserCommandsRequest(slot));
                for (const ByteVector& frame : GeneralCommandFrames(config, slot, firmware.OptionNibbles()))
                    packer.Add(frame);
            }
        }
        plan.batches = packer.Finish();
        // Demotion requests exist only on the batched path, and only when the firmware takes them.
        if (firmware.DemotionParams())
            for (int slot = 1; slot <= last; ++slot)
                plan.demotion.push_back(BuildDemotionRequest(project.m_Config[slot], slot));
        return plan;
    }

    using namespace TransferText;
    // The type request expects an FN_READ_GATEWAY_TYPE reply and is tied to slot 0.
    plan.frames.push_back({BuildHeaderFrames().TypeRequestFrame, FN_READ_GATEWAY_TYPE, TypeReplyMissing, 0});
    for (int slot = 1; slot <= last; ++slot) {
        // A refused subnet frame ends the download without a message of its own.
        plan.frames.push_back({subnetFrame(slot), FN_WRITE_SUBNET, 0, slot});
        if (!IsModbusMaster(project.m_Config[slot])) continue;
        plan.frames.push_back(
            {BuildEraseCommandsFrame(slot, settings.EraseGuard), FN_ERASE_COMMANDS, EraseRefused, slot});
        for (ByteVector& frame : masterCommands(slot))
            plan.frames.push_back({std::move(frame), FN_WRITE_COMMAND, CommandRefused, slot});
    }
    // Frame by frame, the general commands come after every subnet.
    for (int slot = 1; slot <= last; ++slot) {
        CONFIG& config = project.m_Config[slot];
        if (!SendsGeneralCommands(config)) continue;
        plan.frames.push_back(
            {BuildEraseUserCommandsRequest(slot), FN_ERASE_USER_COMMANDS, UserEraseRefused, slot});
        // The frame-by-frame path never adds option nibbles.
        for (ByteVector& frame : GeneralCommandFrames(config, slot, false))
            plan.frames.push_back({std::move(frame), FN_WRITE_USER_COMMAND, UserCommandRefused, slot});
    }
    return plan;
}

// The scratch tables are allocated once and reused by every acknowledgement parse.
DownloadEngine::DownloadEngine(GatewayExchange& exchange, UserPrompt& prompt)
    : m_exchange(exchange), m_prompt(prompt), m_scratch(std::make_unique<UploadTables>()) {}

bool DownloadEngine::CheckNodes(const Project& project, UserPrompt& prompt) {
    // Slot 0 is checked too, not only slots 1..LastSlot.
    for (int slot = 0; slot <= project.m_State.LastSlot(); ++slot) {
        const CONFIG& config = project.m_Config[slot];
        for (int n = 0; n < config.NodesInUse(); ++n)
            if (IsMissing(config.m_node[n].m_strAddress)) {
                prompt.Message(TransferText::NodeAddressMissing);
                return false;
            }
    }
    return true;
}

bool DownloadEngine::Fail(int textId) {
    // Text 0 fails silently. Fail always returns false, so callers can return its result directly.
    if (textId != 0) m_prompt.Message(textId);
    return false;
}

bool DownloadEngine::SendParameters(ByteView packet) {
    // A missing reply and a wrong reply both use up a try. Only after all kParameterTries fail is
    // the failure shown.
    for (int attempt = 0; attempt < kParameterTries; ++attempt) {
        const auto result = m_exchange.Request(packet, kParameterAckLimit);
        if (result.reply && IsParameterAck(*result.reply)) return true;
    }
    return Fail(TransferText::WriteFailure);
}

bool DownloadEngine::SendConfiguration(const DownloadPlan& plan) {
    if (plan.batched) {
        if (!SendBatches(plan)) return false;
        // The batches get a request pause before the demotion requests begin.
        m_exchange.Pause(m_exchange.Timing().requestPause);
        if (!SendDemotionParams(plan)) return false;
    } else if (!SendFrames(plan)) {
        return false;
    }
    m_exchange.Pause(m_exchange.Timing().endSettle);
    return true;
}

bool DownloadEngine::SendFrames(const DownloadPlan& plan) {
    for (const DownloadPlan::Frame& f : plan.frames) {
        const ByteVector packet = BuildSingleFramePacket(PKT_CONFIG_WRITE, f.frame);
        // The reply limit comes from the frame's function byte at index 0.
        const auto result = m_exchange.Request(packet, SingleFrameReplyLimit(f.frame[0]));
        if (!result.sent) return Fail(NetText::SendFailure);
        // The parse must yield exactly the acknowledgement function the plan expects for this
        // frame.
        const ReplyQuery asked{f.slot, 0, SubnetFrameForm::Normal};
        if (!result.reply || ParseReplyFrame(*result.reply, asked, *m_scratch) != f.expected)
            return Fail(f.failureText);
    }
    return true;
}

bool DownloadEngine::SendBatches(const DownloadPlan& plan) {
    for (const ByteVector& packet : plan.batches) {
        // A batch answer is read up to the size of the batch packet itself.
        const auto result = m_exchange.Request(packet, packet.size());
        if (!result.sent) return Fail(NetText::SendFailure);
        // A missing answer, a wrong command or length, or an error frame inside the answer all
        // count as a refusal.
        if (!result.reply || !IsBatchAnswer(*result.reply) || CarriesErrorReply(*result.reply))
            return Fail(TransferText::BatchRefused);
    }
    return true;
}

bool DownloadEngine::SendDemotionParams(const DownloadPlan& plan) {
    for (const ByteVector& request : plan.demotion) {
        const auto result = m_exchange.Request(request, kDemotionAckSize);
        if (!result.sent) return Fail(NetText::SendFailure);
        if (!result.reply || !IsDemotionAck(*result.reply)) return Fail(TransferText::DemotionWriteFailed);
    }
    return true;
}
