/*
 * Checks a project against the gateway, then writes it over Ethernet. Download runs CheckProject,
 * then QueryDevice, then the firmware and layout checks and the questions, and only then Exchange.
 * Exchange sends the parameter block and the configuration plan through one GatewayExchange.
 * m_completed links Download to the restart afterwards: WantsRestart asks its question only after
 * a Completed outcome.
 */
#include "transfer/EthernetDownload.h"

#include "mapping/DownloadChecks.h"
#include "model/CommandSpan.h"
#include "model/NumberText.h"
#include "model/SubnetProtocol.h"
#include "res/NetText.h"
#include "res/StringTable.h"
#include "res/TransferText.h"
#include "transfer/ConfigPacket.h"
#include "transfer/DownloadEngine.h"
#include "transfer/GatewayExchange.h"
#include "transfer/ParameterBlock.h"
#include "transfer/RestartPacket.h"
#include "transfer/SubnetSwap.h"

namespace {

// Write mappings are addressed from this value, so a write's end is compared with the output byte
// count only after subtracting it.
constexpr std::int64_t kOutputAreaStart = 0x4000;
const std::string kNoBytes = "0";
const std::string kSevenDataBits = "7";

// A function code in neither this set nor the write set is never reported by
// FirstCommandBeyondModules.
bool IsReadFunction(const std::string& code) {
    return code == "1" || code == "2" || code == "3" || code == "4";
}

bool IsWriteFunction(const std::string& code) {
    return code == "5" || code == "6" || code == "15" || code == "16";
}

// Both the empty text and NotFilled count as a missing node address.
bool IsMissing(const std::string& address) {
    return address.empty() || address == NotFilled;
}

// The data bits of the subnet's own protocol block; empty for an unknown protocol.
std::string DataBitsOf(const CONFIG& config) {
    if (IsModbusMaster(config)) return config.m_master.m_strDataBits;
    if (IsSlave(config)) return config.m_slave.m_strDataBits;
    if (IsCustom(config)) return config.m_custom.m_strDataBits;
    if (IsUserConfig(config)) return config.m_user.m_strDataBits;
    return {};
}

// The message id is also the string id of the question; any answer other than Yes counts as No.
bool Yes(UserPrompt& prompt, int id) {
    return prompt.Ask(id, LoadString(id), PromptButtons::YesNo) == PromptAnswer::Yes;
}

}  // namespace

bool CheckBeforeEthernetDownload(const Project& project, UserPrompt& prompt) {
    for (auto check : {CheckCommandParams, CheckMappingRange, CheckMappingConflict}) {
        const MappingResult result = check(project);
        if (!result.Passed()) {
            // The failing result is shown before returning, and the checks after it do not run.
            ShowMappingResult(prompt, result);
            return false;
        }
    }
    return true;
}

int FirstCommandBeyondModules(const Project& project, int slot) {
    const FIELDBUS& bus = project.m_FieldBus;
    const std::int64_t inputBytes = ClampSpanValue(ParseDecimal(bus.m_strInputBytes));
    const std::int64_t outputBytes = ClampSpanValue(ParseDecimal(bus.m_strOutputBytes));
    const CONFIG& config = project.m_Config[slot];
    // Only the commands in use are checked, in table order, so the lowest failing index is
    // returned. For example, a read whose parsed address is 16 and byte count 8, left as they are
    // by ClampSpanValue, ends at 24; with 20 input bytes it is returned.
    for (int i = 0; i < config.CommandsInUse(); ++i) {
        const INSTRUCTION& c = config.m_command[i];
        const std::int64_t end =
            ClampSpanValue(ParseHex(c.m_strMappingAddress)) + ClampSpanValue(ParseDecimal(c.m_strByteCount));
        if (IsReadFunction(c.m_strFunctionCode) && end > inputBytes) return i;
        // A write at parsed address 0x4010 with 20 bytes ends 36 bytes past kOutputAreaStart,
        // which is beyond an output count of 32.
        if (IsWriteFunction(c.m_strFunctionCode) && end - kOutputAreaStart > outputBytes) return i;
    }
    return -1;
}

