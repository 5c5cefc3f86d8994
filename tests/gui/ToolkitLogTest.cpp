#include "ActiveWindow.h"
#include "DockingInput.h"
#include "GtkLog.h"
#include "GuiDriver.h"
#include "ViewCellInput.h"
#include "WheelInput.h"
#include "app/WxFileChooser.h"
#include "editor/ui/ProjectTreeCtrl.h"
#include "editor/ui/ProjectView.h"
#include "platform/ui/DockingBar.h"
#include "platform/ui/FlexGrid.h"

namespace {

// A session of the main window's main paths with the real mouse, wheel and keys: GTK
// reports no programming error (a critical) on any of them.
class ToolkitLogTest : public ShellTest {
protected:
    WxFileChooser chooser{prompt};
    RealInput input;
};

TEST_F(ToolkitLogTest, MainPathsLogNoCritical) {
    GtkLogRecorder gtkLog;
    ShellServices services = Services();
    services.files = &chooser;
    MainFrame* frame = StartProgram(0, services);
    ASSERT_NE(frame, nullptr);
    chooser.SetParent(frame);
    ASSERT_TRUE(PumpUntil([&] { return frame->IsActive(); })) << "the display gives the window no keyboard";
    ProjectView* view = frame->View();
    ViewCellInput cells(view, input);

    // Grid clicks: a value without an editor, then a subnet's typed value.
    ASSERT_TRUE(cells.Click(7));
    input.Click(TreeItemPoint(view->Tree(), view->Tree()->Find({ItemKind::Subnet, 1, 0})));
    ASSERT_TRUE(cells.Click(7));
    ASSERT_TRUE(cells.Type("1000"));
    input.Key(WXK_RETURN);

    // The wheel over the grid, down and back up.
    const wxPoint overGrid = WindowPoint(view->Grid());
    ASSERT_TRUE(WheelAt(overGrid, 3));
    EXPECT_TRUE(PumpUntil([&] { return view->Grid()->GetViewStart().y > 0; }))
        << "the wheel did not scroll the grid";
    ASSERT_TRUE(WheelAt(overGrid, -3));
    EXPECT_TRUE(PumpUntil([&] { return view->Grid()->GetViewStart().y == 0; }))
        << "the wheel did not scroll back";

    // A drop-down, closed with Escape.
    ASSERT_TRUE(cells.Click(9));
    input.Key(WXK_ESCAPE);
    EXPECT_TRUE(PumpUntil([&] { return !view->Editors().IsOpen(); }));

    // The bar closed, a click while it is hidden, the bar shown again.
    input.Key(WXK_F1);
    ASSERT_TRUE(PumpUntil([&] { return !frame->IsBottomBarShown(); }));
    ASSERT_TRUE(cells.Click(8));
    input.Key(WXK_ESCAPE);
    input.Key(WXK_F1);
    ASSERT_TRUE(PumpUntil([&] { return frame->IsBottomBarShown(); }));

    // The divider dragged up to the toolbar and down to the status bar.
    DockingBar& docking = frame->Docking();
    const wxRect client = ClientScreenRect(frame);
    const wxPoint sash = SashPoint(docking);
    input.Drag(sash, wxPoint(sash.x, client.GetTop() - frame->FromDIP(20)), 10);
    const wxPoint raised = SashPoint(docking);
    input.Drag(raised, wxPoint(raised.x, client.GetBottom() + frame->FromDIP(10)), 10);

    // The bar floated by its gripper, then docked back at the bottom by its title.
    const wxPoint gripper = GripperPoint(docking);
    input.Drag(gripper, gripper - wxPoint(0, frame->FromDIP(300)), 10);
    ASSERT_TRUE(PumpUntil([&] { return FloatingOnScreen(docking); })) << "the bar did not float";
    ASSERT_TRUE(DockByTitle(input, docking, frame, DockSide::Bottom)) << "the bar did not dock back";
    ASSERT_TRUE(input.Front(frame));

    // File > Save As from the keyboard, the file dialog cancelled with Escape.
    dialogs.Then([&](wxDialog& dialog) {
        PumpUntil([] { return ActiveWindow::Now().title == "Save As"; }, std::chrono::seconds(5));
        input.Key(WXK_ESCAPE);
        if (!PumpUntil([&] { return !dialog.IsModal(); }, std::chrono::seconds(3)))
            dialog.EndModal(wxID_CANCEL);
    });
    dialogs.Then([](wxDialog&) {});  // GTK's file dialog passes the modal hook twice
    input.Key('F', wxMOD_ALT);
    input.Key('A');
    EXPECT_TRUE(PumpUntil([&] { return dialogs.Done(); })) << "File > Save As did not open";
    Spin(std::chrono::milliseconds(200));

    EXPECT_EQ(gtkLog.Criticals(), std::vector<std::string>{});
    EXPECT_EQ(project().m_Config[1].m_master.m_strRespTimeout, "1000");
}

}  // namespace
