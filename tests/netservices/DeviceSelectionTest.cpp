/*
 * Tests DeviceSelection, which drives a device search through ticks, prompts and row clicks.
 * FakeDeviceSearch is driven directly: Find reports a gateway, next sets the start result and
 * Running shows whether capture is on. StartSearch and Refresh begin a search that the sixth
 * OnTick completes. A click records the row in the DeviceState. When the selection is for an
 * operation, the click also makes that row the target and ends the capture.
 */
#include <gtest/gtest.h>

#include "netservices/DeviceSelection.h"
#include "res/NetText.h"
#include "support/FakeDeviceSearch.h"
#include "support/ScriptedPrompt.h"

namespace {

using Tick = DeviceSelection::Tick;

class DeviceSelectionTest : public ::testing::Test {
protected:
    // Collects the results of n ticks in order.
    std::vector<Tick> RunTicks(DeviceSelection& selection, int n) {
        std::vector<Tick> ticks;
        for (int i = 0; i < n; ++i) ticks.push_back(selection.OnTick());
        return ticks;
    }

    FakeDeviceSearch search;
    DeviceState device;
    ScriptedPrompt prompt;
};

// Five Progress ticks are followed by Completed on the sixth and then Idle. Capture has stopped by
// then, and SearchAgainHint has been shown once.
TEST_F(DeviceSelectionTest, EmptySearchCompletesOnTheSixthTickWithTheHintOnce) {
    DeviceSelection selection(search, device, prompt);
    EXPECT_TRUE(selection.StartSearch({}));
    EXPECT_EQ(RunTicks(selection, 7),
              (std::vector<Tick>{Tick::Progress, Tick::Progress, Tick::Progress, Tick::Progress,
                                 Tick::Progress, Tick::Completed, Tick::Idle}));
    EXPECT_FALSE(search.Running());
    EXPECT_EQ(prompt.Ids(), std::vector<int>{NetText::SearchAgainHint});

    // A second empty search after Refresh shows no hint.
    EXPECT_TRUE(selection.Refresh({}));
    EXPECT_EQ(selection.m_nSearchTicks, 0);
    EXPECT_EQ(RunTicks(selection, 6).back(), Tick::Completed);
    EXPECT_EQ(prompt.Ids(), std::vector<int>{NetText::SearchAgainHint});
}

// A found device calls the row callback once and sets m_bDeviceFound, which keeps the hint from
// being shown.
TEST_F(DeviceSelectionTest, FoundDeviceSuppressesTheHint) {
    DeviceSelection selection(search, device, prompt);
    int rows = 0;
    selection.StartSearch([&] { ++rows; });
    search.Find(FoundGateway(5));
    EXPECT_EQ(rows, 1);
    EXPECT_TRUE(selection.m_bDeviceFound);
    RunTicks(selection, 6);
    // Refresh keeps the found flag: the empty second search has no hint either.
    selection.Refresh({});
    RunTicks(selection, 6);
    EXPECT_TRUE(prompt.asked.empty());
}

// next makes the search fail to start with NoCaptureAdapter. The reason is shown with id 0 and the
// text from SearchMessageText, and the ticks stay Idle.
TEST_F(DeviceSelectionTest, SearchThatCannotStartShowsWhyAndEnds) {
    search.next = {0, NetText::NoCaptureAdapter};
    DeviceSelection selection(search, device, prompt);
    EXPECT_FALSE(selection.StartSearch({}));
    ASSERT_EQ(prompt.asked.size(), 1u);
    EXPECT_EQ(prompt.asked[0].id, 0);
    EXPECT_EQ(prompt.asked[0].text, SearchMessageText(NetText::NoCaptureAdapter));
    EXPECT_EQ(selection.OnTick(), Tick::Idle);
}

TEST_F(DeviceSelectionTest, ClickForAnOperationChoosesTheTarget) {
    DeviceSelection selection(search, device, prompt);
    selection.m_bForOperation = true;
    selection.StartSearch({});
    search.Find(FoundGateway(5));
    search.Find(FoundGateway(6));
    selection.OnClick(1);
    EXPECT_EQ(device.ClickedDeviceIndex, 1);
    EXPECT_EQ(device.DeviceIpAddress, "192.168.0.6");
    EXPECT_EQ(device.SelectedDeviceIndex, 1);
    EXPECT_EQ(device.SelectedDeviceMac, "02-42-52-4B-00-06");
    EXPECT_EQ(device.SelectedDeviceMask, "255.255.255.0");
    EXPECT_EQ(device.SelectedDeviceGateway, "192.168.0.1");
    EXPECT_EQ(device.SelectedDevice, FoundGateway(6));
    EXPECT_EQ(device.ClickedDeviceIp, "192.168.0.6");
    EXPECT_TRUE(selection.CheckLogin());
    EXPECT_TRUE(prompt.asked.empty());
    EXPECT_FALSE(search.Running());
}

// Without the operation flag only the Clicked fields change; the address and the selected device
// stay empty.
TEST_F(DeviceSelectionTest, ClickWithoutOperationOnlyRemembersTheClick) {
    DeviceSelection selection(search, device, prompt);
    selection.StartSearch({});
    search.Find(FoundGateway(5));
    selection.OnClick(0);
    EXPECT_EQ(device.ClickedDeviceIndex, 0);
    EXPECT_EQ(device.ClickedDeviceIp, "192.168.0.5");
    EXPECT_EQ(device.ClickedDeviceMask, "255.255.255.0");
    EXPECT_EQ(device.ClickedDeviceGateway, "192.168.0.1");
    EXPECT_TRUE(device.DeviceIpAddress.empty());
    EXPECT_FALSE(device.SelectedDevice);
}

// CheckLogin refuses with SelectADevice each time no valid row is clicked: right after the new
// search, after a click on -1, and after a click on a row 7 that does not exist.
TEST_F(DeviceSelectionTest, LoginWithoutAClickedRowAsksForOne) {
    DeviceSelection selection(search, device, prompt);
    selection.m_bForOperation = true;
    device.ClickedDeviceIndex = 3;  // left by an earlier dialog: a new search forgets it
    selection.StartSearch({});
    search.Find(FoundGateway(5));
    EXPECT_FALSE(selection.CheckLogin());
    selection.OnClick(0);
    selection.OnClick(-1);  // the empty area below the rows
    EXPECT_EQ(device.ClickedDeviceIndex, -1);
    EXPECT_FALSE(selection.CheckLogin());
    selection.OnClick(7);  // no such row
    EXPECT_FALSE(selection.CheckLogin());
    EXPECT_EQ(prompt.Ids(),
              (std::vector<int>{NetText::SelectADevice, NetText::SelectADevice, NetText::SelectADevice}));
}

// A refused login stops the capture, but the ticks go on to Completed and the hint follows the
// SelectADevice message.
TEST_F(DeviceSelectionTest, RefusedLoginEndsTheCapturesButNotTheTicks) {
    DeviceSelection selection(search, device, prompt);
    selection.StartSearch({});
    EXPECT_FALSE(selection.CheckLogin());
    EXPECT_FALSE(search.Running());
    EXPECT_TRUE(selection.Searching());
    EXPECT_EQ(RunTicks(selection, 6).back(), Tick::Completed);
    EXPECT_EQ(prompt.Ids(), (std::vector<int>{NetText::SelectADevice, NetText::SearchAgainHint}));
}

// OnCancel stops capture, Refresh starts it again, and destroying the selection stops it.
TEST_F(DeviceSelectionTest, CancelAndTheEndOfTheSelectionStopTheSearch) {
    {
        DeviceSelection selection(search, device, prompt);
        selection.StartSearch({});
        selection.OnCancel();
        EXPECT_FALSE(search.Running());
        selection.Refresh({});
        EXPECT_TRUE(search.Running());
    }
    EXPECT_FALSE(search.Running());
}

}  // namespace
