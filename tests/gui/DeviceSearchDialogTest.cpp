/*
 * Tests the device search dialog with canned UDP replies from a peer on the loopback address. The
 * dialog broadcasts on a timer, lists each answering gateway with a running number, and enables
 * Refresh when done. Choosing a row enables Login and copies that gateway's address and firmware
 * into the shared DeviceState. Direct query mode asks one known address once, with no timer. The
 * last test sends a real broadcast from inside a network namespace. It is skipped when a veth pair
 * cannot be made.
 */
#include <wx/button.h>
#include <wx/dcmemory.h>
#include <wx/gauge.h>
#include <wx/listctrl.h>
#include <wx/renderer.h>
#include <wx/stattext.h>

#include <algorithm>

#include "GuiDriver.h"
#include "ListViewText.h"
#include "netservices/ui/DeviceSearchDialog.h"
#include "sim/GatewaySim.h"
#include "support/BroadcastGateways.h"
#include "support/NetNamespace.h"
#include "support/SearchReplies.h"
#include "support/UdpResponder.h"

namespace {

using namespace std::chrono_literals;

// The search state label when a search ends; most tests poll for it.
const char* const kComplete = "The search is complete.";

class DeviceSearchTest : public ::testing::Test {
protected:
    void TearDown() override {
        FlushPendingDeletes();
        EXPECT_TRUE(dialogs.Done()) << "a scripted dialog never opened";
    }

    // The broadcast goes to a peer on 127.0.0.1: only a namespace of the test's own may
    // see a real one. The peer answers from a thread of the test, which a busy machine may
    // run late: a search that expects answers waits long enough for them, one that
    // expects none only briefly.
    static NetTiming Loopback(std::uint16_t port, std::chrono::milliseconds replyWait) {
        NetTiming timing;
        timing.broadcastAddress = {127, 0, 0, 1};
        timing.devicePort = port;
        // Port 0 lets the system pick a free local port.
        timing.localPort = 0;
        timing.broadcastTick = 5ms;
        timing.broadcastReceiveTimeout = replyWait;
        timing.queryTimeout = replyWait;
        return timing;
    }
    // Long enough for a reply from a late-running responder thread.
    static constexpr std::chrono::milliseconds kAnswered{2000};
    // A search that expects no replies ends after only brief waits.
    static constexpr std::chrono::milliseconds kSilent{20};

