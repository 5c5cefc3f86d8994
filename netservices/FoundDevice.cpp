/*
 * Turns one gateway's device information reply into the six display texts of a Device Search row;
 * only the MAC text depends on the search mode.
 */
#include "netservices/FoundDevice.h"

#include <cctype>
#include <cstdio>

#include "model/ModelChoice.h"
#include "res/NetText.h"
#include "res/StringTable.h"

namespace {

// The two known subnet device types map to gateway model names, and every other type shows the
// localized other-equipment text.
std::string ModelName(std::uint32_t deviceType) {
    if (deviceType == DEVTYPE_THREE_SUBNET) return kGatewayModelNames[kModelThreeSubnets];
    if (deviceType == DEVTYPE_TWO_SUBNET) return kGatewayModelNames[kModelTwoSubnets];
    return LoadString(NetText::OtherEquipment);
}

}  // namespace

FoundDevice EnterFoundDevice(const DeviceInfoReply& reply, SearchMode mode, int number) {
    FoundDevice device;
    char serial[16];
    // Width 2 right-aligns the number, so 7 gives " 7" and 12 gives "12"; the 16-byte buffer holds
    // any int.
    std::snprintf(serial, sizeof serial, "%2d", number);
    device.serialNumber = serial;
    device.model = ModelName(reply.deviceType);
    device.ip = FormatIpv4(reply.ip);
    device.mac = FormatMac(reply.mac);
    if (mode == SearchMode::Direct)
        for (char& c : device.mac) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    device.firmware = reply.VersionText();
    device.state =
        LoadString(reply.remoteConfigAllowed ? NetText::RemoteConfigAllowed : NetText::RemoteConfigDisabled);
    return device;
}
