#include <gtest/gtest.h>
#include <wx/app.h>
#include <wx/dcclient.h>
#include <wx/dcmemory.h>
#include <wx/utils.h>

#include <chrono>

#include "mapping/ui/ModuleConfigDialog.h"
#include "platform/ui/WxText.h"
#include "res/MappingText.h"
#include "support/ScriptedPrompt.h"

namespace {

void Pump() {
    for (int i = 0; i < 5; ++i) {
        wxTheApp->ProcessPendingEvents();
        wxYield();
    }
}

class ModuleConfigDialogGui : public ::testing::Test {
protected:
    void SetUp() override { Open(); }
    void TearDown() override { dialog->Destroy(); }

    // Opens the dialog (again) with the fixture's drag timings.
    void Open() {
        if (dialog) dialog->Destroy();
        dialog = new ModuleConfigDialog(
            nullptr, project, prompt, [this] { ++refreshes; }, timings);
        dialog->Show();
        Pump();
    }

    void DoubleClick(ModuleKind kind, int size) {
        const wxTreeItemId item = dialog->CatalogueItem(kind, size);
        ASSERT_TRUE(item.IsOk());
        Activate(item);
    }
    void Activate(const wxTreeItemId& item) {
        wxTreeEvent event(wxEVT_TREE_ITEM_ACTIVATED, dialog->Tree(), item);
        dialog->Tree()->ProcessWindowEvent(event);
    }
    void ClickRow(int row) {
        wxGridEvent event(ModuleConfigDialog::IDC_MODULE_GRID, wxEVT_GRID_CELL_LEFT_CLICK,
                          dialog->ModuleGrid(), row, 1);
        dialog->ModuleGrid()->ProcessWindowEvent(event);
    }
    void PressDelete() {
        wxKeyEvent event(wxEVT_CHAR_HOOK);
        event.m_keyCode = WXK_DELETE;
        dialog->ProcessWindowEvent(event);
    }
    wxString Cell(int row, int col) { return dialog->ModuleGrid()->GetCellValue(row, col); }

    Project project;
    ScriptedPrompt prompt;
    ModuleDragTimings timings;
    ModuleConfigDialog* dialog = nullptr;
    int refreshes = 0;
};

// A drag may begin as soon as the button is down: the tests need not wait for it.
constexpr ModuleDragTimings kDragAtOnce{.dragStartDelay = std::chrono::milliseconds(0)};

TEST_F(ModuleConfigDialogGui, OpensWithTitleCatalogueAndHeaders) {
    EXPECT_EQ(dialog->GetTitle(), "PROFINET Configuration");
    EXPECT_EQ(dialog->ModuleGrid()->GetNumberRows(), 33);
    EXPECT_EQ(dialog->ModuleGrid()->GetId(), 1003);
    EXPECT_EQ(dialog->Tree()->GetId(), 1000);
    EXPECT_EQ(Cell(0, 0), "No.");
    EXPECT_EQ(Cell(0, 3), "Q Address");
    const wxTreeItemId root = dialog->Tree()->GetRootItem();
    EXPECT_EQ(dialog->Tree()->GetChildrenCount(root, false), 3u);
    EXPECT_EQ(dialog->Tree()->GetChildrenCount(root, true), 27u);
    EXPECT_TRUE(dialog->CatalogueItem(ModuleInputOutput, 128).IsOk());
}

TEST_F(ModuleConfigDialogGui, DoubleClickAddsARowAndUpdatesTheTotals) {
    DoubleClick(ModuleInput, 16);
    DoubleClick(ModuleInputOutput, 4);
    EXPECT_EQ(Cell(1, 1), "input-16byte");
    EXPECT_EQ(Cell(2, 0), "2");
    EXPECT_EQ(Cell(2, 1), "input+output-4byte");
    EXPECT_EQ(Cell(2, 2), "272");
    EXPECT_EQ(Cell(2, 3), "256");
    EXPECT_EQ(project.m_FieldBus.m_strInputBytes, "20");
    EXPECT_EQ(project.m_FieldBus.m_strOutputBytes, "4");
    EXPECT_EQ(refreshes, 2);

    Activate(dialog->Tree()->GetItemParent(dialog->CatalogueItem(ModuleInput, 16)));  // a root
    EXPECT_EQ(project.m_Modules.RowCount, 3);
    EXPECT_EQ(refreshes, 2);
}

TEST_F(ModuleConfigDialogGui, RefusalIsShownAndChangesNoRow) {
    for (int i = 0; i < 8; ++i) DoubleClick(ModuleOutput, 128);
    DoubleClick(ModuleInputOutput, 1);
    EXPECT_EQ(prompt.Ids(), (std::vector<int>{MappingText::OutputBytesExceeded}));
    EXPECT_EQ(Cell(9, 1), "");
}

TEST_F(ModuleConfigDialogGui, DeleteRemovesTheClickedRowOnce) {
    DoubleClick(ModuleInput, 1);
    DoubleClick(ModuleOutput, 2);
    DoubleClick(ModuleInput, 4);
    PressDelete();  // no row clicked yet
    EXPECT_EQ(project.m_Modules.RowCount, 4);

    ClickRow(1);
    PressDelete();
    EXPECT_EQ(project.m_Modules.RowCount, 3);
    EXPECT_EQ(Cell(1, 1), "output-2byte");
    EXPECT_EQ(Cell(2, 1), "input-4byte");
    EXPECT_EQ(Cell(2, 2), "257");  // kept its start
    EXPECT_EQ(Cell(3, 1), "");
    PressDelete();
    EXPECT_EQ(project.m_Modules.RowCount, 3);
    EXPECT_EQ(project.m_FieldBus.m_strInputBytes, "4");
}

TEST_F(ModuleConfigDialogGui, CatalogueClickSetsTheHint) {
    EXPECT_EQ(dialog->Hint()->GetLabel(), "Select the data module and press the Delete key to delete.");
    dialog->Tree()->SelectItem(dialog->CatalogueItem(ModuleOutput, 8));
    Pump();
    EXPECT_EQ(dialog->Hint()->GetLabel(), "Output Block");
    dialog->Tree()->SelectItem(dialog->CatalogueItem(ModuleInputOutput, 8));
    Pump();
    EXPECT_EQ(dialog->Hint()->GetLabel(), "Input and Output Block");
}

class ModuleDragGui : public ModuleConfigDialogGui {
protected:
    ModuleDragGui() { timings = kDragAtOnce; }

