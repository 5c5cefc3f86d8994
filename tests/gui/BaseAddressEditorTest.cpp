#include <gtest/gtest.h>
#include <wx/app.h>
#include <wx/utils.h>

#include <vector>

#include "GuiDriver.h"
#include "mapping/ModuleDialogModel.h"
#include "mapping/ui/BaseAddressEditor.h"
#include "mapping/ui/ModuleConfigDialog.h"
#include "res/CommandTable.h"
#include "res/MappingText.h"
#include "support/ScriptedPrompt.h"

namespace {

constexpr BlockSide In = BlockSide::Input;
constexpr BlockSide Out = BlockSide::Output;

void Pump() {
    for (int i = 0; i < 5; ++i) {
        wxTheApp->ProcessPendingEvents();
        wxYield();
    }
}

// Rows 1 input 16 bytes (I 256), 2 output 8 (Q 256), 3 input+output 4 (I 272, Q 264).
void AddThreeModules(Project& project) {
    ScriptedPrompt quiet;
    ModuleDialogModel modules(project, quiet);
    modules.Add(ModuleInput, 16);
    modules.Add(ModuleOutput, 8);
    modules.Add(ModuleInputOutput, 4);
    project.m_State.ConfigModified = false;
}

std::vector<wxString> Entries(wxChoice* list) {
    std::vector<wxString> entries;
    for (unsigned i = 0; i < list->GetCount(); ++i) entries.push_back(list->GetString(i));
    return entries;
}

void Type(wxTextCtrl* edit, const char* text) {
    edit->SetValue(text);  // sends the text event, as typing does
}

void PressOk(wxDialog& dialog) {
    DialogScript::Click(wxID_OK)(dialog);
}

class BaseAddressEditorGui : public ::testing::Test {
protected:
    void SetUp() override { AddThreeModules(project); }