    DeviceState device;
    DialogScript dialogs;
};

TEST_F(DeviceSearchTest, BroadcastListsBothGatewaysAndAClickChoosesOne) {
    // One canned reply per gateway, so the list should hold two rows.
    UdpResponder gateways({ThreeSubnetReply(), TwoSubnetReply()});
    DeviceSearchDialog dialog(nullptr, device, Loopback(gateways.Port(), kAnswered));
    dialog.Show();
    EXPECT_EQ(Label(&dialog), "Device Search");
    wxListView* list = dialog.List();
    EXPECT_EQ(ColumnTitles(list), (std::vector<std::string>{"Serial Number", "Model", "IP Address",
                                                            "MAC Address", "Firmware Version", "State"}));
    EXPECT_TRUE(AllColumnsCentred(list));
    EXPECT_EQ(Label(dialog.SearchState()), "Searching");
    // Both buttons stay disabled while the search runs.
    EXPECT_FALSE(dialog.LoginButton()->IsEnabled());
    EXPECT_FALSE(dialog.RefreshButton()->IsEnabled());

    ASSERT_TRUE(PumpUntil([&] { return Label(dialog.SearchState()) == kComplete; }));
    EXPECT_EQ(dialog.Progress()->GetValue(), 100);
    EXPECT_TRUE(dialog.RefreshButton()->IsEnabled());
    EXPECT_FALSE(dialog.LoginButton()->IsEnabled());
    ASSERT_EQ(list->GetItemCount(), 2);
    // The running number in the first column has a leading space.
    EXPECT_EQ(RowTexts(list, 0),
              (std::vector<std::string>{" 1", "QR850-XT-3SP", "192.168.0.20", "02-42-52-4B-0A-BC", "2.0",
                                        "Allow Remote Configuration"}));
    EXPECT_EQ(RowTexts(list, 1),
              (std::vector<std::string>{" 2", "QR850-XT-SP", "192.168.0.21", "02-42-52-4B-0A-BD", "1.12",
                                        "Disable Remote Configuration"}));

    // A click on the second row, as the mouse makes it.
    wxRect row;
    ASSERT_TRUE(list->GetItemRect(1, row));
    RealInput mouse;
    ASSERT_TRUE(mouse.Front(&dialog)) << "the dialog never became the active window";
    // The middle of row 1, converted from list coordinates into a screen point for the real mouse.
    mouse.Click(WindowPoint(list, row.GetPosition() + wxPoint(row.width / 2, row.height / 2)));
    ASSERT_TRUE(PumpUntil([&] { return dialog.LoginButton()->IsEnabled(); }));
    EXPECT_EQ(list->GetFirstSelected(), 1);
    EXPECT_EQ(device.DeviceIpAddress, "192.168.0.21");
    EXPECT_EQ(device.FirmwareText, "1.12");
    // A chosen row's firmware text "1.12" is split into major 1 and minor 12.
    EXPECT_EQ(device.FirmwareMajor, 1);
    EXPECT_EQ(device.FirmwareMinor, 12);

    // Refresh starts over: an empty list, and the buttons wait for the new search.
    wxCommandEvent refresh(wxEVT_BUTTON, DeviceSearchDialog::IDC_REFRESH);
    // ProcessEvent handles the click synchronously, so the reset state can be checked on the next
    // line.
    dialog.RefreshButton()->GetEventHandler()->ProcessEvent(refresh);
    EXPECT_EQ(Label(dialog.SearchState()), "Searching");
    EXPECT_EQ(list->GetItemCount(), 0);
    EXPECT_EQ(dialog.Progress()->GetValue(), 0);
    EXPECT_FALSE(dialog.LoginButton()->IsEnabled());
    EXPECT_FALSE(dialog.RefreshButton()->IsEnabled());
    ASSERT_TRUE(PumpUntil([&] { return Label(dialog.SearchState()) == kComplete; }));
    EXPECT_EQ(list->GetItemCount(), 2);
}

// Each column is at least as wide as the toolkit's header needs for the whole title.
TEST_F(DeviceSearchTest, ColumnTitlesAreNotCutOff) {
    UdpResponder silent({});
    DeviceSearchDialog dialog(nullptr, device, Loopback(silent.Port(), kSilent));
    dialog.Show();
    wxListView* list = dialog.List();
    int columns = 0;
    for (int column = 0; column < list->GetColumnCount(); ++column) {
        wxListItem item;
        item.SetMask(wxLIST_MASK_TEXT);
        list->GetColumn(column, item);
        wxBitmap canvas(600, 40);
        wxMemoryDC dc(canvas);
        dc.SetFont(list->GetFont());
        wxHeaderButtonParams title;
        title.m_labelText = item.GetText();
        title.m_labelFont = list->GetFont();
        // Drawing a header with the column's title into an off-screen bitmap returns the width the
        // toolkit needs for that title.
        const int needed = wxRendererNative::Get().DrawHeaderButton(list, dc, wxRect(0, 0, 600, 40), 0,
                                                                    wxHDR_SORT_ICON_NONE, &title);
        EXPECT_GE(list->GetColumnWidth(column), needed) << item.GetText();
        columns += list->GetColumnWidth(column);
    }
    // The list shows every column without scrolling.
    EXPECT_GE(list->GetClientSize().x, columns);
    // Lets the search run to its end before the test finishes.
    ASSERT_TRUE(PumpUntil([&] { return Label(dialog.SearchState()) == kComplete; }));
}

TEST_F(DeviceSearchTest, NoAnswerCompletesAfterTheSixthTick) {
    UdpResponder silent({});
    DeviceSearchDialog dialog(nullptr, device, Loopback(silent.Port(), kSilent));
    dialog.Show();
    ASSERT_TRUE(PumpUntil([&] { return Label(dialog.SearchState()) == kComplete; }));
    // Six ticks are counted, but only five broadcasts reach the peer.
    EXPECT_EQ(dialog.Search().m_nSearchTicks, 6);
    // The peer's thread may read the last broadcast after the search has ended.
    EXPECT_TRUE(PumpUntil([&] { return silent.Received().size() >= 5; }));
    EXPECT_EQ(silent.Received().size(), 5u);
    EXPECT_EQ(dialog.List()->GetItemCount(), 0);
    EXPECT_EQ(dialog.Progress()->GetValue(), 100);
    EXPECT_TRUE(dialog.RefreshButton()->IsEnabled());
    EXPECT_FALSE(dialog.LoginButton()->IsEnabled());
}

TEST_F(DeviceSearchTest, LoginClosesWithTheClickedGatewayAndCancelKeepsTheTarget) {
    UdpResponder gateways({ThreeSubnetReply(), TwoSubnetReply()});
    dialogs.Then([](wxDialog& d) {
        auto& search = dynamic_cast<DeviceSearchDialog&>(d);
        ASSERT_TRUE(PumpUntil([&] { return search.List()->GetItemCount() == 2; }));
        // The script selects row 0 directly and presses OK, which is Login.
        search.List()->Select(0);
        DialogScript::Click(wxID_OK)(d);
    });
    {
        DeviceSearchDialog dialog(nullptr, device, Loopback(gateways.Port(), kAnswered));
        EXPECT_EQ(dialog.ShowModal(), wxID_OK);
    }
    // Login copied row 0's address into the device state.
    EXPECT_EQ(device.DeviceIpAddress, "192.168.0.20");

    dialogs.Then(DialogScript::Click(wxID_CANCEL));
    DeviceSearchDialog again(nullptr, device, Loopback(gateways.Port(), kAnswered));
    EXPECT_EQ(again.ShowModal(), wxID_CANCEL);
    // Cancel leaves the address chosen earlier unchanged.
    EXPECT_EQ(device.DeviceIpAddress, "192.168.0.20");
}

TEST_F(DeviceSearchTest, DirectModeAsksTheTargetOnce) {
    sim::GatewaySim gateway;
    ASSERT_TRUE(gateway.Start());
    // Direct mode asks only DeviceIpAddress, here the simulator on loopback, instead of
    // broadcasting.
    device.DirectQueryMode = true;
    device.DeviceIpAddress = "127.0.0.1";
    DeviceSearchDialog dialog(nullptr, device, Loopback(gateway.Port(), kAnswered));
    dialog.Show();
    // Complete as it opens; no timer runs.
    EXPECT_EQ(Label(dialog.SearchState()), kComplete);
    EXPECT_EQ(dialog.Progress()->GetValue(), 100);
    EXPECT_FALSE(dialog.LoginButton()->IsEnabled());
    EXPECT_TRUE(dialog.RefreshButton()->IsEnabled());
    // The device's reply becomes a single row.
    ASSERT_EQ(dialog.List()->GetItemCount(), 1);
    EXPECT_EQ(RowTexts(dialog.List(), 0),
              (std::vector<std::string>{" 1", "QR850-XT-3SP", "127.0.0.1", "02-42-52-4b-00-01", "2.0",
                                        "Allow Remote Configuration"}));
    // Refresh lists the same device again without asking again.
    wxCommandEvent refresh(wxEVT_BUTTON, DeviceSearchDialog::IDC_REFRESH);
    dialog.RefreshButton()->GetEventHandler()->ProcessEvent(refresh);
    EXPECT_EQ(dialog.List()->GetItemCount(), 1);
    // Refresh reused that reply; the simulator saw just one request.
    EXPECT_EQ(gateway.Received().size(), 1u);
    dialog.List()->Select(0);
    // Selecting the row enables Login, which starts disabled even in direct mode.
    EXPECT_TRUE(dialog.LoginButton()->IsEnabled());
}

// The real broadcast: the dialog's socket is opened inside the near namespace of a veth
// pair, and two simulated gateways answer from the far side.
TEST_F(DeviceSearchTest, BroadcastInANamespaceFindsTwoGateways) {
    // Unavailable returns an empty string when a veth pair can be made, otherwise the reason to
    // skip.
    const std::string why = VethPair::Unavailable();
    if (!why.empty()) GTEST_SKIP() << why;
    BroadcastGateways gateways;
    ASSERT_EQ(gateways.Start(), "");

    std::unique_ptr<DeviceSearchDialog> dialog;
    {
        NamespaceVisit near(gateways.Pair().NearNamespace());
        ASSERT_TRUE(near.Entered());
        NetTiming timing;
        timing.broadcastReceiveTimeout = kAnswered;
        // Constructing the dialog while inside the near namespace places its socket there. Default
        // timing keeps the real broadcast settings; only the receive wait is lengthened.
        dialog = std::make_unique<DeviceSearchDialog>(nullptr, device, timing);
    }
    dialog->Show();
    ASSERT_TRUE(PumpUntil([&] { return Label(dialog->SearchState()) == kComplete; }));
    ASSERT_EQ(dialog->List()->GetItemCount(), 2);
    std::vector<std::vector<std::string>> rows{RowTexts(dialog->List(), 0), RowTexts(dialog->List(), 1)};
    EXPECT_EQ(rows[0][0], " 1");
    EXPECT_EQ(rows[1][0], " 2");
    // Numbers follow arrival order; sorting by the address column makes the checks independent of
    // which gateway answered first.
    std::sort(rows.begin(), rows.end(), [](const auto& a, const auto& b) { return a[2] < b[2]; });
    EXPECT_EQ(rows[0][1], "QR850-XT-3SP");
    EXPECT_EQ(rows[0][2], "10.77.0.2");
    EXPECT_EQ(rows[1][1], "QR850-XT-SP");
    EXPECT_EQ(rows[1][2], "10.77.0.3");
    EXPECT_EQ(rows[1][4], "1.12");
    dialog.reset();
}

}  // namespace
