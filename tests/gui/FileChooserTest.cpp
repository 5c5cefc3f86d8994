#include <gtest/gtest.h>

#include "ActiveWindow.h"
#include "GuiDriver.h"
#include "app/WxFileChooser.h"
#include "editor/ui/ProjectTreeCtrl.h"
#include "editor/ui/ProjectView.h"
#include "netservices/ui/IoMonitorDialog.h"
#include "res/CommandTable.h"
#include "sim/GatewaySim.h"

namespace {

TEST(WithProjectExtension, AddsChgOnlyToANameWithoutExtension) {
    struct Case {
        const char* in;
        const char* out;
    } cases[] = {
        {"/home/u/plant", "/home/u/plant.chg"},     {"/home/u/plant.chg", "/home/u/plant.chg"},
        {"/home/u/plant.txt", "/home/u/plant.txt"}, {"/home/u.d/plant", "/home/u.d/plant.chg"},
        {"/home/u/.hidden", "/home/u/.hidden.chg"}, {"plant", "plant.chg"},
    };
    for (const Case& c : cases) EXPECT_EQ(WithProjectExtension(c.in), c.out) << c.in;
}

// The real file dialogs, each cancelled once the window manager shows it: every one
// carries the name of the command that opened it in its title bar.
class FileDialogTitleTest : public ShellTest {
protected:
    // The title bar of the file dialog that `open` shows.
    std::string TitleOfFileDialog(const std::function<void()>& open) {
        const unsigned long before = ActiveWindow::Now().id;
        std::string title = "(no dialog)";
        dialogs.Then([&](wxDialog& dialog) {
            const bool shown = PumpUntil([&] {
                const ActiveWindow active = ActiveWindow::Now();
                return active.id != 0 && active.id != before;
            });
            title = shown ? ActiveWindow::Now().title : "(never active)";
            dialog.EndModal(wxID_CANCEL);
        });
        // GTK's file dialog passes the modal hook twice: its own ShowModal and its base's.
        dialogs.Then([](wxDialog&) {});
        open();
        EXPECT_TRUE(PumpUntil([&] { return dialogs.Done(); }));
        return title;
    }

    WxFileChooser chooser{prompt};
};

TEST_F(FileDialogTitleTest, OpenSaveAsAndExportNameTheirCommands) {
    ShellServices services = Services();
    services.files = &chooser;
    MainFrame* frame = Start(0, {}, services);
    ASSERT_NE(frame, nullptr);
    chooser.SetParent(frame);
    RealInput keys;
    ASSERT_TRUE(keys.Focus(frame->View()->Tree())) << "the display gives the window no keyboard focus";

    EXPECT_EQ(TitleOfFileDialog([&] { keys.Key('O', wxMOD_CONTROL); }), "Open");
    // Save of a project without a file asks for one as Save As does.
    ASSERT_TRUE(keys.Focus(frame->View()->Tree()));
    EXPECT_EQ(TitleOfFileDialog([&] { keys.Key('S', wxMOD_CONTROL); }), "Save As");
    EXPECT_EQ(TitleOfFileDialog([&] { Command(Cmd::FileSaveAs); }), "Save As");
    EXPECT_EQ(TitleOfFileDialog([&] { Command(Cmd::ExportExcel); }), "Export EXCEL");
    EXPECT_TRUE(prompt.asked.empty());
}

TEST_F(FileDialogTitleTest, SaveDataOfTheIoMonitorIsTitledSaveData) {
    sim::GatewaySim gateway;
    ASSERT_TRUE(gateway.Start());
    DeviceState device;
    device.DeviceIpAddress = "127.0.0.1";
    devices.timing.devicePort = gateway.Port();
    IoMonitorDialog monitor(nullptr, devices, device, prompt);
    monitor.Show();
    prompt = ScriptedPrompt({PromptAnswer::Yes});  // the shown rows
    RealInput mouse;
    ASSERT_TRUE(mouse.Front(&monitor)) << "the monitor never became the active window";
    EXPECT_EQ(TitleOfFileDialog(
                  [&] { mouse.Click(WindowPoint(monitor.FindWindow(IoMonitorDialog::IDC_SAVE_DATA))); }),
              "Save Data");
    EXPECT_TRUE(monitor.Monitor().SaveFile().empty());
}

}  // namespace