    // Presses on the item, begins the drag, moves to `to` (tree client coordinates)
    // and releases there.
    void Drag(const wxTreeItemId& item, const wxPoint& to) {
        ModuleCatalogueTree* tree = dialog->Tree();
        tree->EnsureVisible(item);
        Pump();
        wxRect rect;
        ASSERT_TRUE(tree->GetBoundingRect(item, rect, true));
        const wxPoint at = rect.GetPosition() + wxPoint(4, rect.height / 2);
        wxMouseEvent down(wxEVT_LEFT_DOWN);
        down.SetPosition(at);
        down.m_leftDown = true;
        tree->ProcessWindowEvent(down);
        wxTreeEvent begin(wxEVT_TREE_BEGIN_DRAG, tree, item);
        begin.SetPoint(at);
        tree->ProcessWindowEvent(begin);
        started = tree->IsDragging();
        wxMouseEvent move(wxEVT_MOTION);
        move.SetPosition(to);
        move.m_leftDown = true;
        tree->ProcessWindowEvent(move);
        wxMouseEvent up(wxEVT_LEFT_UP);
        up.SetPosition(to);
        tree->ProcessWindowEvent(up);
        EXPECT_FALSE(tree->IsDragging());
        EXPECT_FALSE(tree->HasCapture());
    }
    wxPoint OverGrid() {
        const wxRect grid = dialog->ModuleGrid()->GetScreenRect();
        return dialog->Tree()->ScreenToClient(grid.GetPosition() + wxPoint(60, 60));
    }
    bool started = false;
};

TEST_F(ModuleDragGui, ReleaseOverTheGridAddsThePressedModule) {
    Drag(dialog->CatalogueItem(ModuleInput, 32), OverGrid());
    EXPECT_TRUE(started);
    EXPECT_EQ(Cell(1, 1), "input-32byte");
    EXPECT_EQ(refreshes, 1);
}

TEST_F(ModuleDragGui, ReleaseOverTheTreeAddsNothing) {
    Drag(dialog->CatalogueItem(ModuleInput, 32), wxPoint(20, 20));
    EXPECT_TRUE(started);
    EXPECT_EQ(project.m_Modules.RowCount, 1);
}

// A drag that begins sooner than the start delay after the press is a shaky click.
TEST_F(ModuleDragGui, DragRightAfterThePressDoesNotStart) {
    timings.dragStartDelay = std::chrono::hours(1);
    Open();
    Drag(dialog->CatalogueItem(ModuleInput, 32), OverGrid());
    EXPECT_FALSE(started);
    EXPECT_EQ(project.m_Modules.RowCount, 1);
}

TEST_F(ModuleDragGui, HoverExpandsTheItemUnderTheCursor) {
    ModuleCatalogueTree* tree = dialog->Tree();
    const wxTreeItemId output = tree->GetItemParent(dialog->CatalogueItem(ModuleOutput, 1));
    tree->CollapseAll();
    Pump();
    wxRect rect;
    ASSERT_TRUE(tree->GetBoundingRect(output, rect, true));
    const wxTreeItemId pressed = tree->GetFirstVisibleItem();
    wxRect pressedRect;
    ASSERT_TRUE(tree->GetBoundingRect(pressed, pressedRect, true));
    wxMouseEvent down(wxEVT_LEFT_DOWN);
    down.SetPosition(pressedRect.GetPosition() + wxPoint(4, 4));
    tree->ProcessWindowEvent(down);
    wxTreeEvent begin(wxEVT_TREE_BEGIN_DRAG, tree, pressed);
    tree->ProcessWindowEvent(begin);
    ASSERT_TRUE(tree->IsDragging());
    wxMouseEvent move(wxEVT_MOTION);
    move.SetPosition(rect.GetPosition() + wxPoint(4, rect.height / 2));
    tree->ProcessWindowEvent(move);
    EXPECT_EQ(tree->DropHighlight(), output);
    tree->HoverTick();
    EXPECT_TRUE(tree->IsExpanded(output));
    wxMouseEvent up(wxEVT_LEFT_UP);
    up.SetPosition(move.GetPosition());
    tree->ProcessWindowEvent(up);
    EXPECT_FALSE(tree->DropHighlight().IsOk());
    EXPECT_EQ(project.m_Modules.RowCount, 1);
}

}  // namespace

