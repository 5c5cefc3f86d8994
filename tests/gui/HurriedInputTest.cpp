#include <wx/button.h>
#include <wx/odcombo.h>
#include <wx/uiaction.h>

#include <chrono>
#include <optional>
#include <ostream>
#include <string>
#include <vector>

#include "GuiDriver.h"
#include "ViewCellInput.h"
#include "editor/GridRowNames.h"
#include "editor/ui/ProjectTreeCtrl.h"
#include "editor/ui/ProjectView.h"
#include "mapping/ui/ModuleCatalogueTree.h"
#include "mapping/ui/ModuleConfigDialog.h"
#include "platform/ui/FlexGrid.h"

namespace {

// Input that reaches the program before it has done what the last input asked for, or keys
// where the toolkit does not expect them, as a user's hands give it: no toolkit assertion (the test program
// fails on one), and the program works on.
class HurriedInputTest : public StartedGridTest {
protected:
    // The cell's middle on screen, once laid out.
    wxPoint ValueCell(int row) {
        const wxPoint at = GridCellPoint(Grid(), row, 1);
        SettleAt(at);
        return at;
    }

    // The list is down once, the edit goes on as usual, and the grid opens the next editor.
    void ExpectTheListDownOnceAndTheProgramWorkingOn() {
        ASSERT_TRUE(PumpUntil([&] { return Editors().ListShown(); })) << "the list did not drop down";
        Spin(std::chrono::milliseconds(300));  // whatever was deferred has run
        EXPECT_TRUE(Editors().ListShown());
        EXPECT_TRUE(cells->Combo()->IsPopupShown());
        input.Key(WXK_ESCAPE);
        EXPECT_TRUE(PumpUntil([&] { return !Editors().IsOpen(); }));
        EXPECT_EQ(project().m_Config[1].m_master.m_strDataBits, "8");
        ASSERT_TRUE(cells->Click(SubnetRow::StopBits));
        EXPECT_TRUE(Editors().ListShown());
        input.Key(WXK_ESCAPE);
        EXPECT_TRUE(PumpUntil([&] { return !Editors().IsOpen(); }));
    }

