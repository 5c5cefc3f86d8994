#include <wx/button.h>
#include <wx/eventfilter.h>
#include <wx/textctrl.h>

#include <optional>
#include <ostream>
#include <string>

#include "DockingInput.h"
#include "GtkLog.h"
#include "GuiDriver.h"
#include "ViewCellInput.h"
#include "app/BottomBar.h"
#include "editor/ui/ProjectTreeCtrl.h"
#include "editor/ui/ProjectView.h"
#include "platform/ui/DockingBar.h"
#include "platform/ui/FlexGrid.h"
#include "platform/ui/WxText.h"

namespace {

// Every window of the bottom bar that takes the keyboard focus while the watch lives.
class BarFocusWatch : public wxEventFilter {
public:
    explicit BarFocusWatch(const wxWindow* bar) : m_bar(bar) { wxEvtHandler::AddFilter(this); }
    ~BarFocusWatch() override { wxEvtHandler::RemoveFilter(this); }
    BarFocusWatch(const BarFocusWatch&) = delete;
    BarFocusWatch& operator=(const BarFocusWatch&) = delete;

    int FilterEvent(wxEvent& event) override {
        if (event.GetEventType() == wxEVT_SET_FOCUS) {
            const auto* window = wxDynamicCast(event.GetEventObject(), wxWindow);
            if (IsWithin(window, m_bar))
                taken.push_back(std::string(wxString(window->GetClassInfo()->GetClassName()).utf8_str()) +
                                " " + std::to_string(window->GetId()));
        }
        return Event_Skip;
    }

    std::vector<std::string> taken;

private:
    const wxWindow* m_bar;
};

// The states the user can leave the main window in before clicking a value cell.
enum class StartState {
    FreshStart,      // as the program starts: the News page in front
    FocusInInfo,     // a label clicked (Info in front), then a click into the help text
    BarClosed,       // F1
    BarFloating,     // the bar dragged by its gripper into a window of its own, below the rows clicked
    BarDockedLeft,   // the bar dragged by its gripper onto the left edge
    FocusInNews,     // a click on the News tab
    AfterAboutBox,   // Help > About from the keyboard, closed with Escape
    AfterModuleBox,  // the Configuration button's dialog, closed with Escape
};

enum class CellKind { Text, Choice };

struct FirstClickCase {
    StartState state;
    CellKind cell;
};

const char* StateName(StartState state) {
    switch (state) {
        case StartState::FreshStart:
            return "FreshStart";
        case StartState::FocusInInfo:
            return "FocusInInfo";
        case StartState::BarClosed:
            return "BarClosed";
        case StartState::BarFloating:
            return "BarFloating";
        case StartState::BarDockedLeft:
            return "BarDockedLeft";
        case StartState::FocusInNews:
            return "FocusInNews";
        case StartState::AfterAboutBox:
            return "AfterAboutBox";
        case StartState::AfterModuleBox:
            return "AfterModuleBox";
    }
    return "?";
}

std::string CaseName(const FirstClickCase& c) {
    return std::string(StateName(c.state)) + (c.cell == CellKind::Text ? "TextCell" : "ChoiceCell");
}

// Names the case in the test's listing and messages.
void PrintTo(const FirstClickCase& c, std::ostream* out) {
    *out << CaseName(c);
}

// Help texts of the rows clicked below, as the string table holds them.
const char* const kInputBytesHelp =
    "Input bytes: The data length that QR850-XT-3SP writes to PROFINET Master, in bytes.";
const char* const kResponseTimeoutHelp =
    "After the gateway sends a request, it will wait for the Modbus slave's response for the set time. The "
    "range of the parameter value is 300 to 60000ms. ";

// The main window as the program builds and starts it, driven only with the real mouse and
// keys: nothing puts the grid in front or gives it the keyboard. Whatever state the user left
// the window in, a click on a value shows the row's help without taking the keyboard into the
// bottom bar, and a click on an editable value opens its editor with the keys in it.
class ProgramWindowTest : public StartedGridTest {
protected:
    bool KeysInGrid() { return IsWithin(wxWindow::FindFocus(), View()->Grid()); }

