#include "DockingInput.h"
#include "GtkLog.h"
#include "GuiDriver.h"
#include "WindowManagerFrame.h"
#include "app/BottomBar.h"
#include "editor/ui/ProjectView.h"
#include "platform/ui/DockHint.h"
#include "platform/ui/DockSash.h"
#include "platform/ui/DockedBarPanel.h"
#include "platform/ui/DockingBar.h"
#include "platform/ui/FlexGrid.h"
#include "platform/ui/FloatingBarFrame.h"

namespace {

const char* SideName(DockSide side) {
    switch (side) {
        case DockSide::Bottom:
            return "Bottom";
        case DockSide::Top:
            return "Top";
        case DockSide::Left:
            return "Left";
        case DockSide::Right:
            return "Right";
    }
    return "?";
}

}  // namespace

// Names a side in the test's listing and messages (found by argument-dependent lookup, so
// beside DockSide).
static void PrintTo(DockSide side, std::ostream* out) {
    *out << SideName(side);
}

namespace {

// The bottom bar of the main window as the program starts it, moved with the real mouse
// under the window manager: by its gripper while docked, by the window manager's title bar
// while floating, and resized by its divider.
class DockingBarTest : public StartedProgramTest {
protected:
    void SetUp() override {
        StartedProgramTest::SetUp();
        if (HasFatalFailure()) return;
        ASSERT_TRUE(OnScreen(Bar()));
    }

    DockingBar& Docking() { return frame->Docking(); }
    wxRect BarRect() { return Docking().DockedPanel()->GetScreenRect(); }
    wxRect ViewRect() { return frame->View()->GetScreenRect(); }

    // The gripper dragged 300 pixels up, into the middle of the window: the bar floats.
    void FloatByGripper() {
        const wxPoint from = GripperPoint(Docking());
        input.Drag(from, from - wxPoint(0, frame->FromDIP(300)), 10);
        ASSERT_TRUE(PumpUntil([&] { return FloatingOnScreen(Docking()); })) << "the bar did not float";
    }

    // Presses on the floating window's title and moves to `to` with the button held: the
    // window manager moves the window.
    void HoldTitleAt(const wxPoint& to) {
        const std::optional<wxPoint> title = FloatingTitlePoint(Docking());
        ASSERT_TRUE(title) << "the floating window has no title bar";
        input.Press(*title);
        Glide(input, *title, to);
    }

    // Whether the dock hint outlines `expected` (the window manager may still be moving).
    bool HintShows(const wxRect& expected) {
        return PumpUntil([&] {
            const DockHint* hint = Docking().Hint();
            return hint && hint->IsShown() && hint->GetScreenRect() == expected;
        });
    }

