#include <gtest/gtest.h>

#include <filesystem>
#include <functional>
#include <ostream>
#include <string>
#include <vector>

#include "ActiveWindow.h"
#include "GuiDriver.h"
#include "model/ProjectState.h"
#include "netservices/ui/DebugConsoleDialog.h"
#include "netservices/ui/IoMonitorDialog.h"
#include "sim/GatewaySim.h"
#include "support/FakeTicker.h"

namespace {

namespace fs = std::filesystem;

struct TextFileSave;

// The text files of the I/O monitor's Save Data and the debug console's Save, named in the
// real file dialog with the real keys: a name typed without an extension gets ".txt", as
// Save As gives a project ".chg".
class TextFileName : public ::testing::TestWithParam<TextFileSave> {
public:
    static constexpr int kReturnPresses = 3;
    static constexpr std::chrono::milliseconds kAcceptWait{2000};

    void SetUp() override {
        ASSERT_TRUE(gateway.Start());
        services.timing.devicePort = gateway.Port();
        device.DeviceIpAddress = "127.0.0.1";
        serial.SerialSettingsConfirmed = true;
    }
    void TearDown() override {
        FlushPendingDeletes();
        EXPECT_TRUE(dialogs.Done()) << "a scripted dialog never opened";
    }

    // The next file dialog, once the window manager has made it the active window, gets
    // `name` typed into its name field and Return.
    void TypeIntoFileDialog(const std::string& name) {
        const unsigned long before = ActiveWindow::Now().id;
        dialogs.Then([this, before, name](wxDialog& dialog) {
            ASSERT_TRUE(PumpUntil([&] {
                const ActiveWindow active = ActiveWindow::Now();
                return active.id != 0 && active.id != before;
            })) << "the file dialog never became the active window";
            keys.Type(name.c_str());
            // GTK's file chooser drops an accept that comes while it is still completing the
            // typed name: Return is pressed again, as a user would, while the dialog stays open.
            for (int press = 0; press < kReturnPresses && dialog.IsModal(); ++press) {
                keys.Key(WXK_RETURN);
                PumpUntil([&] { return !dialog.IsModal(); }, kAcceptWait);
            }
            EXPECT_FALSE(dialog.IsModal()) << "Return did not end the file dialog";
            if (dialog.IsModal()) dialog.EndModal(wxID_CANCEL);
        });
        // GTK's file dialog passes the modal hook twice: its own ShowModal and its base's.
        dialogs.Then([](wxDialog&) {});
    }

    // Shows `dialog` and clicks its button once the window manager has made it active.
    void ShowAndClick(wxDialog& dialog, int button) {
        dialog.Show();
        ASSERT_TRUE(PumpUntil([&] { return dialog.IsActive(); })) << "the dialog never became active";
        keys.Click(WindowPoint(dialog.FindWindow(button)));
    }

    sim::GatewaySim gateway;
    FakeDeviceSearch search;
    RecordingEthernet raw;
    DeviceServices services{search, raw, NetTiming{}};
    DeviceState device;
    SerialSettings serial;
    ScriptedPrompt prompt;
    DialogScript dialogs;
    FakeTicker ticker;
    TempDir dir;
    RealInput keys;
};

struct TextFileSave {
    const char* name;
    // Saves through the dialog's button; the file dialog is answered as scripted.
    std::function<void(TextFileName&)> save;
};

void PrintTo(const TextFileSave& s, std::ostream* out) {
    *out << s.name;
}

const TextFileSave kSaves[] = {
    {"MonitorSaveData",
     [](TextFileName& t) {
         IoMonitorHooks hooks;
         hooks.ticker = &t.ticker;
         t.prompt = ScriptedPrompt({PromptAnswer::Yes});  // the shown rows
         IoMonitorDialog monitor(nullptr, t.services, t.device, t.prompt, hooks);
         t.ShowAndClick(monitor, IoMonitorDialog::IDC_SAVE_DATA);
     }},
    {"ConsoleSave",
     [](TextFileName& t) {
         t.prompt = ScriptedPrompt({PromptAnswer::Ok});  // save to disk
         DebugConsoleDialog console(nullptr,
                                    {t.device, t.services.timing, t.serial, kBusTypeProfinet, t.prompt, {}});
         t.ShowAndClick(console, DebugConsoleDialog::IDC_SAVE);
     }},
};

// The file dialog opens in the working folder, where the user types a bare name.
class WorkingFolder {
public:
    explicit WorkingFolder(const std::string& path) : m_was(fs::current_path()) { fs::current_path(path); }
    ~WorkingFolder() { fs::current_path(m_was); }
    WorkingFolder(const WorkingFolder&) = delete;
    WorkingFolder& operator=(const WorkingFolder&) = delete;

private:
    fs::path m_was;
};

TEST_P(TextFileName, ANameWithoutExtensionGetsTxt) {
    {
        const WorkingFolder here(dir.path());
        TypeIntoFileDialog("mon1");
        GetParam().save(*this);
    }
    EXPECT_TRUE(dialogs.Done()) << "the file dialog never opened";
    EXPECT_EQ(dir.Names(), std::vector<std::string>{"mon1.txt"});
}

INSTANTIATE_TEST_SUITE_P(Saves, TextFileName, ::testing::ValuesIn(kSaves),
                         [](const ::testing::TestParamInfo<TextFileSave>& param) {
                             return param.param.name;
                         });

}  // namespace