EthernetDownload::EthernetDownload(EthernetTransferServices& services, UserPrompt& prompt,
                                   EthernetTransferView& view)
    : m_services(services), m_prompt(prompt), m_view(view) {}

bool EthernetDownload::CheckProject(const Project& project) {
    using namespace TransferText;
    const ProjectState& state = project.m_State;
    // At most one question per subnet; No ends the download.
    for (int slot = 1; slot <= state.LastSlot(); ++slot)
        if (FirstCommandBeyondModules(project, slot) >= 0 && !Yes(m_prompt, ModuleRangeQuestion))
            return false;

    // The node limit applies only to the two-subnet model and sums the node counts of subnets 1
    // and 2.
    if (state.GatewayModel == kModelTwoSubnets &&
        project.m_Config[1].m_nNodeCount + project.m_Config[2].m_nNodeCount > kMaxNodesOnTwoSubnets)
        return Refuse(TooManyNodes);
    // These used to run after the station was renamed; nothing needs the device for them.
    const CONFIG& root = project.m_Config[0];
    // Every node of slot 0 needs an address; the first missing one refuses the whole download.
    for (int n = 0; n < root.NodesInUse(); ++n)
        if (IsMissing(root.m_node[n].m_strAddress)) return Refuse(InvalidNodeAddress);
    // Refused only when both counts are the text "0"; one nonzero side is enough.
    if (project.m_FieldBus.m_strInputBytes == kNoBytes && project.m_FieldBus.m_strOutputBytes == kNoBytes)
        return Refuse(NoProfinetBytes);
    if (!DownloadEngine::CheckNodes(project, m_prompt)) {
        ShowFailed();
        return false;
    }
    // A module table past its limits cannot come from the editor or a file; it is not sent.
    if (!BuildParameterBlock(project.m_FieldBus, project.m_Modules)) return Refuse(WriteFailure);
    return true;
}

// Shows the message, then the failed status, and returns false, so a check can end with return
// Refuse(id).
bool EthernetDownload::Refuse(int messageId) {
    m_prompt.Message(messageId);
    ShowFailed();
    return false;
}

void EthernetDownload::ShowFailed() {
    m_view.SetStatus(LoadString(TransferText::DownloadFailed));
}

// Tries up to kDeviceQueryCalls times, with the query pause before each call. VerifyDeviceType is
// set only around the call, so a reply from the other model sets DeviceTypeMismatch instead of
// changing the project's model. A mismatch ends at once, while FirmwareMajor 0 (no reply) tries
// again.
std::optional<int> EthernetDownload::QueryDevice(Project& project) {
    DeviceState& device = project.m_Device;
    int plc = 0;
    for (int call = 0; call < kDeviceQueryCalls; ++call) {
        m_services.clock.Sleep(m_services.timing.queryPause);
        device.VerifyDeviceType = true;
        device.DeviceTypeMismatch = false;
        plc = m_services.query.QueryDeviceInfo(project.m_State, device);
        device.VerifyDeviceType = false;
        if (device.DeviceTypeMismatch) {
            m_prompt.Message(TransferText::OtherModel);
            return std::nullopt;
        }
        if (device.FirmwareMajor != 0) return plc;
    }
    m_prompt.Message(NetText::ConnectionFailed);
    return std::nullopt;
}