    bool KeysInCombo() { return IsWithin(wxWindow::FindFocus(), cells->Combo()); }
};

// The program's deferred work held back while it lives, as a slow or busy machine holds it
// back: the user's next press or key reaches the program before it goes idle.
class DeferredWorkHeldBack {
public:
    DeferredWorkHeldBack() { wxTheApp->SuspendProcessingOfPendingEvents(); }
    ~DeferredWorkHeldBack() { wxTheApp->ResumeProcessingOfPendingEvents(); }
    DeferredWorkHeldBack(const DeferredWorkHeldBack&) = delete;
    DeferredWorkHeldBack& operator=(const DeferredWorkHeldBack&) = delete;
};

// A second press on the combo (the second click of a quick double-click) drops the list
// down before the program gets round to dropping it down itself.
TEST_F(HurriedInputTest, ASecondQuickClickOnAListDropsItDownOnce) {
    ClickTreeItem({ItemKind::Subnet, 1, 0});
    const wxPoint cell = ValueCell(SubnetRow::DataBits);
    {
        DeferredWorkHeldBack slowMachine;
        input.Click(cell);
        ASSERT_TRUE(PumpUntil([&] { return cells->Combo()->IsShownOnScreen() && KeysInCombo(); }))
            << "the combo did not open over the cell";
        ASSERT_FALSE(cells->Combo()->IsPopupShown());
        // The pointer stays on the cell, now covered by the combo: the press lands there.
        wxUIActionSimulator().MouseClick();
        ASSERT_TRUE(PumpUntil([&] { return cells->Combo()->IsPopupShown(); }))
            << "the press on the combo did not drop its list down";
    }
    ExpectTheListDownOnceAndTheProgramWorkingOn();
}

TEST_F(HurriedInputTest, AltDownWhileTheButtonIsHeldOnAListDropsItDownOnce) {
    ClickTreeItem({ItemKind::Subnet, 1, 0});
    const wxPoint cell = ValueCell(SubnetRow::DataBits);
    {
        DeferredWorkHeldBack slowMachine;
        input.Press(cell);
        ASSERT_TRUE(PumpUntil([&] { return cells->Combo()->IsShownOnScreen() && KeysInCombo(); }))
            << "the combo did not open over the cell";
        input.Key(WXK_DOWN, wxMOD_ALT);
        ASSERT_TRUE(PumpUntil([&] { return cells->Combo()->IsPopupShown(); }))
            << "Alt+Down did not drop the list down";
        input.Release();
    }
    ExpectTheListDownOnceAndTheProgramWorkingOn();
}

// The keys that expand and collapse the current item, pressed in the module catalogue after a
// click on its empty space: its hidden root is the current item then.
struct CatalogueKeyCase {
    const char* name;
    int key;
    int modifiers;
};

void PrintTo(const CatalogueKeyCase& c, std::ostream* out) {
    *out << c.name;
}

// The simulator types a character by its key, so '*' is Shift with the 8 key.
const CatalogueKeyCase kCatalogueKeys[] = {
    {"Minus", '-', wxMOD_NONE},
    {"Star", '8', wxMOD_SHIFT},
    {"NumpadMinus", WXK_NUMPAD_SUBTRACT, wxMOD_NONE},
    {"NumpadStar", WXK_NUMPAD_MULTIPLY, wxMOD_NONE},
};

class CatalogueKey : public HurriedInputTest, public ::testing::WithParamInterface<CatalogueKeyCase> {};

TEST_P(CatalogueKey, AfterAClickOnEmptySpaceChangesNothing) {
    const CatalogueKeyCase key = GetParam();
    bool ran = false;
    dialogs.Then([&](wxDialog& dialog) {
        ran = true;
        auto* modules = dynamic_cast<ModuleConfigDialog*>(&dialog);
        ASSERT_NE(modules, nullptr);
        // The window manager gives the new dialog the keyboard by itself.
        ASSERT_TRUE(PumpUntil([&] { return dialog.IsActive(); }))
            << "the dialog never became the active window";
        ModuleCatalogueTree* tree = modules->Tree();
        const auto shape = [tree] {
            std::vector<std::pair<bool, size_t>> roots;
            wxTreeItemIdValue cookie;
            for (wxTreeItemId it = tree->GetFirstChild(tree->GetRootItem(), cookie); it.IsOk();
                 it = tree->GetNextChild(tree->GetRootItem(), cookie))
                roots.emplace_back(tree->IsExpanded(it), tree->GetChildrenCount(it, false));
            return roots;
        };
        const auto before = shape();
        ASSERT_EQ(before.size(), 3u);
        const wxSize size = tree->GetClientSize();
        input.Click(WindowPoint(tree, wxPoint(size.x / 2, size.y - 10)));
        ASSERT_TRUE(HasFocus(tree)) << "the click gave the catalogue no keyboard";
        input.Key(key.key, key.modifiers);
        Spin(std::chrono::milliseconds(200));
        EXPECT_EQ(shape(), before);
        // The catalogue works on: Down reaches its first entry.
        input.Key(WXK_DOWN);
        EXPECT_TRUE(PumpUntil([&] {
            return tree->GetSelection().IsOk() && tree->GetItemText(tree->GetSelection()) == "input+output";
        }));
        input.Key(WXK_ESCAPE);
        if (!PumpUntil([&] { return !dialog.IsModal(); }, std::chrono::seconds(2)))
            dialog.EndModal(wxID_CANCEL);
    });
    ASSERT_TRUE(OnScreen(View()->ConfigButton()));
    input.Click(WindowPoint(View()->ConfigButton()));
    EXPECT_TRUE(ran) << "the PROFINET Configuration dialog did not open";
}

INSTANTIATE_TEST_SUITE_P(Keys, CatalogueKey, ::testing::ValuesIn(kCatalogueKeys),
                         [](const ::testing::TestParamInfo<CatalogueKeyCase>& param) {
                             return param.param.name;
                         });

}  // namespace
