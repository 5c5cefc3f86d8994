/*
 * Tests the debug console dialog against a context built from the fixture's timing, device state,
 * serial settings, prompt and log path. A bus type 4 console first runs a device search. The
 * fixture aims that search's broadcast at a loopback UDP peer that never answers, with millisecond
 * ticks so it ends quickly. The tests cover default field texts and labels, the pause toggle,
 * Send's input checks, the Save log toggle, the serial settings dialog on first use, and the
 * search before an Ethernet console. TearDown flushes pending deletes and then fails if any
 * scripted dialog never opened.
 */
#include <wx/button.h>
#include <wx/listbox.h>
#include <wx/textctrl.h>

#include "GuiDriver.h"
#include "model/ProjectState.h"
#include "netservices/ui/DebugConsoleDialog.h"
#include "netservices/ui/DeviceSearchDialog.h"
#include "res/NetText.h"
#include "support/UdpResponder.h"

namespace {

using namespace std::chrono_literals;

class DebugConsoleTest : public ::testing::Test {
protected:
    DebugConsoleTest() {
        // A bus type 4 console opens Device Search: its broadcast goes to a silent peer on 127.0.0.1.
        timing.broadcastAddress = {127, 0, 0, 1};
        // The peer's port is only known after `silent` is constructed, which member order
        // guarantees, since it is declared before `timing`.
        timing.devicePort = silent.Port();
        timing.localPort = 0;
        timing.broadcastTick = 5ms;
        timing.broadcastReceiveTimeout = 5ms;
        timing.consolePause = 1ms;
        // Confirmed settings keep Serial Config from opening; the first-use test clears this flag.
        serial.SerialSettingsConfirmed = true;
    }
    void TearDown() override {
        FlushPendingDeletes();
        EXPECT_TRUE(dialogs.Done()) << "a scripted dialog never opened";
    }

    DebugConsoleContext Context(std::int32_t busType) {
        // The log path is read through a lambda when the console needs it, so a test may set
        // logPath before building the dialog.
        return {device, timing, serial, busType, prompt, [this] { return logPath; }};
    }
    // DialogScript::Click builds a script step; applying it at once presses the button in this
    // dialog.
    void Press(wxDialog& dialog, int id) { DialogScript::Click(id)(dialog); }
    void Type(wxDialog& dialog, int id, const char* text) {
        auto* field = dynamic_cast<wxTextCtrl*>(dialog.FindWindow(id));
        ASSERT_NE(field, nullptr) << id;
        // ChangeValue sets the text without sending a text-changed event.
        field->ChangeValue(text);
    }

