#include <wx/button.h>
#include <wx/gauge.h>
#include <wx/listctrl.h>
#include <wx/stattext.h>
#include <wx/textctrl.h>
#include <wx/uiaction.h>

#include <thread>

#include "GuiDriver.h"
#include "KeyWalk.h"
#include "ListViewText.h"
#include "netservices/DcpSearch.h"
#include "netservices/ui/DeviceInfoDialog.h"
#include "netservices/ui/DeviceSelectDialog.h"
#include "res/CommandTable.h"
#include "res/NetText.h"
#include "sim/GatewaySim.h"

namespace {

using namespace std::chrono_literals;

std::string Cell(wxListView* list, long row, int column) {
    return std::string(list->GetItemText(row, column).utf8_str());
}

// The window of the device list that takes the keyboard focus (the list is made of several).
wxWindow* ListKeys(DeviceSelectDialog& dialog) {
    return dialog.List()->GetMainWindowOfCompositeControl();
}

void ClickRow(wxDialog& dialog, long row) {
    auto* list = dynamic_cast<wxListView*>(dialog.FindWindow(DeviceSelectDialog::IDC_DEVICE_LIST));
    ASSERT_NE(list, nullptr);
    list->Select(row);
}

class DeviceSelectTest : public ::testing::Test {
protected:
    DeviceSelectTest() {
        timing.searchTick = 10s;  // the search stays open unless a test shortens it
        timing.queryTimeout = 50ms;
        timing.queryPause = 1ms;
        timing.dcpSetPause = 1ms;
    }
    void TearDown() override {
        FlushPendingDeletes();
        EXPECT_TRUE(dialogs.Done()) << "a scripted dialog never opened";
    }

