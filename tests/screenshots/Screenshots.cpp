/*
 * Produces PNG pictures of the main window and the dialogs. Each test builds a window in a chosen
 * state, lets it draw, and saves the screen or the window's rectangle through SaveScreenPng.
 * Screenshot extends ShellTest and uses its Start, StartProgram, PumpUntil, prompt and devices.
 * Dialogs are given fakes instead of a device or network: UdpResponder on loopback, FakeTicker,
 * and a transport whose Open gives no link. Dialogs made with new are destroyed at the end of
 * their test; the others go out of scope.
 */
#include <wx/combobox.h>

#include <chrono>
#include <filesystem>
#include <utility>

#include "ScreenShot.h"
#include "editor/ui/InPlaceEditors.h"
#include "editor/ui/ProjectTreeCtrl.h"
#include "editor/ui/ProjectView.h"
#include "gui/ConflictSample.h"
#include "gui/GuiDriver.h"
#include "mapping/ui/BaseAddressEditor.h"
#include "mapping/ui/ConflictDialog.h"
#include "mapping/ui/ModuleCatalogueTree.h"
#include "mapping/ui/ModuleConfigDialog.h"
#include "netservices/ui/AddressAssignDialog.h"
#include "netservices/ui/DebugConsoleDialog.h"
#include "netservices/ui/DeviceSearchDialog.h"
#include "netservices/ui/IoMonitorDialog.h"
#include "platform/ui/FlexGrid.h"
#include "platform/ui/IpAddressCtrl.h"
#include "res/NetText.h"
#include "res/StringTable.h"
#include "res/TransferText.h"
#include "support/EthernetFakes.h"
#include "support/FakeTicker.h"
#include "support/SearchReplies.h"
#include "support/UdpResponder.h"
#include "transfer/ui/EthernetConfigDialog.h"
#include "transfer/ui/EthernetDownloadDialog.h"

// Pictures of the windows for a look by eye, written into the working folder by
// scripts/screenshots.sh, one program run (and one fresh screen) per picture. Not
// part of the test run: a picture passes or fails nothing.
namespace {

class Screenshot : public ShellTest {
protected:
    // Long enough for the windows to draw and a combo's list to drop down.
    static constexpr std::chrono::milliseconds kSettle{700};

    // Lets the windows draw, then writes `name` (the whole screen unless a rectangle is given).
    void Shoot(const char* name, wxRect rect = wxRect()) {
        // The condition is never true, so this waits out the whole kSettle before the screen is
        // read.
        PumpUntil([] { return false; }, kSettle);
        const std::string file = (std::filesystem::current_path() / name).string();
        // Removing any old file first makes the size check see this run's picture, not a leftover.
        // The 1000-byte minimum rejects a near-empty image.
        std::filesystem::remove(file);
        ASSERT_TRUE(SaveScreenPng(file, rect));
        EXPECT_GT(std::filesystem::file_size(file), 1000u);
    }

    // Moving the frame to the top-left corner and raising it keeps it whole and on top in a
    // full-screen shot.
    void Front(MainFrame& frame) {
        frame.Move(0, 0);
        frame.Raise();
    }

    ProjectView* View() { return shell->Frame()->View(); }

    // Fails the test when the tree has no item for ref. EnsureVisible scrolls the item into the
    // part of the tree that gets shot.
    void Select(const ItemRef& ref) {
        const wxTreeItemId item = View()->Tree()->Find(ref);
        ASSERT_TRUE(item.IsOk());
        View()->Tree()->SelectItem(item);
        View()->Tree()->EnsureVisible(item);
    }