    // A dialog that opens next is closed with the real Escape key once it is in front.
    void EscapeNextDialog() {
        dialogs.Then([this](wxDialog& dialog) {
            EXPECT_TRUE(input.Front(&dialog)) << "the dialog never became the active window";
            input.Key(WXK_ESCAPE);
            if (!PumpUntil([&] { return !dialog.IsModal(); }, std::chrono::seconds(2))) {
                ADD_FAILURE() << "Escape did not close " << dialog.GetTitle().utf8_str().data();
                dialog.EndModal(wxID_ABORT);
            }
        });
    }

    void Prepare(StartState state) {
        switch (state) {
            case StartState::FreshStart:
                break;
            case StartState::FocusInInfo:
                ASSERT_TRUE(cells->Click(0, 0));
                input.Click(WindowPoint(Bar()->Info()));
                ASSERT_TRUE(PumpUntil([&] { return wxWindow::FindFocus() == Bar()->Info(); }));
                break;
            case StartState::BarClosed:
                input.Key(WXK_F1);
                ASSERT_TRUE(PumpUntil([&] { return !frame->IsBottomBarShown(); }));
                break;
            case StartState::BarFloating: {
                const wxPoint gripper = GripperPoint(frame->Docking());
                input.Drag(gripper, gripper - wxPoint(0, frame->FromDIP(100)), 10);
                ASSERT_TRUE(PumpUntil([&] { return FloatingOnScreen(frame->Docking()); }));
                ASSERT_TRUE(input.Front(frame));
                break;
            }
            case StartState::BarDockedLeft:
                ASSERT_TRUE(DockByGripper(input, frame->Docking(), frame, DockSide::Left));
                ASSERT_TRUE(OnScreen(Bar()));
                break;
            case StartState::FocusInNews:
                // A click on the page itself opens the product pages (when on-line) and goes
                // no further; its tab takes the keyboard.
                input.Click(TabPoint(Bar()->Tabs(), BottomBar::NewsPage));
                ASSERT_TRUE(PumpUntil([&] { return IsWithin(wxWindow::FindFocus(), Bar()); }));
                break;
            case StartState::AfterAboutBox:
                EscapeNextDialog();
                input.Key('H', wxMOD_ALT);
                input.Key('A');
                ASSERT_TRUE(PumpUntil([&] { return dialogs.Done(); })) << "Help > About did not open";
                break;
            case StartState::AfterModuleBox:
                EscapeNextDialog();
                input.Click(WindowPoint(View()->ConfigButton()));
                ASSERT_TRUE(PumpUntil([&] { return dialogs.Done(); })) << "the button opened no dialog";
                break;
        }
        ASSERT_TRUE(PumpUntil([&] { return frame->IsActive(); }));
        Spin();
    }
};

class FirstClickTest : public ProgramWindowTest, public ::testing::WithParamInterface<FirstClickCase> {};

TEST_P(FirstClickTest, ValueCellTakesTheKeysFromEveryStartingState) {
    const FirstClickCase c = GetParam();
    Prepare(c.state);
    if (HasFatalFailure()) return;
    const bool barShown = c.state != StartState::BarClosed;
    BarFocusWatch barFocus(Bar());
    GtkLogRecorder gtkLog;

    // The first value in sight: the Ethernet page's byte total shows its help and opens
    // nothing; the keys stay in the grid and change nothing.
    const std::string inputBytes = project().m_FieldBus.m_strInputBytes;
    ASSERT_TRUE(cells->Click(7));
    EXPECT_EQ(Bar()->InfoText(), kInputBytesHelp);
    EXPECT_EQ(Bar()->SelectedPage(), BottomBar::InfoPage);
    EXPECT_FALSE(View()->Editors().IsOpen());
    EXPECT_TRUE(KeysInGrid());
    input.Type("32");
    input.Key(WXK_RETURN);
    EXPECT_EQ(project().m_FieldBus.m_strInputBytes, inputBytes);
    EXPECT_EQ(Bar()->InfoText(), kInputBytesHelp);

    // The user goes on to a subnet and edits one of its values.
    const wxTreeItemId subnet = View()->Tree()->Find({ItemKind::Subnet, 1, 0});
    input.Click(TreeItemPoint(View()->Tree(), subnet));
    ASSERT_TRUE(PumpUntil([&] { return View()->Tree()->GetSelection() == subnet; }));
    if (c.cell == CellKind::Text) {
        ASSERT_TRUE(cells->Click(7));
        EXPECT_EQ(Bar()->InfoText(), kResponseTimeoutHelp);
        ASSERT_TRUE(cells->Type("1000"));
        input.Key(WXK_RETURN);
        ASSERT_TRUE(PumpUntil([&] { return !View()->Editors().IsOpen(); }));
        EXPECT_EQ(project().m_Config[1].m_master.m_strRespTimeout, "1000");
        EXPECT_EQ(FromWx(View()->Grid()->Text(7, 1)), "1000");
    } else {
        ASSERT_TRUE(cells->Click(9));
        EXPECT_TRUE(PumpUntil([&] { return IsWithin(wxWindow::FindFocus(), cells->Combo()); }));
        ASSERT_TRUE(cells->Choose("Forbidden"));
        EXPECT_EQ(project().m_Config[1].m_master.m_strOutputMode, "Forbidden");
        EXPECT_EQ(FromWx(View()->Grid()->Text(9, 1)), "Forbidden");
    }
    EXPECT_TRUE(KeysInGrid());

    EXPECT_EQ(barFocus.taken, std::vector<std::string>{}) << "the bottom bar took the keyboard";
    EXPECT_EQ(gtkLog.messages, std::vector<std::string>{});
    EXPECT_EQ(frame->IsBottomBarShown(), barShown);
    EXPECT_EQ(Bar()->SelectedPage(), BottomBar::InfoPage);
    if (!barShown) {
        // The hidden bar changed its text only; shown again, it has the Info page in front.
        input.Key(WXK_F1);
        ASSERT_TRUE(PumpUntil([&] { return frame->IsBottomBarShown(); }));
        EXPECT_TRUE(PumpUntil([&] { return Bar()->Tabs()->GetSelection() == BottomBar::InfoPage; }));
        EXPECT_TRUE(KeysInGrid());
    }
}

// The keyboard starts in the project tree, and comes back to it (or to where it was)
// after a dialog of the main window: the arrow keys move through the project.
TEST_F(ProgramWindowTest, TheKeysStartInTheTreeAndComeBackAfterDialogs) {
    ProjectTreeCtrl* tree = View()->Tree();
    const auto selected = [&] { return tree->SelectedRef(); };
    EXPECT_EQ(wxWindow::FindFocus(), tree);
    input.Key(WXK_DOWN);
    EXPECT_TRUE(PumpUntil([&] { return selected() == ItemRef{ItemKind::Subnet, 1, 0}; }));

    EscapeNextDialog();
    input.Key('H', wxMOD_ALT);
    input.Key('A');
    ASSERT_TRUE(PumpUntil([&] { return dialogs.Done(); })) << "Help > About did not open";
    ASSERT_TRUE(PumpUntil([&] { return frame->IsActive(); }));
    input.Key(WXK_DOWN);
    EXPECT_TRUE(PumpUntil([&] { return selected() == ItemRef{ItemKind::Subnet, 2, 0}; }));

    // The dialog behind the Configuration button rebuilds the tree and the page; the keys
    // come back all the same.
    input.Key(WXK_HOME);
    ASSERT_TRUE(PumpUntil([&] { return selected() == ItemRef{ItemKind::Root, 0, 0}; }));
    EscapeNextDialog();
    input.Click(WindowPoint(View()->ConfigButton()));
    ASSERT_TRUE(PumpUntil([&] { return dialogs.Done(); })) << "the button opened no dialog";
    ASSERT_TRUE(PumpUntil([&] { return frame->IsActive(); }));
    wxWindow* focus = wxWindow::FindFocus();
    EXPECT_TRUE(focus == View()->ConfigButton() || focus == tree);
    EXPECT_TRUE(focus && focus->IsShownOnScreen());
}

std::vector<FirstClickCase> AllCases() {
    std::vector<FirstClickCase> cases;
    for (StartState state : {StartState::FreshStart, StartState::FocusInInfo, StartState::BarClosed,
                             StartState::BarFloating, StartState::BarDockedLeft, StartState::FocusInNews,
                             StartState::AfterAboutBox, StartState::AfterModuleBox})
        for (CellKind cell : {CellKind::Text, CellKind::Choice}) cases.push_back({state, cell});
    return cases;
}

INSTANTIATE_TEST_SUITE_P(States, FirstClickTest, ::testing::ValuesIn(AllCases()),
                         [](const ::testing::TestParamInfo<FirstClickCase>& param) {
                             return CaseName(param.param);
                         });

}  // namespace