    FakeDeviceSearch search;
    RecordingEthernet raw;
    NetTiming timing;
    DeviceServices services{search, raw, timing};
    DeviceState device;
    ScriptedPrompt prompt;
    DialogScript dialogs;
};

TEST_F(DeviceSelectTest, RowsAppearWhileSearching) {
    DeviceSelectDialog dialog(nullptr, services, device, prompt, {true, false});
    dialog.Show();
    wxListView* list = dialog.List();
    EXPECT_EQ(ColumnTitles(list), (std::vector<std::string>{"IP Address", "MAC Address", "Device Name",
                                                            "Default Gateway", "Subnet Mask"}));
    EXPECT_TRUE(AllColumnsCentred(list));
    EXPECT_EQ(Label(dialog.SearchState()), "Searching");
    EXPECT_FALSE(dialog.RefreshButton()->IsEnabled());
    EXPECT_EQ(Label(dialog.FindWindow(wxID_OK)), "Login");

    // Found on capture threads; the rows are added on the window's own thread.
    std::thread capture([&] {
        search.Find(FoundGateway(5));
        search.Find(FoundGateway(6));
    });
    capture.join();
    ASSERT_TRUE(PumpUntil([&] { return list->GetItemCount() == 2; }));
    EXPECT_EQ(Cell(list, 0, 0), "192.168.0.5");
    EXPECT_EQ(Cell(list, 0, 1), "02-42-52-4B-00-05");
    EXPECT_EQ(Cell(list, 0, 2), "gw-5");
    EXPECT_EQ(Cell(list, 0, 3), "192.168.0.1");
    EXPECT_EQ(Cell(list, 0, 4), "255.255.255.0");
    EXPECT_EQ(Cell(list, 1, 2), "gw-6");
    EXPECT_EQ(Label(dialog.SearchState()), "Searching");
}

TEST_F(DeviceSelectTest, EmptySearchCompletesAndHintsOnce) {
    timing.searchTick = 5ms;
    DeviceServices fast{search, raw, timing};
    DeviceSelectDialog dialog(nullptr, fast, device, prompt, {true, false});
    dialog.Show();
    ASSERT_TRUE(PumpUntil([&] { return Label(dialog.SearchState()) == "Search completed"; }));
    EXPECT_EQ(dialog.Progress()->GetValue(), 100);
    EXPECT_TRUE(dialog.RefreshButton()->IsEnabled());
    EXPECT_EQ(prompt.Ids(), std::vector<int>{NetText::SearchAgainHint});
    // The text is not cut off at the dialog's default size, nor covered by the progress bar.
    Spin(50ms);
    const wxRect state = dialog.SearchState()->GetRect();
    EXPECT_GE(state.width, dialog.SearchState()->GetBestSize().x);
    EXPECT_LE(state.GetRight(), dialog.GetClientSize().x - 1);
    EXPECT_LT(dialog.Progress()->GetRect().GetRight(), state.GetLeft());

    wxCommandEvent refresh(wxEVT_BUTTON, DeviceSelectDialog::IDC_REFRESH);
    dialog.RefreshButton()->GetEventHandler()->ProcessEvent(refresh);
    EXPECT_EQ(Label(dialog.SearchState()), "Searching");
    EXPECT_FALSE(dialog.RefreshButton()->IsEnabled());
    EXPECT_EQ(dialog.Progress()->GetValue(), 0);
    ASSERT_TRUE(PumpUntil([&] { return Label(dialog.SearchState()) == "Search completed"; }));
    EXPECT_EQ(prompt.Ids(), std::vector<int>{NetText::SearchAgainHint});
}

TEST_F(DeviceSelectTest, SearchWithoutCaptureSaysHowToGrantItAndStaysUsable) {
    search.next = {0, NetText::NoCaptureAdapter};
    DeviceSelectDialog dialog(nullptr, services, device, prompt, {true, false});
    ASSERT_EQ(prompt.asked.size(), 1u);
    EXPECT_NE(prompt.asked[0].text.find("setcap cap_net_raw,cap_net_admin+ep"), std::string::npos);
    EXPECT_EQ(Label(dialog.SearchState()), "Search completed");
    EXPECT_TRUE(dialog.RefreshButton()->IsEnabled());
}

TEST_F(DeviceSelectTest, LoginWithoutARowAsksAndStaysOpen) {
    dialogs.Then([&](wxDialog& d) {
        search.Find(FoundGateway(5));
        DialogScript::Click(wxID_OK)(d);
        EXPECT_EQ(prompt.Ids(), std::vector<int>{NetText::SelectADevice});
        EXPECT_TRUE(d.IsModal());
        DialogScript::Click(wxID_CANCEL)(d);
    });
    DeviceSelectDialog dialog(nullptr, services, device, prompt, {true, false});
    EXPECT_EQ(dialog.ShowModal(), wxID_CANCEL);
    EXPECT_TRUE(device.DeviceIpAddress.empty());
}

TEST_F(DeviceSelectTest, LoginAfterAClickChoosesTheDevice) {
    dialogs.Then([&](wxDialog& d) {
        search.Find(FoundGateway(5));
        search.Find(FoundGateway(6));
        auto& select = dynamic_cast<DeviceSelectDialog&>(d);
        ASSERT_TRUE(PumpUntil([&] { return select.List()->GetItemCount() == 2; }));
        ClickRow(d, 1);
        DialogScript::Click(wxID_OK)(d);
    });
    DeviceSelectDialog dialog(nullptr, services, device, prompt, {true, false});
    EXPECT_EQ(dialog.ShowModal(), wxID_OK);
    EXPECT_EQ(device.DeviceIpAddress, "192.168.0.6");
    EXPECT_EQ(device.SelectedDeviceIndex, 1);
    EXPECT_EQ(device.SelectedDeviceMac, "02-42-52-4B-00-06");
    EXPECT_TRUE(prompt.asked.empty());
    EXPECT_FALSE(search.Running());
}

// The real mouse: a click on a row makes it the clicked one, a click on the empty area
// below the rows leaves none clicked, so Login asks for a device. Other test programs share
// the display and may cover the dialog, so each click is tried up to three times.
TEST_F(DeviceSelectTest, ClickBelowTheRowsLeavesNoRowClicked) {
    DeviceSelectDialog dialog(nullptr, services, device, prompt, {true, false});
    dialog.Show();
    search.Find(FoundGateway(5));
    wxListView* list = dialog.List();
    ASSERT_TRUE(PumpUntil([&] { return list->GetItemCount() == 1; }));
    wxRect row;
    ASSERT_TRUE(list->GetItemRect(0, row));
    const wxPoint onRow = WindowPoint(list, wxPoint(row.x + row.width / 2, row.y + row.height / 2));
    const wxPoint below = onRow + wxPoint(0, 3 * row.height);
    ASSERT_LT(below.y, list->GetScreenRect().GetBottom());

    wxUIActionSimulator mouse;
    const auto clickUntil = [&](const wxPoint& at, int clicked) {
        for (int attempt = 0; attempt < 3 && device.ClickedDeviceIndex != clicked; ++attempt) {
            dialog.Raise();
            PumpUntil([] { return false; }, std::chrono::milliseconds(100));
            mouse.MouseMove(at);
            PumpUntil([] { return false; }, std::chrono::milliseconds(50));
            mouse.MouseClick();
            PumpUntil([&] { return device.ClickedDeviceIndex == clicked; }, std::chrono::milliseconds(500));
        }
        return device.ClickedDeviceIndex;
    };
    ASSERT_EQ(clickUntil(onRow, 0), 0);
    EXPECT_EQ(device.DeviceIpAddress, "192.168.0.5");
    ASSERT_EQ(clickUntil(below, -1), -1);

    wxCommandEvent login(wxEVT_BUTTON, wxID_OK);
    dialog.FindWindow(wxID_OK)->GetEventHandler()->ProcessEvent(login);
    EXPECT_EQ(prompt.Ids(), std::vector<int>{NetText::SelectADevice});
}

// The keyboard, through the display server: the arrow keys and Space choose a row as a
// click does, and Enter presses Login, the default button.
TEST_F(DeviceSelectTest, ArrowKeysAndSpaceChooseARow) {
    struct Case {
        const char* name;
        std::vector<int> keys;
        int chosen;
    } cases[] = {
        {"Down chooses the first row", {WXK_DOWN}, 0},
        {"so does Up", {WXK_UP}, 0},
        {"and Space", {WXK_SPACE}, 0},
        {"Down, Down, Down", {WXK_DOWN, WXK_DOWN, WXK_DOWN}, 2},
        {"Down, Down, Up", {WXK_DOWN, WXK_DOWN, WXK_UP}, 0},
        {"End, Up", {WXK_END, WXK_UP}, 1},
        {"End, Space", {WXK_END, WXK_SPACE}, 2},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        device = DeviceState();
        DeviceSelectDialog dialog(nullptr, services, device, prompt, {true, false});
        dialog.Show();
        for (int station : {5, 6, 7}) search.Find(FoundGateway(station));
        ASSERT_TRUE(PumpUntil([&] { return dialog.List()->GetItemCount() == 3; }));
        EXPECT_EQ(device.ClickedDeviceIndex, -1);
        RealInput input;
        ASSERT_TRUE(input.Focus(ListKeys(dialog)));
        for (int key : c.keys) input.Key(key);
        PumpUntil([&] { return device.ClickedDeviceIndex == c.chosen; }, 1s);
        EXPECT_EQ(device.ClickedDeviceIndex, c.chosen);
        EXPECT_EQ(device.DeviceIpAddress, "192.168.0." + std::to_string(5 + c.chosen));
        EXPECT_EQ(dialog.List()->GetFirstSelected(), c.chosen);
    }
    EXPECT_TRUE(prompt.asked.empty());
}

// The keyboard as the window leaves it once the search has ended with gateways listed: the
// first rows took the keys from Login, where the window had put them, and the list shows its
// cursor on the first row. Return logs in to the row under the cursor, moved by the arrows or
// not (the list chooses it and presses Login, the default button); Login pressed without a
// chosen row asks for one, and the dialog stays.
TEST_F(DeviceSelectTest, ReturnLogsInToTheCursorRowOnceTheSearchHasEnded) {
    struct Case {
        const char* name;
        std::vector<int> keys;
        int chosen;  // -1: none, Login asks
    } cases[] = {
        {"Return", {WXK_RETURN}, 0},
        {"Down, Return", {WXK_DOWN, WXK_RETURN}, 0},
        {"Down, Down, Return", {WXK_DOWN, WXK_DOWN, WXK_RETURN}, 1},
        {"Tab to Login, Return", {WXK_TAB, WXK_RETURN}, -1},
    };
    search.answering = {FoundGateway(5), FoundGateway(6)};
    timing.searchTick = 5ms;
    DeviceServices fast{search, raw, timing};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        device = DeviceState();
        prompt = ScriptedPrompt();
        dialogs.Then([&](wxDialog& d) {
            auto& select = dynamic_cast<DeviceSelectDialog&>(d);
            EXPECT_EQ(d.GetDefaultItem(), d.FindWindow(wxID_OK));
            EXPECT_TRUE(
                PumpUntil([&] { return d.IsActive() && Label(select.SearchState()) == "Search completed"; }));
            EXPECT_EQ(select.List()->GetItemCount(), 2);
            EXPECT_TRUE(KeysShownIn(select.List())) << "as the search has ended";
            RealInput input;
            for (int key : c.keys) input.Key(key);
            if (c.chosen < 0) {
                PumpUntil([&] { return !prompt.asked.empty(); }, 1s);
                EXPECT_EQ(prompt.Ids(), std::vector<int>{NetText::SelectADevice});
                EXPECT_TRUE(d.IsModal());
                d.EndModal(wxID_CANCEL);
            } else if (!PumpUntil([&] { return !d.IsModal(); }, 2s)) {
                d.EndModal(wxID_ABORT);
            }
        });
        DeviceSelectDialog dialog(nullptr, fast, device, prompt, {true, false});
        EXPECT_EQ(dialog.ShowModal(), c.chosen < 0 ? wxID_CANCEL : wxID_OK);
        EXPECT_EQ(device.ClickedDeviceIndex, c.chosen);
        if (c.chosen >= 0) {
            EXPECT_EQ(device.DeviceIpAddress, "192.168.0." + std::to_string(5 + c.chosen));
            EXPECT_EQ(device.SelectedDeviceIndex, c.chosen);
        }
    }
}

