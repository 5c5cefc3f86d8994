/*
 * Drives conflict detection from the main frame's toolbar and checks the dialog it opens. A sample
 * configuration puts subnet 1's two status-word bytes under a read command mapped at 0. A scripted
 * handler, run inside the modal dialog, sees the overlap in red. It then unticks the status-word
 * entry with the real mouse and sees both cells turn green.
 */
#include <wx/toolbar.h>

#include "GuiDriver.h"
#include "mapping/ui/ConflictDialog.h"
#include "res/CommandTable.h"

namespace {

using ConflictCommandTest = ShellTest;

// Exact colours the grid cells are compared against: red where two ticked items claim a cell,
// green where one does.
wxColour Red() {
    return wxColour(255, 0, 0);
}
wxColour Green() {
    return wxColour(0, 255, 0);
}

TEST_F(ConflictCommandTest, ToolbarOpensTheDialogAndUncheckingRecolours) {
    MainFrame* frame = Start();
    ASSERT_NE(frame, nullptr);
    // Subnet 1's status words (2 bytes) lie under its read command, mapped at 0.
    CONFIG& subnet1 = project().m_Config[1];
    subnet1.m_strProtocol = "Modbus Master";
    subnet1.m_master.m_strStatusWord = "Enable";
    subnet1.m_nCommandCount = 1;
    subnet1.m_command[0].m_strFunctionCode = "3";
    subnet1.m_command[0].m_strMappingAddress = "0";
    // Two registers of two bytes each cover cells 0 to 3. The status words cover cells 0 and 1, so
    // only those two clash.
    subnet1.m_command[0].m_strDataCount = "2";
    subnet1.m_command[0].m_strByteSwap = "No Swap";

    bool checked = false;
    RealInput input;
    // The handler runs inside the conflict dialog's modal loop, so it must end the dialog itself;
    // `checked` proves afterwards that it ran.
    dialogs.Then([&checked, &input](wxDialog& dialog) {
        auto* test = dynamic_cast<ConflictDialog*>(&dialog);
        ASSERT_NE(test, nullptr);
        EXPECT_TRUE(input.Front(test)) << "the dialog never became the active window";
        wxGrid* in = test->InputGrid();
        EXPECT_EQ(in->GetCellBackgroundColour(0, 0), Red());
        EXPECT_EQ(in->GetCellBackgroundColour(0, 1), Red());
        EXPECT_EQ(in->GetCellBackgroundColour(0, 2), Green());
        wxCheckListBox* list = test->CommandList();
        ASSERT_EQ(list->GetString(0), "Subnet1-Channel Status Word");
        input.Click(CheckBoxPoint(list, 0));
        EXPECT_FALSE(list->IsChecked(0));
        // With the status words unticked, cells 0 and 1 belong to the read command alone and turn
        // green.
        EXPECT_EQ(in->GetCellBackgroundColour(0, 0), Green());
        EXPECT_EQ(in->GetCellBackgroundColour(0, 1), Green());
        checked = true;
        dialog.EndModal(wxID_CANCEL);
    });
    wxToolBar* toolbar = frame->GetToolBar();
    ASSERT_NE(toolbar->FindById(ToolkitId(Cmd::ConflictDetection)), nullptr);
    wxCommandEvent click(wxEVT_TOOL, ToolkitId(Cmd::ConflictDetection));
    click.SetEventObject(toolbar);
    // The event goes straight to the toolbar's handler, so the whole command runs synchronously
    // and returns only after the modal dialogs end.
    toolbar->ProcessWindowEvent(click);
    EXPECT_TRUE(checked);
    ASSERT_EQ(dialogs.shown.size(), 2u);  // the model choice, then the conflict dialog
    EXPECT_EQ(dialogs.shown[1].id, ConflictDialog::IDD_CONFLICT_DETECTION);
    EXPECT_EQ(dialogs.shown[1].title, "Confict Detection");
    // The flag stays set after closing, even though unticking removed the clash on screen.
    EXPECT_TRUE(project().m_State.ConflictFound);
}

}  // namespace
