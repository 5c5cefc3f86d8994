/*
 * Tests the serial settings, download and upload dialogs against sim::GatewaySim, reached through
 * a pty path. The SerialDialogTest fixture starts the simulated gateway and, if needed, the shell,
 * whose serial port list holds only the gateway's path. Actions queued on DialogScript with Then
 * run in order, one per modal dialog as it comes up, and `prompt` records every message the
 * program raises. Each test then checks status lines, prompt texts or ids, what the gateway
 * received or now holds, and whether the port can be opened again.
 */
#include <wx/combobox.h>

#include "GuiDriver.h"
#include "app/ProjectSetup.h"
#include "editor/ProjectDefaults.h"
#include "editor/TreeModel.h"
#include "editor/ui/ProjectTreeCtrl.h"
#include "editor/ui/ProjectView.h"
#include "res/StringTable.h"
#include "res/TransferText.h"
#include "sim/GatewaySim.h"
#include "support/ProjectCompare.h"
#include "support/SerialGateway.h"
#include "transfer/ui/SerialDownloadDialog.h"
#include "transfer/ui/SerialSettingsDialog.h"
#include "transfer/ui/SerialUploadDialog.h"

// "Serial Config", "Download Config" and "Upload Config" on the serial line,
// against the simulated gateway behind a pty pair, with the program's own waits but for
// a longer time-out of each answer's start (PatientTiming).

