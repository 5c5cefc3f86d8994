/*
 * Runs the two steps of viewing a device. ConfirmDeviceInformation queries the firmware and asks
 * about a PLC connection before the dialog opens. GatherDeviceInformation then fills the dialog,
 * wrapping its own query in a station rename when the first step reported a PLC.
 */
#include "netservices/DeviceInformation.h"

#include <thread>

#include "res/NetText.h"
#include "res/StringTable.h"
#include "transfer/TransferTiming.h"

std::optional<bool> ConfirmDeviceInformation(const DeviceQuery& query, DeviceState& device,
                                             UserPrompt& prompt) {
    int plc = 0;
    for (int call = 0; call < kDeviceQueryCalls; ++call) {
        std::this_thread::sleep_for(query.Timing().queryPause);
        plc = query.QueryFirmware(device);
        // QueryFirmware clears the firmware before each call, so a nonzero major means this call
        // got a reply; plc keeps the byte of the last call only.
        if (device.FirmwareMajor != 0) break;
    }
    if (device.FirmwareMajor == 0) prompt.Message(NetText::ConnectionFailed);
    if (plc == 1 && prompt.Ask(NetText::PlcMayDisconnect, LoadString(NetText::PlcMayDisconnect),
                               PromptButtons::YesNo) == PromptAnswer::No)
        return std::nullopt;
    return plc == 1;
}

DeviceInformation GatherDeviceInformation(bool plcConnected, const DeviceQuery& query, StationRename& rename,
                                          const DeviceState& device) {
    if (plcConnected) rename.RenameForExchange(device);
    DeviceInformation info;
    if (device.SelectedDevice) info.deviceName = device.SelectedDevice->stationName;
    // Without a reply only the name is filled, and the rename below is still undone.
    if (const auto reply = query.QueryForInformation(device.DeviceIpAddress)) {
        info.productVersion =
            std::to_string(reply->firmwareMajor) + "." + std::to_string(reply->firmwareMinor);
        info.deviceIp = device.DeviceIpAddress;
        info.deviceMac = device.SelectedDeviceMac;
    }
    if (plcConnected) rename.RestoreStationName(device);
    return info;
}
