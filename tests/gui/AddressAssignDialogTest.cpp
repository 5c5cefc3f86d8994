/*
 * Drives the IP address and device name dialog through scripted nested dialogs, a fake device
 * search, a recording Ethernet sender and a scripted prompt, checking which fields open up, which
 * messages are asked and which frames go out. Each test builds the dialog on the fixture's shared
 * services and project. Browse opens Device Select, whose script, queued with dialogs.Then before
 * the click, makes the search find a gateway and picks it. The refresh callback counts tree
 * rebuilds, so tests can tell how often the dialog wrote to the project. The last test opens the
 * same dialog through the shell's command table instead.
 */
#include <wx/button.h>
#include <wx/listctrl.h>
#include <wx/textctrl.h>

#include "GuiDriver.h"
#include "netservices/ui/AddressAssignDialog.h"
#include "netservices/ui/DeviceSelectDialog.h"
#include "platform/ui/WxUserPrompt.h"
#include "res/CommandTable.h"
#include "res/NetText.h"

namespace {

using namespace std::chrono_literals;
using D = AddressAssignDialog;

// Converts the control's wxString to UTF-8 so it can be compared with std::string literals.
std::string Text(wxTextCtrl* field) {
    return std::string(field->GetValue().utf8_str());
}

class AddressAssignDialogTest : public ::testing::Test {
protected:
    // Pauses and the ARP timeout are cut to milliseconds so assignment runs finish inside a test,
    // while the long search tick keeps the found list unchanged except when a script calls Find.
    static NetTiming ShortTiming() {
        NetTiming timing;
        timing.searchTick = 10s;  // the search stays open unless a test ends it
        timing.assignIdentifyPause = 1ms;
        timing.dcpSetPause = 1ms;
        timing.arpTimeout = 5ms;
        return timing;
    }
    // Deferred window deletions are flushed first; then any script queued with Then that no shown
    // dialog consumed fails the test.
    void TearDown() override {
        FlushPendingDeletes();
        EXPECT_TRUE(dialogs.Done()) << "a scripted dialog never opened";
    }

    // Device Select: the gateway shows up, its row is clicked and Login pressed.
    void ChooseGateway(int n = 5) {
        // The script runs once Device Select is shown; rows appear only after Find, so PumpUntil
        // waits for exactly one row before selecting it and pressing Login, and a failed ASSERT
        // returns from the lambda without clicking.
        dialogs.Then([this, n](wxDialog& d) {
            EXPECT_EQ(d.GetTitle(), "Device Select");
            EXPECT_EQ(d.FindWindow(wxID_OK)->GetLabel(), "Login");
            search.Find(FoundGateway(n));
            auto& select = dynamic_cast<DeviceSelectDialog&>(d);
            ASSERT_TRUE(PumpUntil([&] { return select.List()->GetItemCount() == 1; }));
            select.List()->Select(0);
            DialogScript::Click(wxID_OK)(d);
        });
    }
    // Presses a button by id on a dialog the test holds directly rather than one reached through a
    // script.
    void Click(wxDialog& dialog, int id) { DialogScript::Click(id)(dialog); }