namespace {

using namespace std::chrono_literals;

// Two port names that SettingsDialogBoxes uses only as list contents, to check that the combo box
// keeps their order and selection.
const std::vector<std::string> kPorts{"/dev/ttyUSB3", "/dev/ttyS1"};

// The program's waits, but the simulated gateway answers from a thread of the test, which a
// busy machine may run late: each exchange waits long enough for its answer to begin.
TransferTiming PatientTiming() {
    // Starts from the default TransferTiming and raises only the timeout of the eight listed
    // exchanges to 3000 ms. Every other field keeps its default.
    TransferTiming t;
    for (SerialExchangeTiming* exchange :
         {&t.serialDownloadType, &t.serialDownloadFrame, &t.serialUploadType, &t.serialSubnet,
          &t.serialCommandCount, &t.serialCommandPage, &t.serialGeneralCount, &t.serialGeneralFrame})
        exchange->timeout = 3000ms;
    return t;
}

// Runs the settings dialog with `action` and returns what its boxes showed.
struct SettingsRun {
    // The port names in combo-box order; portSelection stays -1 when the box has no selection.
    std::vector<std::string> ports;
    int portSelection = -1;
    bool lineBoxesDisabled = false;
    int result = 0;
};

// The action is queued before ShowModal and runs while the dialog is modal. It may capture `run`
// by reference because RunSettings returns only after ShowModal does.
SettingsRun RunSettings(DialogScript& dialogs, SerialSettings& settings, std::int32_t busType, int button) {
    SettingsRun run;
    dialogs.Then([&run, button](wxDialog& d) {
        auto* port = dynamic_cast<wxComboBox*>(d.FindWindow(SerialSettingsDialog::IDC_PORT));
        ASSERT_NE(port, nullptr);
        for (unsigned i = 0; i < port->GetCount(); ++i) run.ports.push_back(port->GetString(i).ToStdString());
        run.portSelection = port->GetSelection();
        // Starts true and is ANDed with each of the four line boxes, so it stays true only if the
        // baud, parity, data-bit and stop-bit boxes are all disabled.
        run.lineBoxesDisabled = true;
        for (int id : {SerialSettingsDialog::IDC_BAUD, SerialSettingsDialog::IDC_PARITY,
                       SerialSettingsDialog::IDC_DATA_BITS, SerialSettingsDialog::IDC_STOP_BITS})
            run.lineBoxesDisabled = run.lineBoxesDisabled && !d.FindWindow(id)->IsEnabled();
        EXPECT_TRUE(port->IsEnabled());
        // Clicking the given button is what ends the modal dialog, so `result` is that button's
        // id.
        DialogScript::Click(button)(d);
    });
    SerialSettingsDialog dialog(nullptr, settings, busType);
    run.result = dialog.ShowModal();
    return run;
}

class SerialDialogTest : public ShellTest {
protected:
    void StartGateway(std::uint8_t type) {
        sim::Options options;
        // The first typeInfo byte is set to the type the simulated gateway reports, which the
        // download compares with the project.
        options.typeInfo[0] = type;
        gateway = std::make_unique<sim::GatewaySim>(options);
        ASSERT_TRUE(gateway->StartSerial());
    }
    // The shell with the gateway's pty as the computer's only serial port.
    MainFrame* StartWithGateway() {
        ShellServices services = Services();
        services.transferTiming = PatientTiming();
        // Lists the gateway's pty only once a gateway exists. Without one, as in
        // NoSerialPortOnTheComputer, the computer has no serial port.
        services.listSerialPorts = [this] {
            return gateway ? std::vector<std::string>{gateway->SerialPath()} : std::vector<std::string>{};
        };
        Start(0, {}, std::move(services));
        // New projects the shell makes, such as the one after an upload, come from
        // BuildNewProject.
        shell->SetProjectBuilder(BuildNewProject);
        return shell->Frame();
    }
    // Clicks the transfer button, waits for the transfer to end, then runs `check` and closes.
    static DialogScript::Action Transfer(int button, std::function<void(SerialTransferDialog&)> check) {
        // Running is checked right after the click, so the transfer must already have started when
        // the click returns. The Transfer button and Cancel must stay disabled until events have
        // been pumped for up to 20 s and the transfer has ended. After that both are enabled again
        // and the tooltip is cleared, and only then do `check` and Cancel run.
        return [button, check](wxDialog& d) {
            auto& dialog = dynamic_cast<SerialTransferDialog&>(d);
            DialogScript::Click(button)(d);
            EXPECT_TRUE(dialog.Running());
            EXPECT_FALSE(d.FindWindow(button)->IsEnabled());
            // Closing waits for the transfer: Cancel is disabled meanwhile and says why.
            wxWindow* cancel = d.FindWindow(wxID_CANCEL);
            EXPECT_FALSE(cancel->IsEnabled());
            EXPECT_EQ(cancel->GetToolTipText(), LoadString(TransferText::CancelWhileRunning));
            EXPECT_TRUE(PumpUntil([&] { return !dialog.Running(); }, 20s));
            EXPECT_TRUE(d.FindWindow(button)->IsEnabled());
            EXPECT_TRUE(cancel->IsEnabled());
            EXPECT_EQ(cancel->GetToolTipText(), "");
            check(dialog);
            DialogScript::Click(wxID_CANCEL)(d);
        };
    }

    // Downloads the example project, changed by `spoil`, to a gateway of `type`: Download
    // is clicked `clicks` times, each waiting for the end; returns the second status line.
    std::string FailedDownloadStatus(std::uint8_t type, const std::function<void(Project&)>& spoil,
                                     int clicks) {
        StartGateway(type);
        SerialSettings settings;
        settings.ComPortList = {gateway->SerialPath()};
        // Marked as confirmed, so no Serial Config dialog comes before the download dialog and the
        // single queued action meets the download dialog.
        settings.SerialSettingsConfirmed = true;
        auto fresh = serialfix::FreshProject();
        // The example project is written and read back first, and only then changed by `spoil`.
        auto project = serialfix::RoundTripProject(*fresh, 0);
        spoil(*project);
        std::string status;
        // Each click waits up to 10 s for the transfer to end before the next one. The status is
        // read before Cancel closes the dialog.
        dialogs.Then([clicks, &status](wxDialog& d) {
            auto& dialog = dynamic_cast<SerialTransferDialog&>(d);
            for (int click = 0; click < clicks; ++click) {
                DialogScript::Click(SerialDownloadDialog::IDC_DOWNLOAD)(d);
                EXPECT_TRUE(PumpUntil([&] { return !dialog.Running(); }, 10s));
            }
            status = dialog.StatusText(1);
            DialogScript::Click(wxID_CANCEL)(d);
        });
        SerialDownloadDialog dialog(nullptr, *project,
                                    {settings, prompt, PatientTiming(), TransferSettings{}, 0});
        dialog.ShowModal();
        return status;
    }