    // An empty reply list: the peer records what it receives but never answers.
    UdpResponder silent{{}};
    NetTiming timing;
    DeviceState device;
    SerialSettings serial;
    ScriptedPrompt prompt;
    DialogScript dialogs;
    TempDir dir;
    std::string logPath;
};

TEST_F(DebugConsoleTest, OpensWithItsDefaultsAndTogglesTheDisplay) {
    DebugConsoleDialog dialog(nullptr, Context(kBusTypeProfinet));
    dialog.Show();
    EXPECT_EQ(Label(&dialog), "Debug");
    EXPECT_TRUE(dialogs.shown.empty());  // settings confirmed, not bus type 4
    EXPECT_EQ(dynamic_cast<wxTextCtrl*>(dialog.FindWindow(DebugConsoleDialog::IDC_DATA))->GetValue(),
              "00 01 02 03");
    EXPECT_EQ(dynamic_cast<wxTextCtrl*>(dialog.FindWindow(DebugConsoleDialog::IDC_ADDRESS))->GetValue(),
              "4000");
    for (auto [id, text] : {std::pair{DebugConsoleDialog::IDC_SAVE, "Save"},
                            {DebugConsoleDialog::IDC_STOP, "Stop"},
                            {DebugConsoleDialog::IDC_SEND, "Send"},
                            {int{wxID_CANCEL}, "Exit"}})
        EXPECT_EQ(Label(dialog.FindWindow(id)), text);

    wxWindow* stop = dialog.FindWindow(DebugConsoleDialog::IDC_STOP);
    Press(dialog, DebugConsoleDialog::IDC_STOP);
    EXPECT_EQ(Label(stop), "Continue to display");
    dialog.Display()->Append("a line shown before");
    // The second press resumes the display and clears it, so the line appended while paused is
    // gone.
    Press(dialog, DebugConsoleDialog::IDC_STOP);
    EXPECT_EQ(Label(stop), "Pause display");
    EXPECT_EQ(dialog.Display()->GetCount(), 0u);

    // Exit closes it also when it was shown without its own modal loop.
    Press(dialog, wxID_CANCEL);
    EXPECT_FALSE(dialog.IsShown());
}

TEST_F(DebugConsoleTest, SendChecksTheFieldsAndSendsNothing) {
    DebugConsoleDialog dialog(nullptr, Context(kBusTypeProfinet));
    dialog.Show();
    // The last byte has one digit, which Send rejects with the data format message.
    Type(dialog, DebugConsoleDialog::IDC_DATA, "00 01 0");
    Press(dialog, DebugConsoleDialog::IDC_SEND);
    EXPECT_EQ(prompt.Ids(), std::vector<int>{NetText::DataFormat});
    // The timer is stopped while the message is up and must run again afterwards.
    EXPECT_TRUE(dialog.TimerRunning());  // started again after the message

    Type(dialog, DebugConsoleDialog::IDC_DATA, "00 01 02");
    Type(dialog, DebugConsoleDialog::IDC_ADDRESS, "406e");
    // With three data bytes, 0x406e is rejected as out of range.
    Press(dialog, DebugConsoleDialog::IDC_SEND);
    EXPECT_EQ(prompt.Ids(), (std::vector<int>{NetText::DataFormat, NetText::MappingOutOfRange}));

    Type(dialog, DebugConsoleDialog::IDC_ADDRESS, "406d");
    // At 0x406d the same three bytes pass the checks, and no third message appears.
    Press(dialog, DebugConsoleDialog::IDC_SEND);
    EXPECT_EQ(prompt.asked.size(), 2u);
    EXPECT_EQ(prompt.asked[0].text, "The input data is not in the correct format!");
    EXPECT_EQ(prompt.asked[1].text, "Memory mapped address exceeds the specified range!");
}

TEST_F(DebugConsoleTest, SaveStartsAndEndsTheLog) {
    logPath = dir.File("console.txt");
    // The prompt answers Ok to the question about saving to disk.
    prompt = ScriptedPrompt({PromptAnswer::Ok});
    DebugConsoleDialog dialog(nullptr, Context(kBusTypeProfinet));
    dialog.Show();
    wxWindow* save = dialog.FindWindow(DebugConsoleDialog::IDC_SAVE);
    Press(dialog, DebugConsoleDialog::IDC_SAVE);
    EXPECT_EQ(prompt.Ids(), std::vector<int>{NetText::SaveToDisk});
    EXPECT_EQ(Label(save), "Stop saving");
    EXPECT_TRUE(dialog.Console().Logging());
    // The log file exists as soon as logging starts.
    EXPECT_TRUE(std::filesystem::exists(logPath));
    Press(dialog, DebugConsoleDialog::IDC_SAVE);
    EXPECT_EQ(Label(save), "Save the content");
    EXPECT_FALSE(dialog.Console().Logging());
}

TEST_F(DebugConsoleTest, FirstUseAsksForTheSerialSettingsAndExitCloses) {
    serial.SerialSettingsConfirmed = false;
    dialogs.Then(DialogScript::Click(wxID_CANCEL));  // Serial Config
    // Cancelling Serial Config still lets the console open, and the settings count as confirmed
    // afterwards.
    dialogs.Then(DialogScript::Click(wxID_CANCEL));  // the console's Exit
    DebugConsoleDialog dialog(nullptr, Context(kBusTypeProfinet));
    EXPECT_EQ(dialog.ShowModal(), wxID_CANCEL);
    EXPECT_EQ(dialogs.Titles(), (std::vector<std::string>{"Serial Config", "Debug"}));
    EXPECT_TRUE(serial.SerialSettingsConfirmed);
}

TEST_F(DebugConsoleTest, BusTypeFourSearchesFirst) {
    dialogs.Then([](wxDialog& d) {
        auto& search = dynamic_cast<DeviceSearchDialog&>(d);
        // Cancel only after Refresh is enabled, that is, once the search has finished.
        ASSERT_TRUE(PumpUntil([&] { return search.RefreshButton()->IsEnabled(); }));
        DialogScript::Click(wxID_CANCEL)(d);
    });
    // The search runs while the console is constructed, before it is shown.
    DebugConsoleDialog dialog(nullptr, Context(kBusTypeEthernet));
    EXPECT_EQ(dialogs.Titles(), std::vector<std::string>{"Device Search"});
    // The peer's thread may read the last broadcast after the search has ended.
    EXPECT_TRUE(PumpUntil([&] { return silent.Received().size() >= 5; }));
    // The search sends exactly five broadcasts.
    EXPECT_EQ(silent.Received().size(), 5u);
    dialog.Show();
    Type(dialog, DebugConsoleDialog::IDC_DATA, "");
    Press(dialog, DebugConsoleDialog::IDC_SEND);
    // An empty data field is reported as incomplete input.
    EXPECT_EQ(prompt.Ids(), std::vector<int>{NetText::FillInComplete});
}

}  // namespace