// The first rows found take the keys from Login while they are where the window put them;
// keys the user moved, even back to Login, stay where the user left them.
TEST_F(DeviceSelectTest, RowsTakeTheKeysOnlyFromWhereTheWindowPutThem) {
    struct Case {
        const char* name;
        std::vector<std::pair<int, int>> keys;  // key, modifiers
        int holder;                             // window id; 0: the list
    } cases[] = {
        {"untouched", {}, 0},
        {"moved to Cancel", {{WXK_TAB, wxMOD_NONE}}, wxID_CANCEL},
        {"moved to Cancel and back", {{WXK_TAB, wxMOD_NONE}, {WXK_TAB, wxMOD_SHIFT}}, wxID_OK},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        dialogs.Then([&](wxDialog& d) {
            auto& select = dynamic_cast<DeviceSelectDialog&>(d);
            EXPECT_TRUE(PumpUntil([&] { return d.IsActive(); }));
            EXPECT_TRUE(KeysShownIn(d.FindWindow(wxID_OK))) << "as the window opens";
            RealInput input;
            for (const auto& [key, modifiers] : c.keys) input.Key(key, modifiers);
            wxWindow* holder = c.holder ? d.FindWindow(c.holder) : select.List();
            if (c.holder) {
                EXPECT_TRUE(KeysShownIn(holder)) << "before the rows";
            }
            search.Find(FoundGateway(5));
            EXPECT_TRUE(PumpUntil([&] { return select.List()->IsEnabled(); }));
            EXPECT_TRUE(KeysShownIn(holder)) << "once the rows are there";
            EXPECT_EQ(device.ClickedDeviceIndex, -1) << "the keys chose a row";
            d.EndModal(wxID_CANCEL);
        });
        DeviceSelectDialog dialog(nullptr, services, device, prompt, {true, false});
        dialog.ShowModal();
    }
}

