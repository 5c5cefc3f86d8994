#include <gtest/gtest.h>
#include <wx/app.h>
#include <wx/utils.h>

#include <chrono>
#include <vector>

#include "GuiDriver.h"
#include "mapping/ModuleDialogModel.h"
#include "mapping/ui/ModuleConfigDialog.h"
#include "res/MappingText.h"
#include "support/ScriptedPrompt.h"

namespace {

// The dialog on the screen, driven by the real mouse and keyboard.
class ModuleConfigDialogGui : public ::testing::Test {
protected:
    void SetUp() override { Open(); }
    void TearDown() override {
        dialog->Destroy();
        FlushPendingDeletes();
    }

    // Opens the dialog (again) with the fixture's drag timings, in front.
    void Open() {
        if (dialog) dialog->Destroy();
        dialog = new ModuleConfigDialog(
            nullptr, project, prompt, [this] { ++refreshes; }, timings);
        dialog->Show();
        ASSERT_TRUE(input.Front(dialog)) << "the dialog never became the active window";
    }

    wxPoint ItemPoint(const wxTreeItemId& item) {
        EXPECT_TRUE(item.IsOk());
        const wxPoint at = TreeItemPoint(dialog->Tree(), item);
        EXPECT_TRUE(Reaches(dialog->Tree(), at)) << "the catalogue entry is covered";
        return at;
    }
    void DoubleClick(ModuleKind kind, int size) { DoubleClick(dialog->CatalogueItem(kind, size)); }
    void DoubleClick(const wxTreeItemId& item) { input.DoubleClick(ItemPoint(item)); }
    void ClickRow(int row) {
        const wxPoint at = GridCellPoint(dialog->ModuleGrid(), row, 1);
        ASSERT_TRUE(Reaches(dialog->ModuleGrid(), at)) << "the module grid is covered";
        input.Click(at);
    }
    void PressDelete() { input.Key(WXK_DELETE); }
    wxString Cell(int row, int col) { return dialog->ModuleGrid()->GetCellValue(row, col); }

    Project project;
    ScriptedPrompt prompt;
    ModuleDragTimings timings;
    ModuleConfigDialog* dialog = nullptr;
    int refreshes = 0;
    RealInput input;
};

// A drag may begin as soon as the button is down, so the tests need not wait for it; and
// no item expands by resting on it, so the tree holds still however long a step of the
// mouse takes on a busy machine.
constexpr ModuleDragTimings kDragAtOnce{.dragStartDelay = std::chrono::milliseconds(0),
                                        .hoverExpand = std::chrono::hours(1)};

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

    DoubleClick(dialog->Tree()->GetItemParent(dialog->CatalogueItem(ModuleOutput, 16)));  // a root
    EXPECT_EQ(project.m_Modules.RowCount, 3);
    EXPECT_EQ(refreshes, 2);
}

TEST_F(ModuleConfigDialogGui, RefusalIsShownAndChangesNoRow) {
    ModuleDialogModel modules(project, prompt);
    for (int i = 0; i < 8; ++i) ASSERT_EQ(modules.Add(ModuleOutput, 128), ModuleAddResult::Added);
    Open();
    ASSERT_EQ(Cell(8, 1), "output-128byte");
    DoubleClick(ModuleInputOutput, 1);
    EXPECT_EQ(prompt.Ids(), (std::vector<int>{MappingText::OutputBytesExceeded}));
    EXPECT_EQ(Cell(9, 1), "");
    EXPECT_EQ(project.m_Modules.RowCount, 9);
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
    Spin();
    EXPECT_EQ(dialog->Hint()->GetLabel(), "Output Block");
    dialog->Tree()->SelectItem(dialog->CatalogueItem(ModuleInputOutput, 8));
    Spin();
    EXPECT_EQ(dialog->Hint()->GetLabel(), "Input and Output Block");
}

// Dragging with the real mouse: the tree's own drag detection, the drag image's
// capture and the timers all take part.
class ModuleDragGui : public ModuleConfigDialogGui {
protected:
    ModuleDragGui() { timings = kDragAtOnce; }

    // Presses at `from`, moves to `to` (screen points) and releases there; `started`
    // tells whether a drag ran before the release.
    void Drag(const wxPoint& from, const wxPoint& to) {
        ModuleCatalogueTree* tree = dialog->Tree();
        input.Press(from);
        for (int step = 1; step <= 6; ++step) input.Move(from + (to - from) * step / 6);
        started = tree->IsDragging();
        input.Release();
        EXPECT_FALSE(tree->IsDragging());
        EXPECT_FALSE(tree->HasCapture());
    }
    wxPoint OverGrid() {
        const wxPoint at = WindowPoint(dialog->ModuleGrid(), wxPoint(150, 120));
        EXPECT_TRUE(Reaches(dialog->ModuleGrid(), at)) << "the module grid is covered";
        return at;
    }
    bool started = false;
};

TEST_F(ModuleDragGui, ReleaseOverTheGridAddsThePressedModule) {
    Drag(ItemPoint(dialog->CatalogueItem(ModuleInputOutput, 2)), OverGrid());
    EXPECT_TRUE(started);
    EXPECT_EQ(Cell(1, 1), "input+output-2byte");
    EXPECT_EQ(project.m_Modules.RowCount, 2);
    EXPECT_EQ(refreshes, 1);
}

