#include <wx/button.h>
#include <wx/grid.h>

#include <string>
#include <utility>

#include "KeyWalk.h"
#include "ViewCellInput.h"
#include "editor/GridRow.h"
#include "editor/GridRowNames.h"
#include "mapping/ui/BaseAddressEditor.h"
#include "mapping/ui/ModuleConfigDialog.h"

namespace {

using namespace std::chrono_literals;

// The main window as the program starts, driven with the keys alone wherever the user can:
// the grid opens what a click opens, and the keys come back from every dialog it opens.
class GridKeysTest : public StartedGridTest {
protected:
    // The next dialog: `work` runs once the window manager has made it active, then Escape
    // closes it as the user does.
    void ThenOnDialog(int dialogId, std::function<void(wxDialog&)> work = {}) {
        dialogs.Then([this, dialogId, work](wxDialog& d) {
            ++dialogsDone;
            EXPECT_EQ(d.GetId(), dialogId);
            ASSERT_TRUE(PumpUntil([&] { return d.IsActive(); })) << "the dialog never became the active one";
            if (work) work(d);
            if (!d.IsModal()) return;
            input.Key(WXK_ESCAPE);
            if (PumpUntil([&] { return !d.IsModal(); })) return;
            ADD_FAILURE() << "Escape did not close the dialog";
            d.EndModal(wxID_CANCEL);
        });
    }

    // Keys from the tree to the grid's cell (row, col) of the selected item's page.
    void KeysToCell(int row, int col = kValueCol) {
        input.Key(WXK_TAB);
        ASSERT_TRUE(KeysShownIn(Grid()));
        CursorTo(row, col);
    }

    // The grid's cursor from its first cell to (row, col) with the arrow keys.
    void CursorTo(int row, int col) {
        input.Key(WXK_HOME, wxMOD_CONTROL);
        for (int c = 0; c < col; ++c) input.Key(WXK_RIGHT);
        for (int r = 0; r < row; ++r) input.Key(WXK_DOWN);
        ASSERT_TRUE(PumpUntil([&] { return Grid()->Row() == row && Grid()->Col() == col; }))
            << "the cursor is on row " << Grid()->Row() << ", column " << Grid()->Col();
    }

    void SelectSubnet1() {
        ASSERT_TRUE(KeysShownIn(View()->Tree()));
        input.Key(WXK_DOWN);
        ASSERT_TRUE(PumpUntil([&] {
            return View()->Tree()->SelectedRef() == ItemRef{ItemKind::Subnet, 1, 0};
        }));
    }

    MASTERPARAM& Subnet1() { return project().m_Config[1].m_master; }