    // A left click on a value cell, as the grid reports it.
    void Click(int row) {
        // Column 1 is the value column. The event goes straight to the grid's handlers, so no real
        // mouse is involved.
        FlexGrid* grid = View()->Grid();
        wxGridEvent click(grid->GetId(), wxEVT_GRID_CELL_LEFT_CLICK, grid, row, 1);
        grid->ProcessWindowEvent(click);
    }
};

TEST_F(Screenshot, MainWindow) {
    // Start is used here, while the other main-window pictures use StartProgram.
    MainFrame* frame = Start();
    ASSERT_NE(frame, nullptr);
    Front(*frame);
    Shoot("main-window.png");
}

TEST_F(Screenshot, ProjectViewWithAModbusCommandSelected) {
    MainFrame* frame = StartProgram();
    ASSERT_NE(frame, nullptr);
    Front(*frame);
    // Selecting the item in the tree makes the view show it before the shot.
    Select({ItemKind::Command, 1, 1});
    Shoot("project-view.png");
}

// The dropped-down combo and the edit box over their cells.
TEST_F(Screenshot, InPlaceEditors) {
    MainFrame* frame = StartProgram();
    ASSERT_NE(frame, nullptr);
    Front(*frame);
    Select({ItemKind::Subnet, 2, 0});
    Click(9);
    Shoot("in-place-combo.png");
    // The combo is closed before the second click, so only the edit box appears in the second
    // picture.
    View()->Editors().Combo()->Dismiss();
    Click(7);
    Shoot("in-place-edit.png");
}

// The bits of byte 0x12 shown while the button is held on it.
TEST_F(Screenshot, ConflictDialog) {
    Project project;
    FillConflictSample(project);
    auto* dialog = new ConflictDialog(nullptr, project, prompt);
    dialog->Show();
    wxGrid* grid = dialog->InputGrid();
    // The press at row 1, column 2 is handled before the shot. The left-up sent to the grid window
    // afterwards ends the hold before the dialog is destroyed.
    wxGridEvent press(grid->GetId(), wxEVT_GRID_CELL_LEFT_CLICK, grid, 1, 2);
    grid->ProcessWindowEvent(press);
    Shoot("conflict-dialog.png", dialog->GetScreenRect());
    wxMouseEvent release(wxEVT_LEFT_UP);
    grid->GetGridWindow()->ProcessWindowEvent(release);
    dialog->Destroy();
}

TEST_F(Screenshot, ModuleConfigDialog) {
    Project project;
    auto* dialog = new ModuleConfigDialog(nullptr, project, prompt);
    dialog->Show();
    ModuleCatalogueTree* tree = dialog->Tree();
    const std::pair<ModuleKind, int> modules[] = {
        {ModuleInput, 16}, {ModuleInput, 8}, {ModuleInputOutput, 4}};
    // Each activate event goes to the tree's own handlers for the catalogue item of that kind and
    // size.
    for (const auto& [kind, size] : modules) {
        wxTreeEvent activate(wxEVT_TREE_ITEM_ACTIVATED, tree, dialog->CatalogueItem(kind, size));
        tree->ProcessWindowEvent(activate);
    }
    tree->ExpandAll();
    tree->SelectItem(dialog->CatalogueItem(ModuleInput, 8));
    dialog->Raise();
    Shoot("module-config-dialog.png", dialog->GetScreenRect());
    dialog->Destroy();
}

TEST_F(Screenshot, BaseAddressEditor) {
    Project project;
    ModuleDialogModel modules(project, prompt);
    modules.Add(ModuleInput, 16);
    modules.Add(ModuleInputOutput, 4);
    // Two modules are added and EditInIndex is set before the editor is built, so the editor opens
    // on that state.
    project.m_Modules.EditInIndex = 1;
    auto* dialog = new BaseAddressEditor(nullptr, project, prompt);
    dialog->Show();
    dialog->Raise();
    Shoot("base-address-editor.png", dialog->GetScreenRect());
    dialog->Destroy();
}

TEST_F(Screenshot, DeviceSearchDialog) {
    // Two gateways answer on 127.0.0.1: no broadcast leaves the machine.
    UdpResponder gateways({ThreeSubnetReply(), TwoSubnetReply()});
    // Both the broadcast address and the device port point at the loopback responder, and local
    // port 0 lets the system choose.
    NetTiming timing;
    timing.broadcastAddress = {127, 0, 0, 1};
    timing.devicePort = gateways.Port();
    timing.localPort = 0;
    DeviceState device;
    DeviceSearchDialog dialog(nullptr, device, timing);
    dialog.Show();
    // Waits until the refresh button is enabled again, then selects the second row of the list.
    ASSERT_TRUE(PumpUntil([&] { return dialog.RefreshButton()->IsEnabled(); }));
    dialog.List()->Select(1);
    Shoot("device-search-dialog.png", dialog.GetScreenRect());
}

TEST_F(Screenshot, DebugConsoleDialog) {
    DeviceState device;
    SerialSettings serial;
    // SerialSettingsConfirmed is set before the dialog is built, so the dialog starts from that
    // state.
    serial.SerialSettingsConfirmed = true;
    DebugConsoleDialog dialog(nullptr, {device, NetTiming{}, serial, kBusTypeProfinet, prompt, {}});
    dialog.Show();
    Shoot("debug-console-dialog.png", dialog.GetScreenRect());
}

TEST_F(Screenshot, EthernetConfigDialog) {
    DeviceState device;
    EthernetConfigDialog dialog(nullptr, device);
    dialog.Show();
    // The service-function box is cleared and the address control enabled before the four fields
    // are filled.
    dialog.ServiceFunction()->SetValue(false);
    dialog.Address()->Enable();
    const char* fields[] = {"192", "168", "0", "20"};
    for (int i = 0; i < 4; ++i) dialog.Address()->Field(i)->SetValue(fields[i]);
    Shoot("ethernet-config-dialog.png", dialog.GetScreenRect());
}

// "Download Config" while a download runs: the two-line status and the gauge.
TEST_F(Screenshot, EthernetDownloadDialog) {
    // Open returns no link, so no transfer can start; the status text and the 3-of-8 progress are
    // set directly instead.
    class NoLink : public TransferTransport {
    public:
        std::unique_ptr<TransferLink> Open(const std::string&) override { return nullptr; }
    } transport;
    FakeDeviceQuery query;
    FakeStationRename rename;
    LoggingClock clock;
    EthernetTransferServices services{transport,          query,       rename, clock, TransferTiming{},
                                      TransferSettings{}, std::nullopt};
    Project project;
    auto* dialog = new EthernetDownloadDialog(nullptr, project, services, prompt, {});
    dialog->Show();
    dialog->SetStatus(LoadString(TransferText::EthernetDownloading));
    dialog->SetProgress(3, 8);
    dialog->Raise();
    Shoot("ethernet-download-dialog.png", dialog->GetScreenRect());
    dialog->Destroy();
}

TEST_F(Screenshot, AddressAssignDialog) {
    Project project;
    // devices comes from the fixture, and project is empty.
    auto* dialog = new AddressAssignDialog(nullptr, devices, project, prompt, {});
    dialog->Show();
    dialog->Raise();
    Shoot("address-assign-dialog.png", dialog->GetScreenRect());
    dialog->Destroy();
}

TEST_F(Screenshot, IoMonitorDialog) {
    DeviceState device;
    FakeTicker ticker;
    IoMonitorHooks hooks;
    hooks.ticker = &ticker;
    auto* dialog = new IoMonitorDialog(nullptr, devices, device, prompt, hooks);
    dialog->Show();
    dialog->Raise();
    Shoot("io-monitor-dialog.png", dialog->GetScreenRect());
    // Gone before the ticker it was given.
    dialog->Destroy();
    // wxWidgets postpones deleting a top-level window after Destroy. Flushing here makes the
    // deletion happen while the ticker is still in scope.
    FlushPendingDeletes();
}

}  // namespace