    Project project;
    ScriptedPrompt prompt;
    DialogScript dialogs;
};

TEST_F(BaseAddressEditorGui, DoubleClickedModuleRowOpensOnItsBlocksAndOkRefillsTheGrid) {
    int refreshes = 0;
    auto* modules = new ModuleConfigDialog(nullptr, project, prompt, [&refreshes] { ++refreshes; });
    modules->Show();
    Pump();

    bool checked = false;
    dialogs.Then([&checked](wxDialog& dialog) {
        auto* editor = dynamic_cast<BaseAddressEditor*>(&dialog);
        ASSERT_NE(editor, nullptr);
        EXPECT_EQ(editor->CountEdit(In)->GetValue(), "2");
        EXPECT_EQ(Entries(editor->BlockList(In)), (std::vector<wxString>{"Block1", "Block2"}));
        // Rows 1 (input) and 2 (output) lie above: the second block of each side.
        EXPECT_EQ(editor->BlockList(In)->GetSelection(), 1);
        EXPECT_EQ(editor->BaseEdit(In)->GetValue(), "272");
        EXPECT_EQ(editor->BytesEdit(In)->GetValue(), "4");
        EXPECT_EQ(editor->BlockList(Out)->GetSelection(), 1);
        EXPECT_EQ(editor->BaseEdit(Out)->GetValue(), "264");
        EXPECT_EQ(editor->FindWindow(BaseAddressEditor::IDC_OUT_BYTES), editor->BytesEdit(Out));

        Type(editor->BaseEdit(In), "300");
        EXPECT_TRUE(editor->LeaveField(BaseAddressEditor::IDC_IN_BASE));
        checked = true;
        PressOk(dialog);
    });
    wxGridEvent dclick(ModuleConfigDialog::IDC_MODULE_GRID, wxEVT_GRID_CELL_LEFT_DCLICK,
                       modules->ModuleGrid(), 3, 1);
    modules->ModuleGrid()->ProcessWindowEvent(dclick);

    EXPECT_TRUE(checked);
    ASSERT_EQ(dialogs.shown.size(), 1u);
    EXPECT_EQ(dialogs.shown[0].id, BaseAddressEditor::IDD_BASE_ADDRESS_EDIT);
    EXPECT_EQ(dialogs.shown[0].title, "Base Address Edit");
    EXPECT_EQ(project.m_Modules.InStart[1], 300);
    EXPECT_EQ(modules->ModuleGrid()->GetCellValue(3, 2), "300");
    EXPECT_EQ(refreshes, 1);
    EXPECT_TRUE(project.m_State.ConfigModified);
    EXPECT_EQ(project.m_Modules.EditInIndex, 0);
    EXPECT_EQ(project.m_Modules.EditOutIndex, 0);
    EXPECT_TRUE(prompt.asked.empty());

    // The header row holds no module: nothing opens.
    wxGridEvent header(ModuleConfigDialog::IDC_MODULE_GRID, wxEVT_GRID_CELL_LEFT_DCLICK,
                       modules->ModuleGrid(), 0, 1);
    modules->ModuleGrid()->ProcessWindowEvent(header);
    EXPECT_EQ(dialogs.shown.size(), 1u);
    modules->Destroy();
}

TEST_F(BaseAddressEditorGui, FieldsRefuseOutOfRangeValuesAndAnInvalidOkChangesNothing) {
    const Project before = project;
    auto* editor = new BaseAddressEditor(nullptr, project, prompt);
    editor->Show();
    Pump();
    EXPECT_EQ(editor->GetTitle(), "Base Address Edit");
    EXPECT_EQ(editor->BlockList(In)->GetSelection(), 0);  // no module chosen: the first blocks

    Type(editor->CountEdit(In), "3");
    EXPECT_EQ(Entries(editor->BlockList(In)), (std::vector<wxString>{"Block1", "Block2", "Block3"}));
    EXPECT_EQ(editor->Model().Count(In), 3);
    Type(editor->CountEdit(In), "600");
    EXPECT_FALSE(editor->LeaveField(BaseAddressEditor::IDC_IN_COUNT));
    EXPECT_EQ(editor->Model().Count(In), 3);
    Type(editor->CountEdit(In), "2");

    // Leaving the byte edit for the base-address edit checks it once the focus has moved.
    editor->BlockList(Out)->SetSelection(1);
    Type(editor->BytesEdit(Out), "513");
    wxFocusEvent leave(wxEVT_KILL_FOCUS, BaseAddressEditor::IDC_OUT_BYTES);
    leave.SetEventObject(editor->BytesEdit(Out));
    leave.SetWindow(editor->BaseEdit(Out));
    editor->BytesEdit(Out)->ProcessWindowEvent(leave);
    Pump();
    EXPECT_EQ(prompt.Ids(),
              (std::vector<int>{MappingText::IllegalBlockNumberInput, MappingText::IllegalByteNumber}));
    EXPECT_EQ(editor->Model().Size(Out, 1), 4);
    Type(editor->BytesEdit(Out), "512");
    EXPECT_TRUE(editor->LeaveField(BaseAddressEditor::IDC_OUT_BYTES));
    Type(editor->BytesEdit(Out), "0");
    EXPECT_TRUE(editor->LeaveField(BaseAddressEditor::IDC_OUT_BYTES));
    EXPECT_EQ(editor->Model().Size(Out, 1), 0);

    // The input+output module's output half now differs from its input half.
    prompt.asked.clear();
    PressOk(*editor);
    EXPECT_EQ(prompt.Ids(), std::vector<int>{MappingText::ModuleSizesDiffer});
    EXPECT_TRUE(editor->IsShown());
    EXPECT_EQ(editor->BlockList(In)->GetSelection(), 1);  // the module's input block is shown
    EXPECT_EQ(project, before);
    editor->Destroy();
}

using BaseAddressCommands = ShellTest;

TEST_F(BaseAddressCommands, TheUnlistedCommandsAreRouted) {
    ASSERT_NE(Start(), nullptr);
    AddThreeModules(project());
    project().m_State.PlcAddressMode = true;
    CONFIG& subnet1 = project().m_Config[1];
    subnet1.m_nCommandCount = 1;
    subnet1.m_command[0].m_strFunctionCode = "3";
    subnet1.m_command[0].m_strMappingAddress = "274";  // I 274: buffer byte 0x12
    subnet1.m_command[0].m_strDataCount = "1";

    dialogs.Then(DialogScript::Click(wxID_CANCEL));
    Command(Cmd::BaseAddressEditor);
    ASSERT_EQ(dialogs.shown.size(), 2u);  // the model choice, then the editor
    EXPECT_EQ(dialogs.shown[1].id, BaseAddressEditor::IDD_BASE_ADDRESS_EDIT);

    // No module dialog row was clicked: the frame's Delete removes nothing.
    Command(Cmd::DeleteModule);
    EXPECT_EQ(project().m_Modules.RowCount, 4);

    Command(Cmd::BackToBufferAddresses);
    EXPECT_TRUE(prompt.asked.empty());
    EXPECT_EQ(subnet1.m_command[0].m_strMappingAddress, "12");
    EXPECT_FALSE(project().m_State.PlcAddressMode);
    EXPECT_EQ(project().m_Modules.InCount, 0);
    EXPECT_EQ(project().m_Modules.RowCount, 4);
}

}  // namespace