TEST_F(ModuleDragGui, ReleaseOverTheTreeAddsNothing) {
    const wxPoint from = ItemPoint(dialog->CatalogueItem(ModuleInput, 32));
    Drag(from, ItemPoint(dialog->CatalogueItem(ModuleInput, 1)));
    EXPECT_TRUE(started);
    EXPECT_EQ(project.m_Modules.RowCount, 1);
    EXPECT_EQ(refreshes, 0);
}

// A drag that begins sooner than the start delay after the press is a shaky click.
TEST_F(ModuleDragGui, DragRightAfterThePressDoesNotStart) {
    timings.dragStartDelay = std::chrono::hours(1);
    Open();
    Drag(ItemPoint(dialog->CatalogueItem(ModuleInput, 32)), OverGrid());
    EXPECT_FALSE(started);
    EXPECT_EQ(project.m_Modules.RowCount, 1);
}

// Drags over the catalogue collapsed to its three roots.
class ModuleHoverGui : public ModuleDragGui {
protected:
    void CollapseToRoots() {
        ModuleCatalogueTree* tree = dialog->Tree();
        tree->CollapseAll();
        Spin();
        wxTreeItemIdValue cookie;
        for (wxTreeItemId root = tree->GetFirstChild(tree->GetRootItem(), cookie); root.IsOk();
             root = tree->GetNextChild(tree->GetRootItem(), cookie))
            roots.push_back(root);
        ASSERT_EQ(roots.size(), 3u);
        ASSERT_EQ(tree->GetFirstVisibleItem(), roots[0]);
    }
    // Presses on `from` and moves in six steps onto `to`, the button still down.
    void DragOnto(const wxTreeItemId& from, const wxTreeItemId& to) {
        const wxPoint start = ItemPoint(from);
        const wxPoint end = ItemPoint(to);
        input.Press(start);
        for (int step = 1; step <= 6; ++step) input.Move(start + (end - start) * step / 6);
    }
    void ReleaseWithoutAdding() {
        input.Release();
        EXPECT_FALSE(dialog->Tree()->IsDragging());
        EXPECT_FALSE(dialog->Tree()->DropHighlight().IsOk());
        EXPECT_EQ(project.m_Modules.RowCount, 1);
    }
    std::vector<wxTreeItemId> roots;  // top to bottom
};

// Passing over items on the way expands none of them: the tree holds still under the
// cursor. The hover delay outlasts any step of the mouse.
TEST_F(ModuleHoverGui, ItemsPassedOnTheWayDoNotExpand) {
    ASSERT_NO_FATAL_FAILURE(CollapseToRoots());
    ModuleCatalogueTree* tree = dialog->Tree();
    DragOnto(roots[0], roots[2]);
    ASSERT_TRUE(tree->IsDragging());
    EXPECT_EQ(tree->DropHighlight(), roots[2]);
    EXPECT_FALSE(tree->IsExpanded(roots[0])) << "the item pressed";
    EXPECT_FALSE(tree->IsExpanded(roots[1])) << "an item passed on the way";
    EXPECT_FALSE(tree->IsExpanded(roots[2])) << "the item under the cursor, before the delay";
    ReleaseWithoutAdding();
}

// Resting over an item expands it. With a hover delay shorter than any step the items
// passed may expand too, so the drag goes upwards: what they open lies below the item
// rested on, which stays under the cursor.
TEST_F(ModuleHoverGui, TheItemRestedOnExpands) {
    timings.hoverExpand = std::chrono::milliseconds(1);
    Open();
    ASSERT_NO_FATAL_FAILURE(CollapseToRoots());
    ModuleCatalogueTree* tree = dialog->Tree();
    DragOnto(roots[2], roots[0]);
    ASSERT_TRUE(tree->IsDragging());
    EXPECT_EQ(tree->DropHighlight(), roots[0]);
    EXPECT_TRUE(PumpUntil([&] { return tree->IsExpanded(roots[0]); }));
    EXPECT_EQ(tree->DropHighlight(), roots[0]);
    ReleaseWithoutAdding();
}

// A drag holds the mouse, and the keys go to the tree alone. Escape still closes the
// dialog, and a window manager's close (Alt+F4) ends the drag: neither adds the module
// or leaves the mouse held by a window that is gone.
TEST(ModuleConfigDialogModal, ClosingDuringADragEndsItWithoutAdding) {
    for (const CloseKey& close : kCloseKeys) {
        SCOPED_TRACE(close.name);
        Project project;
        ScriptedPrompt prompt;
        bool dragging = false;
        RealInput input;
        {
            ModuleConfigDialog dialog(
                nullptr, project, prompt, [] {}, kDragAtOnce);
            EXPECT_EQ(ShowModalAndRun(dialog, input,
                                      [&] {
                                          const wxPoint from = TreeItemPoint(
                                              dialog.Tree(), dialog.CatalogueItem(ModuleInput, 4));
                                          const wxPoint to =
                                              WindowPoint(dialog.ModuleGrid(), wxPoint(150, 120));
                                          input.Press(from);
                                          for (int step = 1; step <= 6; ++step)
                                              input.Move(from + (to - from) * step / 6);
                                          dragging = dialog.Tree()->IsDragging();
                                          input.Key(close.key, close.modifiers);
                                      }),
                      wxID_CANCEL);
            EXPECT_TRUE(dragging);
            EXPECT_FALSE(dialog.Tree()->IsDragging());
        }
        input.Release();
        EXPECT_EQ(wxWindow::GetCapture(), nullptr);
        EXPECT_EQ(project.m_Modules.RowCount, 1);
    }
}

}  // namespace