    std::unique_ptr<sim::GatewaySim> gateway;
};

TEST_F(SerialDialogTest, SettingsDialogBoxes) {
    struct Case {
        const char* name;
        std::vector<std::string> ports;
        std::int32_t portIndex;
        int button;
        int expectedSelection;
        std::int32_t storedIndex;
        bool confirmed;
    } cases[] = {
        {"no port: OK stores -1", {}, 0, wxID_OK, -1, -1, true},
        {"order kept, OK keeps the index", kPorts, 1, wxID_OK, 1, 1, true},
        {"Cancel keeps everything", kPorts, 0, wxID_CANCEL, 0, 0, false},
    };
    // In every case ParityIndex 2 comes through unchanged. The port index is stored only when OK
    // is pressed; with no ports, OK stores -1.
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        SerialSettings settings;
        settings.ComPortList = c.ports;
        settings.SerialPortIndex = c.portIndex;
        settings.ParityIndex = 2;
        const SettingsRun run = RunSettings(dialogs, settings, 0, c.button);
        EXPECT_EQ(run.ports, c.ports);
        EXPECT_EQ(run.portSelection, c.expectedSelection);
        EXPECT_TRUE(run.lineBoxesDisabled);
        EXPECT_EQ(settings.SerialPortIndex, c.storedIndex);
        EXPECT_EQ(settings.ParityIndex, 2);
        EXPECT_EQ(settings.SerialSettingsConfirmed, c.confirmed);
        // The first construction of the run set 19200 for bus type 0.
        EXPECT_EQ(settings.BaudRateIndex, 6);
        EXPECT_FALSE(settings.BaudDefaultPending);
    }
}

TEST_F(SerialDialogTest, DownloadAgainstTheGateway) {
    // Type 1 matches the example project, so this download runs to the end.
    StartGateway(1);
    SerialSettings settings;
    settings.ComPortList = {gateway->SerialPath()};
    auto fresh = serialfix::FreshProject();
    auto project = serialfix::RoundTripProject(*fresh, 0);
    // The first transfer of the run asks for the settings first.
    dialogs.Then(DialogScript::Click(wxID_OK));
    dialogs.Then(Transfer(SerialDownloadDialog::IDC_DOWNLOAD, [](SerialTransferDialog& d) {
        EXPECT_EQ(d.StatusText(0), "Downloading configuration information...");
        EXPECT_EQ(d.StatusText(1), "The download is complete!");
        EXPECT_EQ(d.StepText(0), "");
        EXPECT_EQ(d.StepText(1), "Download the Modbus parameter configuration");
        for (int slot = 0; slot < kSlotCount; ++slot) EXPECT_TRUE(d.MarkerShown(slot) && d.MarkerDone(slot));
    }));
    {
        SerialDownloadDialog dialog(nullptr, *project,
                                    {settings, prompt, PatientTiming(), TransferSettings{}, 0});
        EXPECT_TRUE(settings.SerialSettingsConfirmed);
        // The dialog ends with Cancel because the Transfer action clicks Cancel after the check;
        // Completed still reports the finished download.
        EXPECT_EQ(dialog.ShowModal(), wxID_CANCEL);
        EXPECT_TRUE(dialog.Completed());
        EXPECT_FALSE(dialog.PortOpen());
    }
    EXPECT_EQ(dialogs.Titles(), (std::vector<std::string>{"Serial Config", "Download Config"}));
    EXPECT_TRUE(prompt.asked.empty());
    // After the download, the gateway's memory holds three commands for subnet 0.
    EXPECT_EQ(gateway->GetMemory().subnets[0].commands.size(), 3u);
    // The general commands sent keep their rebuilt frame bytes.
    EXPECT_EQ(project->m_Config[1].m_command[0].m_byFrame[0], 0x18);
    // The port is free again.
    EXPECT_TRUE(SerialPort::Open(gateway->SerialPath()).has_value());
}