    FakeDeviceSearch search;
    RecordingEthernet raw;
    // Declared after search and raw, so both exist when the services are built from them; moving
    // this member above them would hand it unconstructed objects.
    DeviceServices services{search, raw, ShortTiming()};
    Project project;
    ScriptedPrompt prompt;
    DialogScript dialogs;
    RealInput input;
    int treeRebuilds = 0;
    // Each call counts one tree rebuild; tests compare treeRebuilds to see how many times the
    // project was written.
    std::function<void()> refresh = [this] { ++treeRebuilds; };
};

// Before any device is chosen, the four parameter fields are disabled, Browse is enabled and both
// assign buttons are hidden.
TEST_F(AddressAssignDialogTest, TheValuesWaitForADevice) {
    D dialog(nullptr, services, project, prompt, refresh);
    EXPECT_EQ(dialog.GetId(), D::IDD_SET_IP_NAME);
    EXPECT_EQ(dialog.GetTitle(), "IP Address and Device Name Setting");
    for (int id : {D::IDC_IP_ADDRESS, D::IDC_SUBNET_MASK, D::IDC_DEFAULT_GATEWAY, D::IDC_DEVICE_NAME})
        EXPECT_FALSE(dialog.Field(id)->IsEnabled()) << id;
    EXPECT_TRUE(dialog.FindWindow(D::IDC_BROWSE)->IsEnabled());
    EXPECT_EQ(dialog.FindWindow(D::IDC_BROWSE)->GetToolTipText(), "Search for devices in the network");
    for (int id : {D::IDC_ASSIGN_PARAMETERS, D::IDC_ASSIGN_NAME})
        EXPECT_FALSE(dialog.FindWindow(id)->IsShown());
    EXPECT_EQ(dialog.FindWindow(D::IDC_ASSIGN_PARAMETERS)->GetToolTipText(),
              "Sets Ethernet parameters on currently selected device");

    // OK before a device was chosen: the empty name is refused, nothing goes out.
    dialog.Show();
    Click(dialog, wxID_OK);
    EXPECT_EQ(prompt.Ids(), std::vector<int>{NetText::NameEmpty});
    EXPECT_TRUE(raw.SentFrames().empty());
    EXPECT_TRUE(dialog.IsShown());
}

TEST_F(AddressAssignDialogTest, BrowseFillsTheFieldsAndTheProject) {
    D dialog(nullptr, services, project, prompt, refresh);
    dialog.Show();
    ChooseGateway(5);
    Click(dialog, D::IDC_BROWSE);
    EXPECT_EQ(Text(dialog.Field(D::IDC_TARGET_MAC)), "02-42-52-4B-00-05");
    EXPECT_EQ(Text(dialog.Field(D::IDC_IP_ADDRESS)), "192.168.0.5");
    EXPECT_EQ(Text(dialog.Field(D::IDC_SUBNET_MASK)), "255.255.255.0");
    EXPECT_EQ(Text(dialog.Field(D::IDC_DEFAULT_GATEWAY)), "192.168.0.1");
    EXPECT_EQ(Text(dialog.Field(D::IDC_DEVICE_NAME)), "gw-5");
    for (int id : {D::IDC_IP_ADDRESS, D::IDC_SUBNET_MASK, D::IDC_DEFAULT_GATEWAY, D::IDC_DEVICE_NAME})
        EXPECT_TRUE(dialog.Field(id)->IsEnabled()) << id;
    EXPECT_FALSE(dialog.FindWindow(D::IDC_ASSIGN_PARAMETERS)->IsShown());
    EXPECT_EQ(project.m_FieldBus.m_strIpAddress, "192.168.0.5");
    // Choosing a device writes its address into the project and marks it modified, and the refresh
    // callback runs exactly once.
    EXPECT_TRUE(project.m_State.ConfigModified);
    EXPECT_EQ(treeRebuilds, 1);
    ASSERT_EQ(raw.SentFrames().size(), 1u);  // the Get
    EXPECT_EQ(raw.SentFrames()[0].bytes[20], 3);
    // The search is expected to be stopped once a device has been chosen.
    EXPECT_FALSE(search.Running());
    EXPECT_TRUE(prompt.asked.empty());
}

TEST_F(AddressAssignDialogTest, BrowseWhoseGetFailsKeepsDeviceSelectOpen) {
    // Listed sends fail; here that makes the Get sent on Login fail, so Device Select is expected
    // to stay modal with a SendFailure message until the script cancels it.
    raw.failingSends = {1};
    D dialog(nullptr, services, project, prompt, refresh);
    dialog.Show();
    dialogs.Then([this](wxDialog& d) {
        search.Find(FoundGateway(5));
        auto& select = dynamic_cast<DeviceSelectDialog&>(d);
        ASSERT_TRUE(PumpUntil([&] { return select.List()->GetItemCount() == 1; }));
        select.List()->Select(0);
        DialogScript::Click(wxID_OK)(d);
        EXPECT_EQ(prompt.Ids(), std::vector<int>{NetText::SendFailure});
        EXPECT_TRUE(d.IsModal());
        DialogScript::Click(wxID_CANCEL)(d);
    });
    Click(dialog, D::IDC_BROWSE);
    EXPECT_FALSE(dialog.Field(D::IDC_IP_ADDRESS)->IsEnabled());
    EXPECT_EQ(Text(dialog.Field(D::IDC_TARGET_MAC)), "");
    // A default-constructed Project gives the initial address, so this checks the project was left
    // untouched.
    EXPECT_EQ(project.m_FieldBus.m_strIpAddress, Project().m_FieldBus.m_strIpAddress);
    EXPECT_EQ(treeRebuilds, 0);
}

TEST_F(AddressAssignDialogTest, AFailedAdapterListIsAMessage) {
    // The search is told to report AdapterListFailed; the expected text is compared exactly,
    // including its trailing " n".
    search.next = {0, NetText::AdapterListFailed};
    D dialog(nullptr, services, project, prompt, refresh);
    dialog.Show();
    dialogs.Then([](wxDialog& d) { DialogScript::Click(wxID_CANCEL)(d); });
    Click(dialog, D::IDC_BROWSE);
    ASSERT_EQ(prompt.asked.size(), 1u);
    EXPECT_EQ(prompt.asked[0].text, "Access to the local network card information failed n");
    EXPECT_TRUE(dialog.IsShown());
}

TEST_F(AddressAssignDialogTest, OkWalksPastAnAddressInUseAndStaysOpen) {
    raw.arpHolders.emplace_back(Ipv4Bytes{192, 168, 0, 5}, MacAddress{0x00, 0x1A, 0x2B, 0x3C, 0x4D, 0x5E});
    D dialog(nullptr, services, project, prompt, refresh);
    dialog.Show();
    ChooseGateway(5);
    Click(dialog, D::IDC_BROWSE);
    dialog.Field(D::IDC_DEVICE_NAME)->ChangeValue("gw-new");
    // Reassigning the fixture's prompt clears the ids recorded during Browse and loads one Ok
    // answer for the confirmation that follows.
    prompt = ScriptedPrompt({PromptAnswer::Ok});
    Click(dialog, wxID_OK);
    EXPECT_EQ(prompt.Ids(), (std::vector<int>{NetText::AddressInUse, NetText::SetBoth}));
    EXPECT_EQ(Text(dialog.Field(D::IDC_IP_ADDRESS)), "192.168.0.6");
    EXPECT_EQ(project.m_FieldBus.m_strIpAddress, "192.168.0.6");
    // One rebuild comes from Browse and one from writing the walked-on address 192.168.0.6.
    EXPECT_EQ(treeRebuilds, 2);
    EXPECT_TRUE(dialog.IsShown());
    const auto sent = raw.SentFrames();
    ASSERT_FALSE(sent.empty());
    const auto& setName = sent.back().bytes;
    // The last frame sent is expected to carry the new name's six characters starting at byte 36.
    EXPECT_EQ(std::string(setName.begin() + 36, setName.begin() + 42), "gw-new");

    // A typed address the assignment cannot read stops with its message.
    dialog.Field(D::IDC_IP_ADDRESS)->ChangeValue("192.168.0");
    prompt = ScriptedPrompt();
    Click(dialog, wxID_OK);
    EXPECT_EQ(prompt.Ids(), std::vector<int>{NetText::IpAddressWrong});
    // An unchanged frame count shows nothing was sent for the unreadable address.
    EXPECT_EQ(raw.SentFrames().size(), sent.size());
}

TEST_F(AddressAssignDialogTest, LeavingTheNameFieldChecksTheStricterRule) {
    // Tab from the name goes to OK; a click goes into another field; Cancel closes quietly.
    const struct {
        const char* how;
        std::function<void(D&)> leave;
        std::vector<int> messages;
    } cases[] = {
        {"tab", [this](D&) { input.Key(WXK_TAB); }, {NetText::NameIllegalCharacters}},
        {"click",
         [this](D& d) { input.Click(WindowPoint(d.Field(D::IDC_IP_ADDRESS))); },
         {NetText::NameIllegalCharacters}},
        {"cancel", [this](D& d) { input.Click(WindowPoint(d.FindWindow(wxID_CANCEL))); }, {}},
    };
    // Each case builds a fresh dialog and queues a fresh Device Select script, after resetting the
    // prompt so only that case's messages are compared.
    for (const auto& c : cases) {
        SCOPED_TRACE(c.how);
        prompt = ScriptedPrompt();
        D dialog(nullptr, services, project, prompt, refresh);
        dialog.Show();
        ChooseGateway(5);
        Click(dialog, D::IDC_BROWSE);
        ASSERT_TRUE(input.Front(&dialog));
        wxTextCtrl* name = dialog.Field(D::IDC_DEVICE_NAME);
        ASSERT_TRUE(input.Focus(name));
        name->SelectAll();
        // Real key events type the name; the uppercase W is what leaving the field refuses with
        // NameIllegalCharacters in the tab and click cases, while the cancel case expects no
        // message.
        input.Type("gW01");
        c.leave(dialog);
        // Gives focus changes and any message time to arrive before the ids are read.
        Spin(std::chrono::milliseconds(300));
        EXPECT_EQ(prompt.Ids(), c.messages);
    }
}

TEST_F(AddressAssignDialogTest, EnterInAFieldPressesOkAndOnlyOkSpeaks) {
    // gW01 passes OK's rule but not the one for leaving the field: Enter does not leave it.
    const struct {
        int field;
        const char* name;
    } cases[] = {{D::IDC_IP_ADDRESS, "gw-5"}, {D::IDC_DEVICE_NAME, "gW01"}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.field);
        // Real message boxes, which take the focus from the dialog while they show.
        WxUserPrompt messages;
        std::vector<std::string> texts;
        D dialog(nullptr, services, project, messages, refresh);
        dialog.Show();
        ChooseGateway(5);
        Click(dialog, D::IDC_BROWSE);
        dialog.Field(D::IDC_DEVICE_NAME)->ChangeValue(c.name);
        // Queues a script that records each real message box's text into texts; the count is taken
        // afterwards so only boxes opened by Enter are counted.
        AnswerMessageBox(dialogs, &texts);
        const std::size_t shownBefore = dialogs.shown.size();
        ASSERT_TRUE(input.Front(&dialog));
        ASSERT_TRUE(input.Focus(dialog.Field(c.field)));
        input.Key(WXK_RETURN);
        // Waits for the first box, then spins so that a second message, if one came, would also be
        // recorded before the checks.
        EXPECT_TRUE(PumpUntil([&] { return !texts.empty(); }, std::chrono::seconds(3)));
        Spin(std::chrono::milliseconds(300));
        EXPECT_EQ(texts, std::vector<std::string>{"Set Ethernet parameters and device name successfully!"});
        EXPECT_EQ(dialogs.shown.size(), shownBefore + 2);  // one box
        EXPECT_TRUE(dialog.IsShown());
        const auto sent = raw.SentFrames();
        ASSERT_FALSE(sent.empty());
        const auto& setName = sent.back().bytes;  // the Set name, when OK ran
        ASSERT_GE(setName.size(), 40u);
        // For either field, the last frame is expected to hold the four characters of the chosen
        // name from byte 36, showing that OK's assignment ran.
        EXPECT_EQ(std::string(setName.begin() + 36, setName.begin() + 40), c.name);
    }
}

