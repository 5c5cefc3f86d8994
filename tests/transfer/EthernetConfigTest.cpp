/*
 * Checks how the Ethernet settings dialog's OK, Cancel and service-function handlers set the
 * device target and whether it is queried directly. Each case starts from an earlier direct
 * target, which shows what each handler overwrites.
 */
#include <gtest/gtest.h>

#include "transfer/EthernetConfig.h"

namespace {

enum class Button { OK, Cancel };

struct ConfigCase {
    const char* name;
    bool ticked;
    const char* typed;
    Button button;
    const char* address;
    bool direct;
};

TEST(EthernetConfig, OkAndCancelSetTheTargetAndTheQueryMode) {
    const ConfigCase cases[] = {
        {"OK ticked leaves no target", true, "192.168.0.20", Button::OK, "", false},
        {"OK with an address queries it directly", false, "192.168.0.20", Button::OK, "192.168.0.20", true},
        {"OK with 0.0.0.0 stores it, but broadcasts", false, "0.0.0.0", Button::OK, "0.0.0.0", false},
        {"OK with no address broadcasts", false, "", Button::OK, "", false},
        {"Cancel empties the target", false, "192.168.0.20", Button::Cancel, "", false},
        {"Cancel ticked too", true, "", Button::Cancel, "", false},
    };
    for (const ConfigCase& c : cases) {
        SCOPED_TRACE(c.name);
        // A target chosen earlier in Device Select, queried directly before.
        DeviceState device;
        device.DeviceIpAddress = "10.1.1.1";
        device.DirectQueryMode = true;
        if (c.button == Button::OK)
            OnEthernetConfigOK(device, c.ticked, c.typed);
        else
            OnEthernetConfigCancel(device);
        EXPECT_EQ(device.DeviceIpAddress, c.address);
        EXPECT_EQ(device.DirectQueryMode, c.direct);
    }
}

TEST(EthernetConfig, ServiceFunctionClickSwitchesTheQueryMode) {
    DeviceState device;
    device.DeviceIpAddress = "10.1.1.1";
    // The flag passed in is inverted into DirectQueryMode: false gives direct query and true turns
    // it off.
    OnServiceFunctionClicked(device, false);
    EXPECT_TRUE(device.DirectQueryMode);
    OnServiceFunctionClicked(device, true);
    EXPECT_FALSE(device.DirectQueryMode);
    EXPECT_EQ(device.DeviceIpAddress, "10.1.1.1");  // the address changes only on OK or Cancel
}

}  // namespace