TEST_F(SerialDialogTest, DownloadToAnotherGatewayTypeThenTimesOut) {
    // The gateway reports type 3 and the download is clicked twice. Two different prompts are
    // raised, yet the gateway receives only one request.
    EXPECT_EQ(FailedDownloadStatus(
                  3, [](Project&) {}, 2),
              "The download failed.");
    EXPECT_EQ(prompt.Ids(), (std::vector<int>{210, 209}));
    EXPECT_EQ(gateway->Received().size(), 1u);
}

// An empty address on the first node stops the download with a single prompt before anything is
// sent.
TEST_F(SerialDialogTest, NodeWithoutAddressEndsTheDownloadWithTheFailureStatus) {
    const auto spoil = [](Project& p) {
        ASSERT_GT(p.m_Config[0].m_nNodeCount, 0);
        p.m_Config[0].m_node[0].m_strAddress.clear();
    };
    EXPECT_EQ(FailedDownloadStatus(1, spoil, 1), "The download failed.");
    EXPECT_EQ(prompt.Ids(), std::vector<int>{TransferText::InvalidNodeAddress});
    EXPECT_TRUE(gateway->Received().empty());
}

TEST_F(SerialDialogTest, AnUnfinishedProjectClosesTheDownloadBeforeItShows) {
    StartGateway(1);
    SerialSettings settings;
    settings.ComPortList = {gateway->SerialPath()};
    settings.SerialSettingsConfirmed = true;
    auto fresh = serialfix::FreshProject();
    auto project = serialfix::RoundTripProject(*fresh, 0);
    // A start address of "-1" makes the project unfinished. The dialog closes from inside
    // ShowModal with Cancel, no scripted dialog appears, and the prompt text joins its parts with
    // no separator. Default timing is enough because nothing is exchanged.
    project->m_Config[0].m_command[0].m_strStartAddress = "-1";
    SerialDownloadDialog dialog(nullptr, *project,
                                {settings, prompt, TransferTiming{}, TransferSettings{}, 0});
    EXPECT_EQ(dialog.ShowModal(), wxID_CANCEL);
    EXPECT_TRUE(dialogs.shown.empty());
    ASSERT_EQ(prompt.asked.size(), 1u);
    EXPECT_EQ(
        prompt.asked[0].text,
        "Configuration is unfinished. Please finish the configuration before downloading.Subnet 1 Node5The "
        "starting address is not filled");
    EXPECT_FALSE(dialog.PortOpen());
}