    int dialogsDone = 0;
};

constexpr int kBaudRateRow = 1;
constexpr int kResponseTimeoutRow = 7;
constexpr int kProfinetConfigRow = 9;

const char* ColumnName(int col) {
    return col == kValueCol ? "on the value" : "on the name";
}

// Return, F2 and Space on a row's value, or on its name, open the value's list as a click on
// the value does; a choice made with the keys lands and the keys are back on the grid at the
// value.
TEST_F(GridKeysTest, ReturnF2AndSpaceOpenTheRowsList) {
    SelectSubnet1();
    KeysToCell(kBaudRateRow, kLabelCol);
    for (int col : {kLabelCol, kValueCol}) {
        for (int key : {WXK_RETURN, WXK_F2, WXK_SPACE}) {
            SCOPED_TRACE(std::string(ColumnName(col)) + ", key " + std::to_string(key));
            CursorTo(kBaudRateRow, col);
            input.Key(key);
            ASSERT_TRUE(PumpUntil([&] { return Editors().ListShown(); })) << "no list dropped down";
            input.Key(WXK_ESCAPE);
            ASSERT_TRUE(PumpUntil([&] { return !Editors().Combo()->IsShown(); }));
            EXPECT_TRUE(KeysShownIn(Grid()));
            EXPECT_EQ(Grid()->Col(), kValueCol);
        }
    }
    EXPECT_EQ(Subnet1().m_strBaudRate, "19200");
    const std::pair<int, const char*> choices[] = {{kLabelCol, "38400"}, {kValueCol, "57600"}};
    for (const auto& [col, lands] : choices) {
        SCOPED_TRACE(ColumnName(col));
        CursorTo(kBaudRateRow, col);
        for (int key : {WXK_RETURN, WXK_DOWN, WXK_RETURN}) input.Key(key);
        EXPECT_TRUE(PumpUntil([&] { return Subnet1().m_strBaudRate == lands; })) << Subnet1().m_strBaudRate;
        EXPECT_TRUE(KeysShownIn(Grid()));
        EXPECT_EQ(Grid()->Row(), kBaudRateRow);
    }
}

// Return on a text value, or on its name, opens the edit box; what is typed lands on Return and
// Down goes on.
TEST_F(GridKeysTest, ReturnOpensTheEditBoxAndTheTypedValueLands) {
    SelectSubnet1();
    KeysToCell(kResponseTimeoutRow, kLabelCol);
    const std::pair<int, const char*> edits[] = {{kLabelCol, "500"}, {kValueCol, "700"}};
    for (const auto& [col, typed] : edits) {
        SCOPED_TRACE(ColumnName(col));
        CursorTo(kResponseTimeoutRow, col);
        input.Key(WXK_RETURN);
        ASSERT_TRUE(cells->Type(typed));
        input.Key(WXK_RETURN);
        EXPECT_TRUE(PumpUntil([&] { return Subnet1().m_strRespTimeout == typed; }))
            << Subnet1().m_strRespTimeout;
        ASSERT_TRUE(KeysShownIn(Grid()));
        input.Key(WXK_DOWN);
        EXPECT_TRUE(PumpUntil([&] { return Grid()->Row() == kResponseTimeoutRow + 1; }));
    }
}

// The PROFINET Config row opens the modules' dialog from the keys, on its value or its name;
// afterwards the keys are on the grid at that row's value.
TEST_F(GridKeysTest, ReturnOnThePROFINETConfigRowOpensTheModulesDialog) {
    ASSERT_TRUE(KeysShownIn(View()->Tree()));
    KeysToCell(kProfinetConfigRow, kLabelCol);
    for (int col : {kLabelCol, kValueCol}) {
        SCOPED_TRACE(ColumnName(col));
        CursorTo(kProfinetConfigRow, col);
        const int before = dialogsDone;
        ThenOnDialog(ModuleConfigDialog::IDD_PROFINET_CONFIG);
        input.Key(WXK_RETURN);
        ASSERT_TRUE(PumpUntil([&] { return dialogsDone == before + 1 && frame->IsActive(); }, 10s));
        EXPECT_TRUE(KeysShownIn(Grid()));
        EXPECT_EQ(Grid()->Row(), kProfinetConfigRow);
        EXPECT_EQ(Grid()->Col(), kValueCol);
    }
    // The page's other values are grey: the keys open nothing there, as a click opens nothing.
    for (int col : {kLabelCol, kValueCol}) {
        SCOPED_TRACE(ColumnName(col));
        const int before = dialogsDone;
        CursorTo(EthernetRow::IpAddress, col);
        for (int key : {WXK_RETURN, WXK_F2, WXK_SPACE}) input.Key(key);
        Spin(200ms);
        EXPECT_FALSE(Editors().IsOpen());
        EXPECT_EQ(dialogsDone, before);
        EXPECT_TRUE(KeysShownIn(Grid()));
    }
}

// A click on the Configuration button leaves the keys on the pane that had them, which goes on
// with the next key after the dialog.
TEST_F(GridKeysTest, TheConfigurationButtonLeavesTheKeysOnThePaneThatHadThem) {
    for (bool onGrid : {false, true}) {
        SCOPED_TRACE(onGrid ? "grid" : "tree");
        wxWindow* pane = onGrid ? static_cast<wxWindow*>(Grid()) : View()->Tree();
        if (onGrid) {
            input.Key(WXK_TAB);
            input.Key(WXK_HOME, wxMOD_CONTROL);
        }
        ASSERT_TRUE(KeysShownIn(pane));
        ThenOnDialog(ModuleConfigDialog::IDD_PROFINET_CONFIG);
        const int before = dialogsDone;
        input.Click(WindowPoint(View()->ConfigButton()));
        ASSERT_TRUE(PumpUntil([&] { return dialogsDone > before && frame->IsActive(); }, 10s));
        EXPECT_TRUE(KeysShownIn(pane));
        input.Key(WXK_DOWN);
        if (onGrid)
            EXPECT_TRUE(PumpUntil([&] { return Grid()->Row() == 1; })) << "Down moved the cursor nowhere";
        else
            EXPECT_TRUE(PumpUntil([&] {
                return View()->Tree()->SelectedRef() == ItemRef{ItemKind::Subnet, 1, 0};
            })) << "Down did not reach Subnet 1";
        input.Key(WXK_UP);
    }
}

// In the modules' dialog the row under the cursor is the chosen one: Delete removes it once,
// Return opens its blocks as a double-click does, and the keys come back to the grid.
TEST_F(GridKeysTest, TheModuleGridsCursorChoosesTheRowForDeleteAndReturn) {
    KeysToCell(kProfinetConfigRow);
    const ModuleTable& modules = project().m_Modules;
    ASSERT_EQ(modules.RowCount, 3);  // the header row and the example's two modules
    ThenOnDialog(ModuleConfigDialog::IDD_PROFINET_CONFIG, [&](wxDialog& d) {
        wxGrid* grid = dynamic_cast<ModuleConfigDialog&>(d).ModuleGrid();
        ASSERT_TRUE(KeysShownIn(grid));
        input.Key(WXK_DOWN);
        ASSERT_TRUE(PumpUntil([&] { return grid->GetGridCursorRow() == 1; }));
        input.Key(WXK_DELETE);
        EXPECT_TRUE(PumpUntil([&] { return modules.RowCount == 2; })) << "Delete removed no module";
        EXPECT_EQ(modules.InStart[0], 384) << "the first module was not the one removed";
        input.Key(WXK_DELETE);
        Spin(100ms);
        EXPECT_EQ(modules.RowCount, 2) << "a second Delete removed another module";
        ThenOnDialog(BaseAddressEditor::IDD_BASE_ADDRESS_EDIT);
        input.Key(WXK_RETURN);
        EXPECT_TRUE(PumpUntil([&] { return dialogsDone == 2 && d.IsActive(); }, 10s))
            << "Return opened no Base Address Edit";
        EXPECT_TRUE(KeysShownIn(grid));
    });
    input.Key(WXK_RETURN);
    EXPECT_TRUE(PumpUntil([&] { return dialogsDone == 2 && frame->IsActive(); }, 10s));
}

}  // namespace