EthernetDownload::Outcome EthernetDownload::Download(Project& project) {
    using namespace TransferText;
    if (!CheckProject(project)) return Outcome::Ended;
    const auto plc = QueryDevice(project);
    if (!plc) {
        ShowFailed();
        return Outcome::Ended;
    }

    const DeviceState& device = project.m_Device;
    // An assumed firmware, when present, replaces the reported version for every gate below.
    const FirmwareVersion firmware =
        m_services.assumedFirmware.value_or(FirmwareVersion{device.FirmwareMajor, device.FirmwareMinor});
    ProjectState& state = project.m_State;
    // When the firmware cannot take 7 data bits for this model, any subnet whose protocol block
    // says "7" refuses the download.
    if (!firmware.DataBits7(state.GatewayModel)) {
        for (int slot = 1; slot <= state.LastSlot(); ++slot)
            if (DataBitsOf(project.m_Config[slot]) == kSevenDataBits) {
                Refuse(NoDataBits7);
                return Outcome::Ended;
            }
    }
    // Only the two-subnet model has a port layout to compare; a mismatch swaps subnets 1 and 2 in
    // the caller's copy and marks it modified.
    if (state.GatewayModel == kModelTwoSubnets && state.PortLayout != firmware.PortLayout()) {
        // Either answer ends: the engineer looks at the swapped project and starts again.
        if (!Yes(m_prompt, PortLayoutQuestion)) return Outcome::Ended;
        SwapSubnetParameters(project);
        state.PortLayout = firmware.PortLayout();
        state.ConfigModified = true;
        return Outcome::LayoutSwapped;
    }
    // Only a PLC-connection byte of exactly 1 counts as a PLC holding the gateway.
    const bool plcHolds = *plc == 1;
    if (plcHolds && !Yes(m_prompt, DownloadPlcQuestion)) return Outcome::Ended;

    // From here the gateway's configuration is being replaced: an earlier completed
    // download no longer stands for what it will hold.
    m_completed = false;
    m_view.SetStatus(LoadString(EthernetDownloading));
    // The rename, the settle pause, the exchange, the second pause and both restores run in this
    // order; the restores run whether or not the exchange was confirmed.
    if (plcHolds) {
        m_services.rename.RenameForExchange(device);
        m_services.clock.Sleep(m_services.timing.renameSettle);
    }
    const bool confirmed = Exchange(project, firmware);
    if (plcHolds) {
        m_services.clock.Sleep(m_services.timing.restoreSettle);
        m_services.rename.RestoreStationName(device);
        m_services.rename.RestoreIpParameters(device);
    }
    if (!confirmed) {
        ShowFailed();
        return Outcome::Failed;
    }
    m_view.SetStatus(LoadString(EthernetDownloadCompleted));
    m_completed = true;
    return Outcome::Completed;
}

bool EthernetDownload::Exchange(Project& project, FirmwareVersion firmware) {
    const auto block = BuildParameterBlock(project.m_FieldBus, project.m_Modules);
    const DownloadPlan plan = PlanConfiguration(project, firmware, m_services.settings);
    auto link = m_services.transport.Open(project.m_Device.DeviceIpAddress);
    if (!link) {
        m_prompt.Message(NetText::ConnectionFailed);
        return false;
    }
    // CheckProject refused a module table that makes no block.
    if (!block) return false;
    GatewayExchange exchange(*link, m_services.clock, m_services.timing, &m_view);
    // The gauge counts one exchange for the parameter block plus the plan's exchanges.
    exchange.Plan(1 + plan.Exchanges());
    DownloadEngine engine(exchange, m_prompt);
    // The configuration goes out only after the parameter block was confirmed.
    return engine.SendParameters(block->Encode(PKT_CONFIG_WRITE)) && engine.SendConfiguration(plan);
}

bool EthernetDownload::WantsRestart() {
    return m_completed && m_prompt.Confirm(TransferText::RestartQuestion);
}

bool EthernetDownload::Restart(const DeviceState& device) {
    const auto packet = BuildRestartPacket(m_services.settings.RestartGuardWord);
    auto link = m_services.transport.Open(device.DeviceIpAddress);
    bool sent = false;
    if (packet && link) {
        // Datagrams that were already waiting are thrown away, so the later Drain reports only on
        // the restart packet.
        link->Drain();
        sent = link->Send(*packet) == static_cast<std::ptrdiff_t>(packet->size());
        // No answer comes; a port that nobody listens on turns the packet away meanwhile.
        if (sent) {
            m_services.clock.Sleep(m_services.timing.requestPause);
            sent = link->Drain();
        }
    }
    if (!sent) m_prompt.Message(TransferText::RestartFailed);
    return sent;
}
