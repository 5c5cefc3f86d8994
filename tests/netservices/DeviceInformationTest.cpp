/*
 * Tests ConfirmDeviceInformation and GatherDeviceInformation against a GatewaySim on loopback. The
 * fixture aims the query at the simulator with short timeouts and pauses. It fills the DeviceState
 * with a chosen DCP device, its IP and its MAC, and adds a RecordingEthernet that keeps the raw
 * frames StationRename sends. Confirm queries the device first. It returns false, true or nullopt
 * depending on the reply's PLC flag and the user's answer. Gather then builds the dialog's four
 * strings, renaming the station around its own query only when asked to.
 */
#include <gtest/gtest.h>

#include "netservices/DeviceInformation.h"
#include "res/NetText.h"
#include "sim/GatewaySim.h"
#include "support/FakeNetwork.h"
#include "support/ScriptedPrompt.h"

namespace {

using namespace std::chrono_literals;

class DeviceInformationTest : public ::testing::Test {
protected:
    // Local port 0, as in the other query tests, keeps parallel tests off one fixed port. The 1 ms
    // pauses keep retries and renames quick.
    void SetUp() override {
        ASSERT_TRUE(sim.Start());
        timing.devicePort = sim.Port();
        timing.localPort = 0;
        timing.queryTimeout = 50ms;
        timing.queryPause = 1ms;
        timing.dcpSetPause = 1ms;
        DcpDevice chosen;
        chosen.mac = {0x02, 0x42, 0x52, 0x4B, 0x00, 0x01};
        chosen.adapter = "eth-a";
        chosen.stationName = "gw-01";
        device.SelectedDevice = chosen;
        device.DeviceIpAddress = "127.0.0.1";
        device.SelectedDeviceMac = "02-42-52-4B-00-01";
    }
    // Makes the simulator report a two-subnet device with firmware 1.5 and the given PLC flag. The
    // firmware comes back as the version text "1.5".
    void Identity(std::uint8_t plc) {
        sim::Identity id;
        id.deviceType = sim::kTypeTwoSubnets;
        id.firmwareMajor = 1;
        id.firmwareMinor = 5;
        id.plcConnected = plc;
        sim.SetIdentity(id);
    }

    sim::GatewaySim sim;
    NetTiming timing;
    DeviceState device;
    ScriptedPrompt prompt;
    RecordingEthernet raw;
    DcpDeviceTable table;
};

// Without a PLC connection, Confirm asks nothing, returns false and stores the firmware. Gathering
// without a rename sends no raw frames and fills all four fields.
TEST_F(DeviceInformationTest, AnsweringDeviceOpensTheDialogWithItsIdentity) {
    Identity(0);
    const DeviceQuery query(timing);
    EXPECT_EQ(ConfirmDeviceInformation(query, device, prompt), false);
    EXPECT_TRUE(prompt.asked.empty());
    EXPECT_EQ(device.FirmwareMajor, 1);
    EXPECT_EQ(device.FirmwareMinor, 5);

    StationRename rename(raw, table, prompt, timing);
    EXPECT_EQ(GatherDeviceInformation(false, query, rename, device),
              (DeviceInformation{"gw-01", "1.5", "127.0.0.1", "02-42-52-4B-00-01"}));
    EXPECT_TRUE(raw.SentFrames().empty());
}

// Dropping requests 1 to 13 silences the device for both calls. Confirm makes two passes of five
// tries, 10 requests in all, and shows ConnectionFailed. Gather's query adds three more, and only
// the station name is left.
TEST_F(DeviceInformationTest, SilentDeviceGivesTheMessageAndOnlyTheName) {
    for (int i = 1; i <= 13; ++i) sim.AddFault(i, sim::Fault::Drop);
    const DeviceQuery query(timing);
    EXPECT_EQ(ConfirmDeviceInformation(query, device, prompt), false);
    EXPECT_EQ(prompt.Ids(), std::vector<int>{NetText::ConnectionFailed});
    EXPECT_EQ(sim.Received().size(), 10u);  // two calls of five tries

    StationRename rename(raw, table, prompt, timing);
    EXPECT_EQ(GatherDeviceInformation(false, query, rename, device),
              (DeviceInformation{"gw-01", "", "", ""}));
    EXPECT_EQ(sim.Received().size(), 13u);
}

// With the PLC flag set, No gives nullopt after a Yes/No PlcMayDisconnect question, and Yes gives
// true. Gathering with the rename then sends six raw frames and still reports the firmware.
TEST_F(DeviceInformationTest, PlcConnectionAsksAndRenamesAroundTheQuery) {
    Identity(1);
    const DeviceQuery query(timing);
    ScriptedPrompt no({PromptAnswer::No});
    EXPECT_EQ(ConfirmDeviceInformation(query, device, no), std::nullopt);
    EXPECT_EQ(no.Ids(), std::vector<int>{NetText::PlcMayDisconnect});
    EXPECT_EQ(no.asked.front().buttons, PromptButtons::YesNo);

    ScriptedPrompt yes({PromptAnswer::Yes});
    EXPECT_EQ(ConfirmDeviceInformation(query, device, yes), true);

    StationRename rename(raw, table, prompt, timing);
    const DeviceInformation info = GatherDeviceInformation(true, query, rename, device);
    EXPECT_EQ(info.productVersion, "1.5");
    // Get, Identify, Set of the temporary name; then Get, Identify, Set of "gw-01".
    const auto sent = raw.SentFrames();
    ASSERT_EQ(sent.size(), 6u);
    EXPECT_EQ(sent[2].bytes[20], 4);  // a Set
    // The temporary name begins with "gw--"; the restored name is the five bytes "gw-01".
    EXPECT_EQ(std::string(sent[2].bytes.begin() + 36, sent[2].bytes.begin() + 40), "gw--");
    EXPECT_EQ(std::string(sent[5].bytes.begin() + 36, sent[5].bytes.begin() + 41), "gw-01");
    EXPECT_TRUE(prompt.asked.empty());
}

}  // namespace