TEST_F(SerialDialogTest, UploadConfigReplacesTheProject) {
    StartGateway(3);
    gateway->SetMemory(serialfix::GatewayConfiguration(false));
    ASSERT_NE(StartWithGateway(), nullptr);
    // The project starts as bus type 0; after the upload it must be bus type 2, as the uploaded
    // configuration says.
    project().m_State.BusType = 0;  // as if a sibling product's file were open
    EXPECT_TRUE(shell->Frame()->Router().IsEnabled(Cmd::UploadConfig));
    EXPECT_FALSE(shell->Frame()->Router().IsEnabled(Cmd::SerialSettings));

    dialogs.Then(DialogScript::Click(wxID_OK));
    dialogs.Then(Transfer(SerialUploadDialog::IDC_UPLOAD, [](SerialTransferDialog& d) {
        EXPECT_EQ(d.StatusText(0), "");
        EXPECT_EQ(d.StatusText(1), "Upload finished!");
        for (int slot = 0; slot < kSlotCount; ++slot) EXPECT_TRUE(d.MarkerDone(slot));
    }));
    Command(Cmd::UploadConfig);
    EXPECT_EQ(dialogs.Titles(),
              (std::vector<std::string>{"Device Select", "Serial Config", "Upload Config"}));
    EXPECT_TRUE(prompt.asked.empty());

    // The expected project is built the way the upload should build it: a reset project of bus
    // type 2, filled with the gateway's configuration and renumbered.
    auto fresh = std::make_unique<Project>();
    fresh->m_State.BusType = 2;
    ResetProject(*fresh);
    const auto expected = serialfix::ExpectedUpload(*fresh, false);
    RenumberCommands(*expected);  // the tree rebuild numbers the commands
    EXPECT_EQ(project().m_State.BusType, 2);
    for (int slot = 0; slot < kSlotCount; ++slot)
        EXPECT_TRUE(SameConfig(project().m_Config[slot], expected->m_Config[slot])) << "slot " << slot;
    EXPECT_EQ(Title(), "Untitled - Brackwell");
    EXPECT_FALSE(project().m_State.ConfigModified);
    // The upload's new project listed the ports again, and the port is free.
    EXPECT_EQ(shell->Serial().ComPortList, std::vector<std::string>{gateway->SerialPath()});
    EXPECT_TRUE(SerialPort::Open(gateway->SerialPath()).has_value());
}

TEST_F(SerialDialogTest, AFailedUploadChangesNothing) {
    StartGateway(3);
    gateway->SetMemory(serialfix::GatewayConfiguration(false));
    // Only the upload's page read is spoiled.
    gateway->AddFault(5, sim::Fault::Truncate);  // the second page of subnet 0
    ASSERT_NE(StartWithGateway(), nullptr);
    project().m_State.BusType = 0;
    shell->Serial().SerialSettingsConfirmed = true;
    // A copy taken before the command, so the failed upload can be shown to leave the project
    // equal to it.
    const auto before = std::make_unique<Project>(project());

    dialogs.Then(Transfer(SerialUploadDialog::IDC_UPLOAD, [](SerialTransferDialog& d) {
        EXPECT_EQ(d.StatusText(1), "The upload failed.");
        EXPECT_FALSE(d.MarkerShown(0));
    }));
    Command(Cmd::UploadConfig);
    ASSERT_EQ(prompt.asked.size(), 1u);
    EXPECT_EQ(prompt.asked[0].text, "Reading subnet1List of Modbus commands1Failed");
    EXPECT_TRUE(project() == *before);
}

TEST_F(SerialDialogTest, NoSerialPortOnTheComputer) {
    // No gateway was started, so the port list is empty. Download and upload each raise the same
    // prompt, and the only dialog shown is Device Select.
    ASSERT_NE(StartWithGateway(), nullptr);
    project().m_State.BusType = 1;
    shell->Serial().SerialSettingsConfirmed = true;
    Command(Cmd::DownloadConfig);
    Command(Cmd::UploadConfig);
    EXPECT_EQ(prompt.Ids(), (std::vector<int>{63701, 63701}));
    EXPECT_EQ(dialogs.Titles(), std::vector<std::string>{"Device Select"});
}

// The example project here is bus type 2. Both commands end at Device Select and the gateway
// receives nothing.
TEST_F(SerialDialogTest, TheProfinetProjectDoesNotTakeTheSerialPath) {
    StartGateway(3);
    ASSERT_NE(StartWithGateway(), nullptr);
    ASSERT_EQ(project().m_State.BusType, 2);
    Command(Cmd::DownloadConfig);
    Command(Cmd::UploadConfig);
    // After the model dialog, each command goes the Ethernet way: Device Select (cancelled here).
    EXPECT_EQ(dialogs.Titles(),
              (std::vector<std::string>{"Device Select", "Device Select", "Device Select"}));
    EXPECT_TRUE(gateway->Received().empty());
}

}  // namespace