TEST_F(DeviceSelectTest, CancelJoinsTheCaptures) {
    FixedAdapters adapters({EthernetAdapter("eth-a", 0xA1), EthernetAdapter("eth-b", 0xB1)});
    DcpSearch dcp(raw, adapters);
    DeviceServices real{dcp, raw, timing};
    dialogs.Then([&](wxDialog& d) {
        EXPECT_TRUE(PumpUntil([&] { return raw.CapturesRunning() == 2; }));
        DialogScript::Click(wxID_CANCEL)(d);
        EXPECT_EQ(raw.CapturesRunning(), 0);
    });
    DeviceSelectDialog dialog(nullptr, real, device, prompt, {true, false});
    EXPECT_EQ(dialog.ShowModal(), wxID_CANCEL);
    EXPECT_EQ(raw.CapturesRunning(), 0);
    EXPECT_EQ(raw.SentFrames().size(), 2u);  // one Identify per adapter
}

// View Device Information from the main window, against the simulated gateway.
class ViewDeviceInformationTest : public ShellTest {
protected:
    void SetUp() override {
        ShellTest::SetUp();
        ASSERT_TRUE(gateway.Start());
        devices.timing.devicePort = gateway.Port();
        devices.timing.localPort = 0;
        // The simulated gateway answers from a thread of the test, which a busy machine may
        // run late: each try waits long enough for it.
        devices.timing.queryTimeout = 2000ms;
        devices.timing.queryPause = 1ms;
        devices.timing.dcpSetPause = 1ms;
    }
    void Identity(std::uint8_t plc) {
        sim::Identity id;
        id.deviceType = sim::kTypeTwoSubnets;  // the other model than the project's
        id.firmwareMajor = 2;
        id.firmwareMinor = 3;
        id.plcConnected = plc;
        gateway.SetIdentity(id);
    }
    // Device Select: the gateway shows up, its row is clicked and View pressed.
    void ChooseAndView() {
        dialogs.Then([this](wxDialog& d) {
            EXPECT_EQ(Label(d.FindWindow(wxID_OK)), "View");
            deviceSearch.Find(FoundGateway(9, "127.0.0.1"));
            auto& select = dynamic_cast<DeviceSelectDialog&>(d);
            ASSERT_TRUE(PumpUntil([&] { return select.List()->GetItemCount() == 1; }));
            ClickRow(d, 0);
            DialogScript::Click(wxID_OK)(d);
        });
    }
    void ReadInformation() {
        dialogs.Then([this](wxDialog& d) {
            for (int id : {DeviceInfoDialog::IDC_DEVICE_NAME, DeviceInfoDialog::IDC_PRODUCT_VERSION,
                           DeviceInfoDialog::IDC_DEVICE_IP, DeviceInfoDialog::IDC_DEVICE_MAC}) {
                auto* text = dynamic_cast<wxTextCtrl*>(d.FindWindow(id));
                ASSERT_NE(text, nullptr) << id;
                shownInformation.push_back(std::string(text->GetValue().utf8_str()));
            }
            DialogScript::Click(wxID_OK)(d);
        });
    }

