#include <gtest/gtest.h>
#include <wx/app.h>
#include <wx/modalhook.h>
#include <wx/utils.h>

#include "ConflictSample.h"
#include "mapping/ui/ConflictDialog.h"
#include "mapping/ui/ModuleConfigDialog.h"
#include "res/MappingText.h"
#include "support/ScriptedPrompt.h"

namespace {

void Pump() {
    for (int i = 0; i < 5; ++i) {
        wxTheApp->ProcessPendingEvents();
        wxYield();
    }
}

wxColour Rgb(CellColour colour) {
    const auto rgb = ToRgb(colour);
    return wxColour(rgb.r, rgb.g, rgb.b);
}

class ConflictDialogGui : public ::testing::Test {
protected:
    void SetUp() override {
        FillConflictSample(project);
        dialog = new ConflictDialog(nullptr, project, prompt);
        dialog->Show();
        Pump();
    }
    void TearDown() override { dialog->Destroy(); }

    void Toggle(int entry, bool checked) {
        dialog->CommandList()->Check(entry, checked);
        wxCommandEvent event(wxEVT_CHECKLISTBOX, ConflictDialog::IDC_COMMAND_LIST);
        event.SetEventObject(dialog->CommandList());
        event.SetInt(entry);
        dialog->CommandList()->ProcessWindowEvent(event);
        Pump();
    }
    void Press(wxGrid* grid, int row, int col) {
        wxGridEvent event(grid->GetId(), wxEVT_GRID_CELL_LEFT_CLICK, grid, row, col);
        grid->ProcessWindowEvent(event);
        Pump();
    }
    void Release(wxGrid* grid) {
        wxMouseEvent up(wxEVT_LEFT_UP);
        grid->GetGridWindow()->ProcessWindowEvent(up);
        Pump();
    }
    wxColour Background(wxGrid* grid, int row, int col) { return grid->GetCellBackgroundColour(row, col); }

