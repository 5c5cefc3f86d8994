/*
 * Handlers that keep a device's direct-query mode and address in step with a dialog's tick box and
 * address field.
 */
#include "transfer/EthernetConfig.h"

namespace {

constexpr const char* kNoAddress = "0.0.0.0";

}  // namespace

void OnServiceFunctionClicked(DeviceState& device, bool ticked) {
    device.DirectQueryMode = !ticked;
}

void OnEthernetConfigOK(DeviceState& device, bool ticked, const std::string& address) {
    if (ticked) {
        // A ticked box makes OK act like cancel.
        OnEthernetConfigCancel(device);
        return;
    }
    device.DeviceIpAddress = address;
    // Direct query is on only for a non-empty address other than 0.0.0.0.
    device.DirectQueryMode = !address.empty() && address != kNoAddress;
}

void OnEthernetConfigCancel(DeviceState& device) {
    device.DeviceIpAddress.clear();
    device.DirectQueryMode = false;
}
