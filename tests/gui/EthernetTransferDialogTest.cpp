#include <wx/gauge.h>
#include <wx/listctrl.h>

#include <memory>

#include "GuiDriver.h"
#include "editor/ui/ProjectTreeCtrl.h"
#include "editor/ui/ProjectView.h"
#include "netservices/ui/DeviceSelectDialog.h"
#include "res/CommandTable.h"
#include "res/NetText.h"
#include "res/StringTable.h"
#include "res/TransferText.h"
#include "sim/GatewaySim.h"
#include "support/HexBytes.h"
#include "transfer/ui/EthernetDownloadDialog.h"
#include "transfer/ui/EthernetUploadDialog.h"

// Download Config and Upload Config of a PROFINET project end to end: the main window's
// command, Device Select with a search that finds the simulated gateway on loopback, and
// the transfer dialog, whose exchange runs while the dialog stays responsive. The
// pauses are zero.

namespace {

using namespace std::chrono_literals;
namespace T = TransferText;

class EthernetCommandTest : public ShellTest {
protected:
    void SetUp() override {
        ShellTest::SetUp();
        ASSERT_TRUE(gateway.Start());
        devices.timing.devicePort = gateway.Port();
        devices.timing.localPort = 0;
        devices.timing.queryTimeout = 1000ms;
        devices.timing.dcpSetPause = 0ms;
        devices.timing.searchTick = 10s;  // the search stays open while the test picks the row
        ShellServices services = Services();
        TransferTiming& t = services.transferTiming;
        t.devicePort = gateway.Port();
        t.socketTimeout = socketTimeout;
        t.requestPause = t.endSettle = t.queryPause = t.renameSettle = t.restoreSettle = 0ms;
        ASSERT_NE(Launch(0, {}, std::move(services), BuildNewProject), nullptr);
    }

    // Device Select: the search finds the gateway, its row is clicked, then Login.
    static DialogScript::Action ChooseGateway(FakeDeviceSearch& search) {
        return [&search](wxDialog& dialog) {
            search.Find(FoundGateway(1, "127.0.0.1"));
            auto* list = dynamic_cast<wxListView*>(dialog.FindWindow(DeviceSelectDialog::IDC_DEVICE_LIST));
            ASSERT_NE(list, nullptr);
            ASSERT_TRUE(PumpUntil([&] { return list->GetItemCount() == 1; }));
            list->Select(0);
            DialogScript::Click(wxID_OK)(dialog);
        };
    }

    // Clicks the transfer button and waits for the exchange to end. Meanwhile Cancel is
    // disabled and its tooltip says why; afterwards both buttons are usable again.
    static void RunTransfer(wxDialog& d, int button) {
        auto& dialog = dynamic_cast<EthernetTransferDialog&>(d);
        DialogScript::Click(button)(d);
        EXPECT_TRUE(dialog.Running());
        EXPECT_FALSE(d.FindWindow(button)->IsEnabled());
        ExpectCancelWhileRunning(d);
        EXPECT_TRUE(PumpUntil([&] { return !dialog.Running(); }, 20s));
        EXPECT_TRUE(d.FindWindow(button)->IsEnabled());
        EXPECT_TRUE(d.FindWindow(wxID_CANCEL)->IsEnabled());
        EXPECT_EQ(d.FindWindow(wxID_CANCEL)->GetToolTipText(), "");
    }

    static void ExpectCancelWhileRunning(wxDialog& d) {
        wxWindow* cancel = d.FindWindow(wxID_CANCEL);
        EXPECT_FALSE(cancel->IsEnabled());
        EXPECT_EQ(cancel->GetToolTipText(), LoadString(T::CancelWhileRunning));
    }

    static std::string StatusOf(wxDialog& d) { return dynamic_cast<EthernetTransferDialog&>(d).StatusText(); }

    // Runs `command` on the gateway chosen in Device Select, clicks the transfer button
    // once and returns the status the dialog shows afterwards.
    std::string TransferStatus(int command, int button) {
        std::string status;
        dialogs.Then(ChooseGateway(deviceSearch));
        dialogs.Then([&status, button](wxDialog& d) {
            RunTransfer(d, button);
            status = StatusOf(d);
            d.EndModal(wxID_CANCEL);
        });
        Command(command);
        return status;
    }

    std::string TreeLabel(ItemRef ref) {
        ProjectTreeCtrl* tree = shell->Frame()->View()->Tree();
        const wxTreeItemId item = tree->Find(ref);
        return item.IsOk() ? std::string(tree->GetItemText(item).utf8_str()) : std::string();
    }