    // The docked bar and the view share the client area: the bar along `side`, the view
    // beside it, and neither under the other.
    void ExpectDockedOn(DockSide side) {
        ASSERT_TRUE(PumpUntil([&] { return !Docking().IsFloating() && Docking().Side() == side; }))
            << "the bar did not dock on the " << SideName(side);
        ASSERT_TRUE(OnScreen(Docking().DockedPanel()));
        EXPECT_FALSE(Docking().FloatingFrame() && Docking().FloatingFrame()->IsShown());
        EXPECT_EQ(wxGetTopLevelParent(Bar()), frame);
        const wxRect client = ClientScreenRect(frame);
        const wxRect bar = BarRect();
        const wxRect view = ViewRect();
        EXPECT_FALSE(bar.Intersects(view)) << "the bar covers the view";
        switch (side) {
            case DockSide::Bottom:
            case DockSide::Top:
                EXPECT_EQ(bar.width, client.width);
                EXPECT_EQ(bar.height, frame->FromDIP(240));
                EXPECT_EQ(side == DockSide::Bottom ? bar.GetBottom() : bar.GetTop(),
                          side == DockSide::Bottom ? client.GetBottom() : client.GetTop());
                break;
            case DockSide::Left:
            case DockSide::Right:
                EXPECT_EQ(bar.height, client.height);
                EXPECT_EQ(bar.width, frame->FromDIP(500));
                EXPECT_EQ(side == DockSide::Left ? bar.GetLeft() : bar.GetRight(),
                          side == DockSide::Left ? client.GetLeft() : client.GetRight());
                break;
        }
    }
};

TEST_F(DockingBarTest, TheGripperFloatsTheBarInADecoratedToolWindow) {
    FloatByGripper();
    if (HasFatalFailure()) return;
    FloatingBarFrame* window = Docking().FloatingFrame();
    EXPECT_EQ(window->GetTitle(), "MY Control");
    EXPECT_EQ(wxGetTopLevelParent(Bar()), window);
    EXPECT_TRUE(Bar()->IsShownOnScreen());
    const std::optional<WindowManagerFrame> decorations = ReadWindowManagerFrame(window);
    ASSERT_TRUE(decorations);
    EXPECT_FALSE(decorations->undecorated);
    EXPECT_GT(decorations->top, 0) << "no title bar";
    EXPECT_EQ(decorations->name, "MY Control");
    EXPECT_EQ(window->GetClientSize(), frame->FromDIP(wxSize(500, 240)));
    // The view takes the whole client area.
    EXPECT_EQ(ViewRect(), ClientScreenRect(frame));
    EXPECT_TRUE(frame->IsBottomBarShown());
}

// Dragged by its title onto an edge of the main window, the floating bar shows where it will
// dock and docks there, at its size for that side.
class DockBackTest : public DockingBarTest, public ::testing::WithParamInterface<DockSide> {};

TEST_P(DockBackTest, TheTitleDraggedOntoAnEdgeDocksTheBarThere) {
    const DockSide side = GetParam();
    FloatByGripper();
    if (HasFatalFailure()) return;
    const wxPoint edge = EdgePoint(frame, side);
    HoldTitleAt(edge);
    if (HasFatalFailure()) return;
    // The hint outlines the docked bar's place before the button is let go.
    const wxRect client = ClientScreenRect(frame);
    wxRect expected = client;
    if (IsHorizontal(side)) {
        expected.height = frame->FromDIP(240);
        if (side == DockSide::Bottom) expected.y = client.GetBottom() + 1 - expected.height;
    } else {
        expected.width = frame->FromDIP(500);
        if (side == DockSide::Right) expected.x = client.GetRight() + 1 - expected.width;
    }
    EXPECT_TRUE(HintShows(expected)) << "no hint where the bar will dock";
    input.Release();
    ExpectDockedOn(side);
    EXPECT_FALSE(Docking().Hint()->IsShown());
}

INSTANTIATE_TEST_SUITE_P(Sides, DockBackTest,
                         ::testing::Values(DockSide::Bottom, DockSide::Left, DockSide::Top, DockSide::Right),
                         [](const ::testing::TestParamInfo<DockSide>& param) {
                             return SideName(param.param);
                         });

// The gripper of a bottom bar runs down its left end: dragged straight up, the bar floats;
// dragged out of the left edge's zone and back, it docks there.
TEST_F(DockingBarTest, TheDockedGripperMovesTheBarToAnotherEdgeAndBack) {
    const wxPoint gripper = GripperPoint(Docking());
    const wxPoint left = EdgePoint(frame, DockSide::Left);
    const wxPoint away = left + wxPoint(frame->FromDIP(150), 0);
    input.Press(gripper);
    Glide(input, gripper, left);
    Glide(input, left, away);
    Glide(input, away, left);
    EXPECT_TRUE(HintShows(wxRect(ClientScreenRect(frame).GetPosition(),
                                 wxSize(frame->FromDIP(500), ClientScreenRect(frame).height))));
    input.Release();
    ExpectDockedOn(DockSide::Left);
    // Docked on the left, the gripper runs along the bar's top.
    input.Drag(GripperPoint(Docking()), EdgePoint(frame, DockSide::Bottom), 10);
    ExpectDockedOn(DockSide::Bottom);
}

// Floated, docked back by its title and floated again, the bar's window appears each time
// where the outline showed it while the gripper was dragged, not where it floated before.
TEST_F(DockingBarTest, EachFloatLandsWhereTheOutlineShowedIt) {
    const wxRect client = ClientScreenRect(frame);
    const wxPoint drops[] = {client.GetPosition() + frame->FromDIP(wxPoint(600, 250)),
                             client.GetPosition() + frame->FromDIP(wxPoint(300, 300))};
    for (const wxPoint& drop : drops) {
        const wxPoint gripper = GripperPoint(Docking());
        input.Press(gripper);
        Glide(input, gripper, drop);
        ASSERT_TRUE(PumpUntil([&] { return Docking().Hint() && Docking().Hint()->IsShown(); }))
            << "no outline while the gripper is dragged";
        const wxRect outline = Docking().Hint()->GetScreenRect();
        input.Release();
        ASSERT_TRUE(PumpUntil([&] { return FloatingOnScreen(Docking()); })) << "the bar did not float";
        const FloatingBarFrame* window = Docking().FloatingFrame();
        // The outline stands where the window's top-left corner goes, its frame included; the
        // display server tells where the window really is.
        const auto corner = [&] {
            const std::optional<WindowManagerFrame> decorations = ReadWindowManagerFrame(window);
            const wxPoint origin = window->ClientToScreen(wxPoint(0, 0));
            return decorations ? origin - wxPoint(decorations->left, decorations->top) : origin;
        };
        EXPECT_TRUE(PumpUntil([&] { return corner() == outline.GetPosition(); }))
            << "outline at (" << outline.x << ", " << outline.y << "), the window at (" << corner().x << ", "
            << corner().y << ")";
        EXPECT_EQ(window->GetClientSize(), outline.GetSize());
        ASSERT_TRUE(DockByTitle(input, Docking(), frame, DockSide::Bottom)) << "the bar did not dock back";
        ExpectDockedOn(DockSide::Bottom);
    }
}

// The close button of the docked bar and the close box of the floating one hide the bar;
// F1 shows it again where it was.
TEST_F(DockingBarTest, CloseHidesTheBarAndF1ShowsItWhereItWas) {
    input.Click(DockedCloseButtonPoint(Docking()));
    ASSERT_TRUE(PumpUntil([&] { return !frame->IsBottomBarShown(); })) << "the close button did not hide";
    EXPECT_FALSE(Docking().DockedPanel()->IsShown());
    EXPECT_EQ(ViewRect(), ClientScreenRect(frame));
    input.Key(WXK_F1);
    ASSERT_TRUE(PumpUntil([&] { return frame->IsBottomBarShown() && OnScreen(Bar()); }));
    EXPECT_FALSE(Docking().IsFloating());
    ExpectDockedOn(DockSide::Bottom);

    FloatByGripper();
    if (HasFatalFailure()) return;
    FloatingBarFrame* window = Docking().FloatingFrame();
    const wxPoint floatingAt = window->GetScreenPosition();
    const std::optional<wxPoint> closeBox = FloatingCloseBoxPoint(Docking());
    ASSERT_TRUE(closeBox);
    input.Click(*closeBox);
    ASSERT_TRUE(PumpUntil([&] { return !frame->IsBottomBarShown(); })) << "the close box did not hide";
    EXPECT_FALSE(window->IsShown());
    EXPECT_EQ(Docking().FloatingFrame(), window) << "the floating window went away";
    ASSERT_TRUE(input.Front(frame));
    input.Key(WXK_F1);
    ASSERT_TRUE(PumpUntil([&] { return frame->IsBottomBarShown(); }));
    EXPECT_TRUE(Docking().IsFloating());
    ASSERT_TRUE(FloatingOnScreen(Docking()));
    EXPECT_EQ(window->GetScreenPosition(), floatingAt);
    EXPECT_EQ(wxGetTopLevelParent(Bar()), window);
}

// The divider dragged to either end: the grid keeps rows in sight, the bar its least height,
// and GTK never gets a window smaller than its parts.
TEST_F(DockingBarTest, TheDividerKeepsTheGridAndTheBarInSight) {
    GtkLogRecorder gtkLog;
    FlexGrid* grid = frame->View()->Grid();
    const int rowHeight = frame->FromDIP(ProjectView::kRowHeight);
    const wxRect client = ClientScreenRect(frame);

    // Up to the toolbar.
    const wxPoint sash = SashPoint(Docking());
    input.Drag(sash, wxPoint(sash.x, client.GetTop() - frame->FromDIP(20)), 10);
    Spin(std::chrono::milliseconds(200));
    EXPECT_GE(grid->GetGridWindow()->GetClientSize().y / rowHeight, 4) << "the grid shows too few rows";
    EXPECT_GE(frame->View()->GetSize().y, frame->View()->GetMinSize().y);
    EXPECT_EQ(BarRect().GetBottom(), client.GetBottom());
    EXPECT_FALSE(BarRect().Intersects(ViewRect()));

    // Down to the status bar.
    const wxPoint raised = SashPoint(Docking());
    input.Drag(raised, wxPoint(raised.x, client.GetBottom() + frame->FromDIP(10)), 10);
    Spin(std::chrono::milliseconds(200));
    EXPECT_EQ(BarRect().height, frame->FromDIP(120));
    EXPECT_EQ(BarRect().GetBottom(), client.GetBottom());
    EXPECT_TRUE(Bar()->Tabs()->IsShownOnScreen());

    EXPECT_EQ(gtkLog.Criticals(), std::vector<std::string>{});
}

}  // namespace