    Project project;
    ScriptedPrompt prompt;
    ConflictDialog* dialog = nullptr;
};

TEST_F(ConflictDialogGui, OpensWithTheItemsTickedAndTheClashInRed) {
    EXPECT_EQ(dialog->GetTitle(), "Confict Detection");
    wxCheckListBox* list = dialog->CommandList();
    ASSERT_EQ(list->GetCount(), 6u);
    EXPECT_EQ(list->GetString(0), "Subnet1-Channel Status Word");
    EXPECT_EQ(list->GetString(1), "03 Read Holding Register");
    EXPECT_EQ(list->GetString(4), "06 Preset Single Register");
    for (unsigned i = 0; i < list->GetCount(); ++i) EXPECT_TRUE(list->IsChecked(i));

    wxGrid* in = dialog->InputGrid();
    EXPECT_EQ(in->GetNumberRows(), 1024);
    EXPECT_EQ(in->GetNumberCols(), 16);
    EXPECT_EQ(in->GetRowLabelValue(1023), "3ff0");
    EXPECT_EQ(dialog->OutputGrid()->GetRowLabelValue(0), "4000");
    EXPECT_EQ(Background(in, 0, 0), Rgb(CellColour::Red));
    EXPECT_EQ(Background(in, 0, 1), Rgb(CellColour::Red));
    EXPECT_EQ(Background(in, 0, 2), in->GetDefaultCellBackgroundColour());
    EXPECT_EQ(Background(in, 1, 2), Rgb(CellColour::Green));  // byte 0x12
    EXPECT_EQ(Background(in, 1, 3), Rgb(CellColour::Green));
    EXPECT_EQ(Background(dialog->OutputGrid(), 0, 0), Rgb(CellColour::Blue));
    EXPECT_EQ(Background(dialog->OutputGrid(), 0, 1), Rgb(CellColour::Red));
    EXPECT_EQ(Background(dialog->OutputGrid(), 0, 2), Rgb(CellColour::Blue));
    EXPECT_TRUE(project.m_State.ConflictFound);
}

TEST_F(ConflictDialogGui, UncheckingAnItemRecolours) {
    Toggle(1, false);  // the register read over the status words
    EXPECT_EQ(Background(dialog->InputGrid(), 0, 0), Rgb(CellColour::Green));
    EXPECT_EQ(Background(dialog->InputGrid(), 0, 1), Rgb(CellColour::Green));
    Toggle(0, false);
    EXPECT_EQ(Background(dialog->InputGrid(), 0, 0), dialog->InputGrid()->GetDefaultCellBackgroundColour());
    Toggle(3, false);  // the write at 0x4000
    EXPECT_EQ(Background(dialog->OutputGrid(), 0, 0), dialog->OutputGrid()->GetDefaultCellBackgroundColour());
    EXPECT_EQ(Background(dialog->OutputGrid(), 0, 1), Rgb(CellColour::Blue));
    EXPECT_TRUE(project.m_State.ConflictFound);
    EXPECT_TRUE(prompt.asked.empty());

    Toggle(5, false);  // a read without mapping address
    EXPECT_EQ(prompt.Ids(), (std::vector<int>{MappingText::InvalidRowValue}));
}

TEST_F(ConflictDialogGui, HoldingTheButtonShowsTheBits) {
    Press(dialog->InputGrid(), 1, 2);  // byte 0x12
    BitUsagePopup* popup = dialog->BitUsage();
    ASSERT_NE(popup, nullptr);
    EXPECT_EQ(popup->GetSize(), wxSize(165, 23));
    wxGrid* bits = popup->BitGrid();
    EXPECT_EQ(bits->GetId(), 1008);
    EXPECT_EQ(bits->GetNumberCols(), 8);
    for (int bit = 0; bit < 6; ++bit)
        EXPECT_EQ(bits->GetCellBackgroundColour(0, bit), bits->GetDefaultCellBackgroundColour()) << bit;
    EXPECT_EQ(bits->GetCellBackgroundColour(0, 6), Rgb(CellColour::Green));
    EXPECT_EQ(bits->GetCellBackgroundColour(0, 7), Rgb(CellColour::Green));
    Release(dialog->InputGrid());
    EXPECT_EQ(dialog->BitUsage(), nullptr);
    EXPECT_FALSE(dialog->InputGrid()->GetGridWindow()->HasCapture());

    Press(dialog->OutputGrid(), 0, 1);  // 0x4001: red
    ASSERT_NE(dialog->BitUsage(), nullptr);
    EXPECT_EQ(dialog->BitUsage()->BitGrid()->GetCellBackgroundColour(0, 0), Rgb(CellColour::Red));
    Release(dialog->OutputGrid());
    EXPECT_EQ(dialog->BitUsage(), nullptr);
}

TEST_F(ConflictDialogGui, RightClickShowsNoPopup) {
    wxGridEvent event(ConflictDialog::IDC_INPUT_GRID, wxEVT_GRID_CELL_RIGHT_CLICK, dialog->InputGrid(), 0, 0);
    dialog->InputGrid()->ProcessWindowEvent(event);
    Pump();
    EXPECT_EQ(dialog->BitUsage(), nullptr);
}

// Neither dialog has a Cancel button; Escape must still end it.
int ShowAndPressEscape(wxDialog& dialog) {
    dialog.CallAfter([&dialog] {
        wxKeyEvent escape(wxEVT_CHAR_HOOK);
        escape.m_keyCode = WXK_ESCAPE;
        escape.SetEventObject(&dialog);
        dialog.ProcessWindowEvent(escape);
    });
    return dialog.ShowModal();
}

TEST(ConflictDialogModal, EscapeCloses) {
    Project project;
    ScriptedPrompt prompt;
    ConflictDialog dialog(nullptr, project, prompt);
    EXPECT_EQ(dialog.CommandList()->GetCount(), 0u);
    EXPECT_EQ(ShowAndPressEscape(dialog), wxID_CANCEL);
    EXPECT_FALSE(project.m_State.ConflictFound);
}

TEST(ModuleConfigDialogModal, EscapeCloses) {
    Project project;
    ScriptedPrompt prompt;
    ModuleConfigDialog dialog(nullptr, project, prompt, [] {});
    EXPECT_EQ(ShowAndPressEscape(dialog), wxID_CANCEL);
}

}  // namespace

#include "mapping/ui/MappingDialogs.h"

namespace {

// Answers the next modal dialog by closing it once it is shown.
class CloseModal : public wxModalDialogHook {
public:
    CloseModal() { Register(); }
    ~CloseModal() override { Unregister(); }
    int shownId = wxID_NONE;

protected:
    int Enter(wxDialog* dialog) override {
        shownId = dialog->GetId();
        dialog->CallAfter([dialog] { dialog->EndModal(wxID_CANCEL); });
        return wxID_NONE;
    }
    void Exit(wxDialog*) override {}
};

TEST(MappingDialogs, RunConflictDetectionKeepsConflictFound) {
    Project project;
    project.m_Config[1].m_command[0] = fixture::MappedCommand("4", "10", "1");
    project.m_Config[1].m_command[1] = fixture::MappedCommand("4", "11", "1");
    project.m_Config[1].m_nCommandCount = 2;
    ScriptedPrompt prompt;
    CloseModal hook;
    RunConflictDetection(nullptr, project, prompt);
    EXPECT_EQ(hook.shownId, ConflictDialog::IDD_CONFLICT_DETECTION);
    EXPECT_TRUE(project.m_State.ConflictFound);
}

TEST(MappingDialogs, RunProfinetConfigShowsTheModuleDialog) {
    Project project;
    ScriptedPrompt prompt;
    int refreshes = 0;
    CloseModal hook;
    RunProfinetConfig(nullptr, project, prompt, [&] { ++refreshes; });
    EXPECT_EQ(hook.shownId, ModuleConfigDialog::IDD_PROFINET_CONFIG);
    EXPECT_EQ(refreshes, 0);  // nothing changed
}

}  // namespace