    sim::GatewaySim gateway;
    std::chrono::milliseconds socketTimeout = 1000ms;
};

TEST_F(EthernetCommandTest, DownloadConfigThroughDeviceSelectThenRestart) {
    dialogs.Then(ChooseGateway(deviceSearch));
    dialogs.Then([this](wxDialog& d) {
        EXPECT_EQ(d.GetTitle(), "Download Config");
        EXPECT_EQ(StatusOf(d), "Click to download the configuration.");
        RunTransfer(d, wxID_OK);
        EXPECT_EQ(StatusOf(d), " Download configuration completed!");
        const wxGauge* gauge = dynamic_cast<EthernetTransferDialog&>(d).Progress();
        EXPECT_EQ(gauge->GetValue(), gauge->GetRange());
        // Cancel asks about the restart (answered OK) and closes once the packet went out.
        prompt = ScriptedPrompt({PromptAnswer::Ok});
        DialogScript::Click(wxID_CANCEL)(d);
        EXPECT_TRUE(PumpUntil([&] { return !d.IsModal(); }, 10s));
    });
    Command(Cmd::DownloadConfig);
    EXPECT_EQ(dialogs.Titles(),
              (std::vector<std::string>{"Device Select", "Device Select", "Download Config"}));
    EXPECT_EQ(prompt.Ids(), std::vector<int>{T::RestartQuestion});
    EXPECT_TRUE(PumpUntil([&] { return gateway.Restarts() == 1; }, 2s));
    // The example project reached the gateway: two commands on each subnet.
    const sim::Memory memory = gateway.GetMemory();
    for (int slot = 1; slot <= 3; ++slot) EXPECT_EQ(memory.subnets[slot].commands.size(), 2u) << slot;
}

TEST_F(EthernetCommandTest, QuestionsAreAskedWhileTheExchangeWaits) {
    // A PLC holds the gateway: the question comes from the exchange's thread, and the
    // station is renamed over DCP before the exchange and named again after it.
    sim::Identity identity;
    identity.plcConnected = 1;
    gateway.SetIdentity(identity);
    prompt = ScriptedPrompt({PromptAnswer::Yes});
    dialogs.Then(ChooseGateway(deviceSearch));
    dialogs.Then([](wxDialog& d) {
        RunTransfer(d, wxID_OK);
        EXPECT_EQ(StatusOf(d), " Download configuration completed!");
        d.EndModal(wxID_CANCEL);
    });
    Command(Cmd::DownloadConfig);
    EXPECT_EQ(prompt.Ids(), std::vector<int>{T::DownloadPlcQuestion});
    // Get, Identify, Set of the temporary name; the same with the old name; Identify and Set of the IP.
    EXPECT_EQ(rawEthernet.SentFrames().size(), 8u);
}

TEST_F(EthernetCommandTest, UploadConfigReplacesTheProjectAndItsTree) {
    sim::Memory memory;
    const auto master =
        HexBytes("00 04 00 00 00 00 00 01 F4 00 01 00 14");  // 9600 baud, 500 ms, cycle, scan 20
    std::copy(master.begin(), master.end(), memory.subnets[1].record.begin());
    memory.subnets[1].commands[0] = {5, 3, 0, 10, 0, 2, 0, 0, 0, 0, 0};
    memory.subnets[1].commands[1] = {6, 16, 0, 20, 0, 2, 0x40, 0, 0, 0, 0};
    gateway.SetMemory(memory);

    dialogs.Then(ChooseGateway(deviceSearch));
    dialogs.Then([](wxDialog& d) {
        EXPECT_EQ(d.GetTitle(), "Upload Config");
        EXPECT_EQ(StatusOf(d), "Click to upload the conguration.");
        RunTransfer(d, EthernetUploadDialog::IDC_UPLOAD);
        EXPECT_EQ(StatusOf(d), "Upload configuration completed successfully!");
        DialogScript::Click(wxID_CANCEL)(d);
    });
    Command(Cmd::UploadConfig);
    EXPECT_TRUE(prompt.asked.empty());
    const CONFIG& subnet = project().m_Config[1];
    EXPECT_EQ(subnet.m_master.m_strBaudRate, "9600");
    EXPECT_EQ(subnet.m_nCommandCount, 2);
    EXPECT_EQ(TreeLabel({ItemKind::Node, 1, 1}), "Node-5");
    EXPECT_EQ(TreeLabel({ItemKind::Node, 1, 2}), "Node-6");
    EXPECT_EQ(project().m_Config[2].m_nCommandCount, 0);
    EXPECT_FALSE(project().m_State.ConfigModified);
    EXPECT_EQ(Title(), "Untitled - Brackwell");
}

TEST_F(EthernetCommandTest, FailedUploadLeavesTheOpenProject) {
    // No parameter block ever comes (the query's reply is the first).
    for (int reply : {2, 3, 4}) gateway.AddFault(reply, sim::Fault::Drop);
    const Project before = project();
    dialogs.Then(ChooseGateway(deviceSearch));
    dialogs.Then([](wxDialog& d) {
        RunTransfer(d, EthernetUploadDialog::IDC_UPLOAD);
        EXPECT_EQ(StatusOf(d), "The upload failed.");
        DialogScript::Click(wxID_CANCEL)(d);
    });
    Command(Cmd::UploadConfig);
    EXPECT_EQ(prompt.Ids(), std::vector<int>{T::ReadConfigurationFailed});
    EXPECT_TRUE(project().m_Config == before.m_Config);
    EXPECT_TRUE(project().m_FieldBus == before.m_FieldBus);
    EXPECT_TRUE(project().m_Modules == before.m_Modules);
    EXPECT_TRUE(project().m_State == before.m_State);
}

// Escape is the Cancel button's key. The dialogs as they open close on it without a word.
TEST_F(EthernetCommandTest, EscapeClosesTheDialogsAsTheyOpen) {
    for (int command : {Cmd::DownloadConfig, Cmd::UploadConfig}) {
        SCOPED_TRACE(command);
        bool closed = false;
        dialogs.Then(ChooseGateway(deviceSearch));
        dialogs.Then([&closed](wxDialog& d) {
            RealInput input;
            EXPECT_TRUE(input.Front(&d));
            input.Key(WXK_ESCAPE);
            closed = PumpUntil([&] { return !d.IsModal(); }, 2s);
            if (!closed) d.EndModal(wxID_CANCEL);
        });
        Command(command);
        EXPECT_TRUE(closed);
        EXPECT_TRUE(prompt.asked.empty());
    }
}

// A transfer that waits out time-outs long enough for the test's keys to come while it
// runs, however slowly a busy machine delivers them.
class EthernetSlowTransferTest : public EthernetCommandTest {
protected:
    EthernetSlowTransferTest() { socketTimeout = 2500ms; }
};

// While the download runs, Escape does nothing: Cancel is disabled and says why. Once it
// has ended, Escape is Cancel again: it offers the restart, and Cancel there closes the
// dialog without restarting the gateway.
TEST_F(EthernetSlowTransferTest, EscapeWhileDownloadingAndAfterIt) {
    // The parameter packet is answered only at its third try: the download runs for two time-outs.
    for (int reply : {2, 3}) gateway.AddFault(reply, sim::Fault::Drop);
    bool closed = false;
    dialogs.Then(ChooseGateway(deviceSearch));
    dialogs.Then([this, &closed](wxDialog& d) {
        auto& dialog = dynamic_cast<EthernetTransferDialog&>(d);
        DialogScript::Click(wxID_OK)(d);
        ASSERT_TRUE(dialog.Running());
        ExpectCancelWhileRunning(d);
        // Keys go wherever the toolkit has the keyboard focus, as when the user types.
        RealInput input;
        EXPECT_TRUE(input.Front(&d));
        input.Key(WXK_ESCAPE);
        EXPECT_TRUE(dialog.Running());
        EXPECT_TRUE(d.IsModal());
        EXPECT_TRUE(prompt.asked.empty());

        ASSERT_TRUE(PumpUntil([&] { return !dialog.Running(); }, 20s));
        EXPECT_EQ(StatusOf(d), " Download configuration completed!");
        prompt = ScriptedPrompt({PromptAnswer::Cancel});
        input.Key(WXK_ESCAPE);
        closed = PumpUntil([&] { return !d.IsModal(); }, 2s);
        if (!closed) d.EndModal(wxID_CANCEL);
    });
    Command(Cmd::DownloadConfig);
    EXPECT_TRUE(closed);
    EXPECT_EQ(prompt.Ids(), std::vector<int>{T::RestartQuestion});
    EXPECT_EQ(gateway.Restarts(), 0);
}

// A gateway that does not answer the query, or answers as the other model, ends the
// transfer with its message and leaves the failure status.
TEST_F(EthernetCommandTest, SilentGatewayLeavesTheFailureStatus) {
    gateway.Stop();
    devices.timing.queryTimeout = 50ms;  // no answer comes: every try waits it out
    EXPECT_EQ(TransferStatus(Cmd::DownloadConfig, wxID_OK), "The download failed.");
    EXPECT_EQ(TransferStatus(Cmd::UploadConfig, EthernetUploadDialog::IDC_UPLOAD), "The upload failed.");
    EXPECT_EQ(prompt.Ids(), (std::vector<int>{NetText::ConnectionFailed, NetText::ConnectionFailed}));
}

TEST_F(EthernetCommandTest, GatewayOfTheOtherModelLeavesTheFailureStatus) {
    sim::Identity identity;
    identity.deviceType = sim::kTypeTwoSubnets;
    gateway.SetIdentity(identity);
    EXPECT_EQ(TransferStatus(Cmd::DownloadConfig, wxID_OK), "The download failed.");
    EXPECT_EQ(prompt.Ids(), std::vector<int>{T::OtherModel});
    EXPECT_TRUE(gateway.GetMemory().subnets[1].commands.empty());
}

}  // namespace