#include <wx/uiaction.h>

namespace {

// The real mouse under the display server: the tree's own double-click and drag
// detection must reach the dialog. Other test programs share the display and may
// cover the dialog or move the mouse, so each gesture is tried up to three times.
class ModuleConfigDialogMouse : public ModuleConfigDialogGui {
protected:
    static constexpr int kAttempts = 3;

    ModuleConfigDialogMouse() { timings = kDragAtOnce; }

    wxPoint ItemCentre(const wxTreeItemId& item) {
        dialog->Tree()->EnsureVisible(item);
        Pump();
        wxRect rect;
        EXPECT_TRUE(dialog->Tree()->GetBoundingRect(item, rect, true));
        return dialog->Tree()->ClientToScreen(rect.GetPosition() + wxPoint(rect.width / 2, rect.height / 2));
    }
    void Settle(int rounds = 10) {
        for (int i = 0; i < rounds; ++i) {
            wxMilliSleep(20);
            Pump();
        }
    }
    // True when the point shows one of the dialog's windows.
    bool Reachable(const wxPoint& screen) {
        for (wxWindow* w = wxFindWindowAtPoint(screen); w; w = w->GetParent())
            if (w == dialog) return true;
        return false;
    }
    void Front() {
        dialog->Raise();
        Settle();
    }
    wxUIActionSimulator sim;
};

TEST_F(ModuleConfigDialogMouse, DoubleClickOnALeafAddsIt) {
    for (int attempt = 0; attempt < kAttempts && project.m_Modules.RowCount == 1; ++attempt) {
        Front();
        const wxPoint at = ItemCentre(dialog->CatalogueItem(ModuleOutput, 64));
        if (!Reachable(at)) continue;
        sim.MouseMove(at);
        Settle();
        sim.MouseDblClick();
        Settle();
    }
    EXPECT_EQ(Cell(1, 1), "output-64byte");
    EXPECT_EQ(project.m_FieldBus.m_strOutputBytes, "64");
    EXPECT_EQ(project.m_Modules.RowCount, 2);
}

TEST_F(ModuleConfigDialogMouse, DragOntoTheGridAddsIt) {
    for (int attempt = 0; attempt < kAttempts && project.m_Modules.RowCount == 1; ++attempt) {
        Front();
        const wxPoint start = ItemCentre(dialog->CatalogueItem(ModuleInputOutput, 2));
        const wxPoint target = dialog->ModuleGrid()->GetScreenRect().GetPosition() + wxPoint(150, 120);
        if (!Reachable(start) || !Reachable(target)) continue;
        sim.MouseMove(start);
        Settle();
        sim.MouseDown();
        Settle(5);  // the press reaches the tree before the first move
        for (int step = 1; step <= 6; ++step) {
            sim.MouseMove(start + (target - start) * step / 6);
            Settle(3);
        }
        sim.MouseUp();
        Settle();
        EXPECT_FALSE(dialog->Tree()->IsDragging());
    }
    EXPECT_EQ(Cell(1, 1), "input+output-2byte");
    EXPECT_EQ(project.m_Modules.RowCount, 2);
}

}  // namespace
