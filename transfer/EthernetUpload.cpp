/*
 * Reads a gateway's configuration over Ethernet into an EthernetUploadResult, leaving the open
 * project as it was. Upload queries the device, asks about a PLC, and renames a held station
 * around Exchange before restoring its name. Exchange reads the parameter block and then every
 * subnet through one UploadEngine. BuildEthernetUploadedProject turns a completed result into a
 * new project.
 */
#include "transfer/EthernetUpload.h"

#include "model/ProjectLoader.h"
#include "res/NetText.h"
#include "res/StringTable.h"
#include "res/TransferText.h"
#include "transfer/GatewayExchange.h"
#include "transfer/UploadEngine.h"
#include "transfer/UploadedConfig.h"

EthernetUpload::EthernetUpload(EthernetTransferServices& services, UserPrompt& prompt,
                               EthernetTransferView& view)
    : m_services(services), m_prompt(prompt), m_view(view) {}

EthernetUploadResult EthernetUpload::Upload(const Project& open) {
    using namespace TransferText;
    EthernetUploadResult result;
    // State and device are copied into the result, so the query writes the reply's model, layout
    // and firmware there, not into the open project.
    result.state = open.m_State;
    result.device = open.m_Device;
    DeviceState& device = result.device;

    // Without VerifyDeviceType the reply's type gives the model and layout of the staging.
    int plc = 0;
    device.VerifyDeviceType = false;
    // Stops at the first call with a nonzero FirmwareMajor; no type check is made, since the reply
    // sets the model.
    for (int call = 0; call < kDeviceQueryCalls; ++call) {
        m_services.clock.Sleep(m_services.timing.queryPause);
        plc = m_services.query.QueryDeviceInfo(result.state, device);
        if (device.FirmwareMajor != 0) break;
    }
    if (device.FirmwareMajor == 0) {
        m_prompt.Message(NetText::ConnectionFailed);
        m_view.SetStatus(LoadString(UploadFailed));
        return result;
    }
    result.firmware =
        m_services.assumedFirmware.value_or(FirmwareVersion{device.FirmwareMajor, device.FirmwareMinor});
    // The firmware is already in the result, so the caller has it even after a No; that return
    // leaves completed false and the status unchanged.
    const bool plcHolds = plc == 1;
    if (plcHolds && m_prompt.Ask(UploadPlcQuestion, LoadString(UploadPlcQuestion), PromptButtons::YesNo) !=
                        PromptAnswer::Yes)
        return result;

    m_view.SetStatus(LoadString(EthernetUploading));
    if (plcHolds) {
        m_services.rename.RenameForExchange(device);
        m_services.clock.Sleep(m_services.timing.renameSettle);
    }
    result.completed = Exchange(result);
    // The IP parameters are not restored after an upload.
    if (plcHolds) {
        m_services.clock.Sleep(m_services.timing.restoreSettle);
        m_services.rename.RestoreStationName(device);
    }
    m_view.SetStatus(LoadString(result.completed ? EthernetUploadCompleted : UploadFailed));
    return result;
}

bool EthernetUpload::Exchange(EthernetUploadResult& result) {
    auto link = m_services.transport.Open(result.device.DeviceIpAddress);
    if (!link) {
        m_prompt.Message(NetText::ConnectionFailed);
        return false;
    }
    GatewayExchange exchange(*link, m_services.clock, m_services.timing, &m_view);
    // Only the parameter read is planned; the engine's later exchanges raise the gauge total as
    // they run.
    exchange.Plan(1);
    UploadEngine engine(exchange, m_prompt);
    auto parameters = engine.ReadParameters();
    if (!parameters) return false;
    result.parameters = std::move(*parameters);
    // The slot count comes from the model that the device query put into result.state.
    return engine.ReadSubnets(result.state.LastSlot(), result.firmware, *result.tables);
}

Project BuildEthernetUploadedProject(const EthernetUploadResult& result, Project fresh) {
    fresh.m_State.GatewayModel = result.state.GatewayModel;
    fresh.m_State.PortLayout = result.state.PortLayout;
    const DeviceState& device = result.device;
    // The clicked device's IP, mask and gateway go in with the uploaded parameters.
    ApplyUploadedParameters(result.parameters,
                            {device.ClickedDeviceIp, device.ClickedDeviceMask, device.ClickedDeviceGateway},
                            fresh);
    // The UDP path always reads the normal form of the subnet records.
    ApplyUploadedConfig(*result.tables, SubnetFrameForm::Normal, fresh);
    ApplyUploadedDemotion(*result.tables, fresh);
    ApplyUploadedGeneralCommands(*result.tables, result.firmware.OptionNibbles(), fresh);
    // Runs last, after every table has been applied to fresh.
    RecalcByteCounts(fresh);
    return fresh;
}