TEST_F(AddressAssignDialogTest, EveryTextTakesOnlyAddressCharacters) {
    D dialog(nullptr, services, project, prompt, refresh);
    // IsValid returns an empty string for accepted text and a message otherwise, so a letter must
    // be refused and digits with dots taken.
    auto* validator = dynamic_cast<wxTextValidator*>(dialog.Field(D::IDC_IP_ADDRESS)->GetValidator());
    ASSERT_NE(validator, nullptr);
    EXPECT_FALSE(validator->IsValid("10.0.0.a").empty());
    EXPECT_TRUE(validator->IsValid("10.0.0.1").empty());
}

// ShellTest starts the whole program, so the dialog is reached through the command table as the
// tool menu does.
class AssignEthernetParametersCommandTest : public ShellTest {};

TEST_F(AssignEthernetParametersCommandTest, OpensTheDialogFromTheToolMenu) {
    ASSERT_NE(Start(0), nullptr);
    dialogs.Then([](wxDialog& d) {
        EXPECT_EQ(d.GetId(), D::IDD_SET_IP_NAME);
        DialogScript::Click(wxID_CANCEL)(d);
    });
    Command(Cmd::AssignEthernetParams);
    // Two dialogs are recorded and the address dialog is expected to be the second.
    ASSERT_EQ(dialogs.shown.size(), 2u);
    EXPECT_EQ(dialogs.shown[1].title, "IP Address and Device Name Setting");
    // Cancelling straight away leaves the configuration unmodified.
    EXPECT_FALSE(project().m_State.ConfigModified);
}

}  // namespace