    sim::GatewaySim gateway;
    std::vector<std::string> shownInformation;
};

TEST_F(ViewDeviceInformationTest, ShowsTheIdentityAndLeavesTheProjectAsItWas) {
    ASSERT_NE(Start(0), nullptr);
    Identity(0);
    const ProjectState before = project().m_State;
    ChooseAndView();
    ReadInformation();
    Command(Cmd::ViewDeviceInfo);
    ASSERT_GE(dialogs.shown.size(), 3u);
    EXPECT_EQ(dialogs.shown[1].title, "Device Select");
    EXPECT_EQ(dialogs.shown[2].title, "Device Information");
    EXPECT_EQ(shownInformation, (std::vector<std::string>{"gw-9", "2.3", "127.0.0.1", "02-42-52-4B-00-09"}));
    EXPECT_TRUE(prompt.asked.empty());
    EXPECT_EQ(project().m_State, before);
    EXPECT_EQ(project().m_Device.FirmwareMajor, 2);
    EXPECT_EQ(project().m_Device.FirmwareMinor, 3);
    EXPECT_EQ(project().m_Device.DeviceIpAddress, "127.0.0.1");
    EXPECT_TRUE(rawEthernet.SentFrames().empty());
}

TEST_F(ViewDeviceInformationTest, SilentDeviceGivesTheMessageThenOnlyTheName) {
    ASSERT_NE(Start(0), nullptr);
    gateway.Stop();
    devices.timing.queryTimeout = 50ms;  // no answer comes: every try waits it out
    ChooseAndView();
    ReadInformation();
    Command(Cmd::ViewDeviceInfo);
    EXPECT_EQ(prompt.Ids(), std::vector<int>{NetText::ConnectionFailed});
    EXPECT_EQ(shownInformation, (std::vector<std::string>{"gw-9", "", "", ""}));
}

TEST_F(ViewDeviceInformationTest, PlcConnectionAsksFirst) {
    ASSERT_NE(Start(0), nullptr);
    Identity(1);
    // No: Device Select stays open, then is cancelled.
    dialogs.Then([this](wxDialog& d) {
        deviceSearch.Find(FoundGateway(9, "127.0.0.1"));
        auto& select = dynamic_cast<DeviceSelectDialog&>(d);
        ASSERT_TRUE(PumpUntil([&] { return select.List()->GetItemCount() == 1; }));
        ClickRow(d, 0);
        prompt = ScriptedPrompt({PromptAnswer::No});
        DialogScript::Click(wxID_OK)(d);
        EXPECT_TRUE(d.IsModal());
        DialogScript::Click(wxID_CANCEL)(d);
    });
    Command(Cmd::ViewDeviceInfo);
    EXPECT_EQ(prompt.Ids(), std::vector<int>{NetText::PlcMayDisconnect});
    EXPECT_EQ(dialogs.shown.back().title, "Device Select");

    // Yes: the station is renamed around the dialog's query and given its name back.
    prompt = ScriptedPrompt({PromptAnswer::Yes});
    ChooseAndView();
    ReadInformation();
    Command(Cmd::ViewDeviceInfo);
    EXPECT_EQ(prompt.Ids(), std::vector<int>{NetText::PlcMayDisconnect});
    EXPECT_EQ(shownInformation.at(1), "2.3");
    EXPECT_EQ(rawEthernet.SentFrames().size(), 6u);
}

}  // namespace
