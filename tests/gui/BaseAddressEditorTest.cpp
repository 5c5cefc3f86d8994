#include <gtest/gtest.h>
#include <wx/app.h>
#include <wx/utils.h>

#include <functional>
#include <ostream>
#include <vector>

#include "GuiDriver.h"
#include "editor/ui/ProjectView.h"
#include "mapping/ModuleDialogModel.h"
#include "mapping/ui/BaseAddressEditor.h"
#include "mapping/ui/ModuleConfigDialog.h"
#include "model/NumberText.h"
#include "platform/ui/WxText.h"
#include "platform/ui/WxUserPrompt.h"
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

// Types `text` over a field's text as the user does: into the field, everything selected.
void TypeInto(RealInput& input, wxTextCtrl* edit, const char* text) {
    ASSERT_TRUE(input.Focus(edit));
    edit->SelectAll();
    input.Type(text);
    ASSERT_EQ(edit->GetValue(), text);
}

class BaseAddressEditorGui : public ::testing::Test {
protected:
    void SetUp() override { AddThreeModules(project); }
    void TearDown() override {
        if (editor) editor->Destroy();
        FlushPendingDeletes();
        EXPECT_TRUE(dialogs.Done()) << "a scripted dialog never opened";
    }

    // The editor on screen and active, as after a double-click on a module row.
    BaseAddressEditor* ShowEditor(UserPrompt& messages) {
        editor = new BaseAddressEditor(nullptr, project, messages);
        editor->Show();
        EXPECT_TRUE(input.Front(editor)) << "the editor never became the active window";
        return editor;
    }
    wxWindow* Button(int id) const { return editor->FindWindow(id); }

    Project project;
    ScriptedPrompt prompt;
    DialogScript dialogs;
    RealInput input;
    BaseAddressEditor* editor = nullptr;
};

TEST_F(BaseAddressEditorGui, DoubleClickedModuleRowOpensOnItsBlocksAndOkRefillsTheGrid) {
    int refreshes = 0;
    auto* modules = new ModuleConfigDialog(nullptr, project, prompt, [&refreshes] { ++refreshes; });
    modules->Show();
    Pump();

    bool checked = false;
    dialogs.Then([this, &checked](wxDialog& dialog) {
        auto* opened = dynamic_cast<BaseAddressEditor*>(&dialog);
        ASSERT_NE(opened, nullptr);
        EXPECT_EQ(opened->CountEdit(In)->GetValue(), "2");
        EXPECT_EQ(Entries(opened->BlockList(In)), (std::vector<wxString>{"Block1", "Block2"}));
        // Rows 1 (input) and 2 (output) lie above: the second block of each side.
        EXPECT_EQ(opened->BlockList(In)->GetSelection(), 1);
        EXPECT_EQ(opened->BaseEdit(In)->GetValue(), "272");
        EXPECT_EQ(opened->BytesEdit(In)->GetValue(), "4");
        EXPECT_EQ(opened->BlockList(Out)->GetSelection(), 1);
        EXPECT_EQ(opened->BaseEdit(Out)->GetValue(), "264");
        EXPECT_EQ(opened->FindWindow(BaseAddressEditor::IDC_OUT_BYTES), opened->BytesEdit(Out));

        ASSERT_TRUE(input.Front(opened));
        TypeInto(input, opened->BaseEdit(In), "300");
        input.Key(WXK_TAB);
        EXPECT_TRUE(HasFocus(opened->BytesEdit(In)));
        checked = true;
        PressOk(dialog);
    });
    ASSERT_TRUE(input.Front(modules)) << "the module dialog never became the active window";
    input.DoubleClick(GridCellPoint(modules->ModuleGrid(), 3, 1));
    PumpUntil([&checked] { return checked; });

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
    input.DoubleClick(GridCellPoint(modules->ModuleGrid(), 0, 1));
    EXPECT_EQ(dialogs.shown.size(), 1u);
    modules->Destroy();
}

TEST_F(BaseAddressEditorGui, FieldsRefuseOutOfRangeValuesAndAnInvalidOkChangesNothing) {
    const Project before = project;
    ShowEditor(prompt);
    EXPECT_EQ(editor->GetTitle(), "Base Address Edit");
    EXPECT_EQ(editor->BlockList(In)->GetSelection(), 0);  // no module chosen: the first blocks

    ASSERT_TRUE(input.Focus(editor->CountEdit(In)));
    Type(editor->CountEdit(In), "3");
    EXPECT_EQ(Entries(editor->BlockList(In)), (std::vector<wxString>{"Block1", "Block2", "Block3"}));
    EXPECT_EQ(editor->Model().Count(In), 3);
    input.Key(WXK_TAB);  // the count is taken as the edit is left
    ASSERT_TRUE(input.Focus(editor->CountEdit(In)));
    Type(editor->CountEdit(In), "600");
    input.Key(WXK_TAB);
    EXPECT_TRUE(HasFocus(editor->CountEdit(In)));
    EXPECT_EQ(editor->Model().Count(In), 3);
    EXPECT_EQ(editor->CountEdit(In)->GetValue(), "3");
    Type(editor->CountEdit(In), "2");

    // 513 is refused and the focus goes back; 512 and 0 are taken.
    editor->BlockList(Out)->SetSelection(1);
    editor->BlockList(Out)->SendSelectionChangedEvent(wxEVT_CHOICE);  // as a pick in the list does
    EXPECT_EQ(editor->BaseEdit(Out)->GetValue(), "264");
    const struct {
        const char* bytes;
        int stored;
        bool refused;
    } cases[] = {{"513", 4, true}, {"512", 512, false}, {"0", 0, false}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.bytes);
        prompt.asked.clear();
        TypeInto(input, editor->BytesEdit(Out), c.bytes);
        input.Click(WindowPoint(editor->BaseEdit(Out)));
        EXPECT_TRUE(HasFocus(c.refused ? editor->BytesEdit(Out) : editor->BaseEdit(Out)));
        EXPECT_EQ(prompt.Ids(),
                  c.refused ? std::vector<int>{MappingText::IllegalByteNumber} : std::vector<int>{});
        EXPECT_EQ(editor->Model().Size(Out, 1), c.stored);
    }

    // The input+output module's output half now differs from its input half.
    prompt.asked.clear();
    PressOk(*editor);
    EXPECT_EQ(prompt.Ids(), std::vector<int>{MappingText::ModuleSizesDiffer});
    EXPECT_TRUE(editor->IsShown());
    EXPECT_EQ(editor->BlockList(In)->GetSelection(), 1);  // the module's input block is shown
    EXPECT_EQ(project, before);
}

TEST_F(BaseAddressEditorGui, LeavingAFieldByTabOrByAClickStoresIt) {
    ShowEditor(prompt);
    TypeInto(input, editor->BaseEdit(In), "300");
    input.Key(WXK_TAB);
    EXPECT_TRUE(HasFocus(editor->BytesEdit(In)));
    EXPECT_EQ(editor->Model().Start(In, 0), 300);

    TypeInto(input, editor->BytesEdit(In), "8");
    input.Click(WindowPoint(editor->BaseEdit(Out)));
    EXPECT_TRUE(HasFocus(editor->BaseEdit(Out)));
    EXPECT_EQ(editor->Model().Size(In, 0), 8);
    EXPECT_EQ(editor->Model().Start(In, 0), 300);
    EXPECT_TRUE(prompt.asked.empty());
}

TEST_F(BaseAddressEditorGui, ABadByteNumberIsToldOnceAndTheFocusGoesBack) {
    // Real message boxes, which take the focus from the dialog while they show.
    WxUserPrompt messages;
    std::vector<std::string> texts;
    AnswerMessageBox(dialogs, &texts);
    AnswerMessageBox(dialogs, &texts);
    ShowEditor(messages);

    TypeInto(input, editor->BytesEdit(In), "600");
    input.Key(WXK_TAB);
    ASSERT_TRUE(PumpUntil([&] { return !texts.empty(); }, std::chrono::seconds(3)));
    Spin(std::chrono::milliseconds(300));
    EXPECT_EQ(texts, std::vector<std::string>{"Illegal Byte number"});
    EXPECT_EQ(editor->Model().Size(In, 0), 16);
    // The keys go into the byte edit again, over its text.
    input.Type("700");
    EXPECT_EQ(editor->BytesEdit(In)->GetValue(), "700");

    // OK clicked straight from the bad field says it once more and stays open on it.
    input.Click(WindowPoint(Button(wxID_OK)));
    Spin(std::chrono::milliseconds(300));
    EXPECT_EQ(texts, (std::vector<std::string>{"Illegal Byte number", "Illegal Byte number"}));
    EXPECT_TRUE(editor->IsShown());
    input.Type("800");
    EXPECT_EQ(editor->BytesEdit(In)->GetValue(), "800");

    // Cancel with the bad value still in the field: nothing more is said, nothing kept.
    input.Click(WindowPoint(Button(wxID_CANCEL)));
    EXPECT_TRUE(PumpUntil([&] { return !editor->IsShown(); }, std::chrono::seconds(2)));
    Spin(std::chrono::milliseconds(300));
    EXPECT_EQ(texts.size(), 2u);
    EXPECT_EQ(project.m_Modules.InSize[0], 16);
}

TEST_F(BaseAddressEditorGui, EnterInAFieldPressesOkWithThatField) {
    ShowEditor(prompt);
    TypeInto(input, editor->BaseEdit(In), "280");
    input.Key(WXK_RETURN);
    EXPECT_TRUE(PumpUntil([&] { return !editor->IsShown(); }, std::chrono::seconds(2)));
    EXPECT_EQ(editor->GetReturnCode(), wxID_OK);
    EXPECT_EQ(project.m_Modules.InStart[0], 280);
    EXPECT_TRUE(prompt.asked.empty());
}

// The program as the user has it: a new project's PROFINET configuration with an input
// module of 16 bytes in row 3 (I 512) after the example's two modules.
class BaseAddressEditorProgram : public ShellTest {
protected:
    RealInput input;
};

TEST_F(BaseAddressEditorProgram, AnAddressLeftWithTabIsWhatOkTakes) {
    ASSERT_NE(StartProgram(), nullptr);
    {
        ScriptedPrompt quiet;
        ModuleDialogModel modules(project(), quiet);
        ASSERT_EQ(modules.Add(ModuleInput, 16), ModuleAddResult::Added);
    }
    shell->Frame()->View()->RefreshTree();

    bool edited = false;
    std::string shownAfter;
    dialogs.Then([&](wxDialog& dialog) {
        auto* modules = dynamic_cast<ModuleConfigDialog*>(&dialog);
        ASSERT_NE(modules, nullptr);
        ASSERT_TRUE(input.Front(modules));
        wxGrid* grid = modules->ModuleGrid();
        ASSERT_EQ(grid->GetCellValue(3, 2), "512");
        input.DoubleClick(GridCellPoint(grid, 3, 1));
        PumpUntil([&] { return edited; }, std::chrono::seconds(10));
        shownAfter = std::string(grid->GetCellValue(3, 2).utf8_str());
        dialog.EndModal(wxID_CANCEL);
    });
    dialogs.Then([&](wxDialog& dialog) {
        auto* editor = dynamic_cast<BaseAddressEditor*>(&dialog);
        ASSERT_NE(editor, nullptr);
        ASSERT_TRUE(input.Front(editor));
        EXPECT_EQ(editor->BlockList(In)->GetSelection(), 2);
        TypeInto(input, editor->BaseEdit(In), "520");
        input.Key(WXK_TAB);
        input.Click(WindowPoint(editor->FindWindow(wxID_OK)));
        edited = true;
        if (editor->IsModal()) editor->EndModal(wxID_CANCEL);  // OK did not close it
    });
    wxButton* configure = shell->Frame()->View()->ConfigButton();
    ASSERT_TRUE(configure->IsShown());
    ASSERT_TRUE(input.Front(configure)) << "the main window never became active";
    input.Click(WindowPoint(configure));
    PumpUntil([&edited] { return edited; });

    EXPECT_TRUE(edited);
    EXPECT_EQ(shownAfter, "520");
    EXPECT_EQ(project().m_Modules.InStart[2], 520);
    EXPECT_TRUE(prompt.asked.empty());
}

// The editor as the user reaches it from the main window as the program starts: the
// Configuration button, then a double-click on the example's first module (input and output
// block 1, 128 bytes at I 256 and Q 256). A text typed and left with Tab is put back as what
// is stored, whether it was taken or refused, so the edit shows what OK keeps.
struct LeftText {
    const char* name;
    int field;
    const char* typed;
    int message;  // 0: taken
    const char* shown;
    bool okKeeps;  // OK closes the editor with the value (a size alone breaks an input+output module)
};

void PrintTo(const LeftText& c, std::ostream* out) {
    *out << c.name;
}

const LeftText kLeftTexts[] = {
    // The leading digits are the number: "1.024" is 1, not a thousand and twenty-four.
    {"BaseWithADot", BaseAddressEditor::IDC_IN_BASE, "1.024", 0, "1", true},
    {"BaseBeyondTheAddresses", BaseAddressEditor::IDC_IN_BASE, "70000", MappingText::IllegalBaseAddress,
     "256", false},
    {"BytesWithAComma", BaseAddressEditor::IDC_IN_BYTES, "8,5", 0, "8", false},
    {"BytesBeyond512", BaseAddressEditor::IDC_IN_BYTES, "600", MappingText::IllegalByteNumber, "128", false},
    // Typing "600" goes through "6" and "60", which the block list follows.
    {"CountBeyond512", BaseAddressEditor::IDC_IN_COUNT, "600", MappingText::IllegalBlockNumberInput, "2",
     false},
    {"CountWithBlanks", BaseAddressEditor::IDC_IN_COUNT, " 2 ", 0, "2", true},
};

class EditorFromProgram : public StartedProgramTest, public ::testing::WithParamInterface<LeftText> {
protected:
    // Runs `steps` in the editor opened on the first module, then closes what is still open.
    void InEditor(const std::function<void(BaseAddressEditor&)>& steps) {
        bool done = false;
        dialogs.Then([&](wxDialog& dialog) {
            ASSERT_TRUE(PumpUntil([&] { return dialog.IsActive(); }))
                << "the module dialog never became active";
            auto* modules = dynamic_cast<ModuleConfigDialog*>(&dialog);
            ASSERT_NE(modules, nullptr);
            input.DoubleClick(GridCellPoint(modules->ModuleGrid(), 1, 1));
            PumpUntil([&] { return done; });
            dialog.EndModal(wxID_CANCEL);
        });
        dialogs.Then([&](wxDialog& dialog) {
            auto* editor = dynamic_cast<BaseAddressEditor*>(&dialog);
            ASSERT_NE(editor, nullptr);
            ASSERT_TRUE(PumpUntil([&] { return editor->IsActive(); })) << "the editor never became active";
            steps(*editor);
            if (editor->IsModal()) editor->EndModal(wxID_CANCEL);
            done = true;
        });
        wxButton* configure = View()->ConfigButton();
        ASSERT_TRUE(configure->IsShown());
        input.Click(WindowPoint(configure));
        PumpUntil([&] { return done; });
        EXPECT_TRUE(done) << "the editor never opened";
    }

    // Tab until the keys are in `field`, as a user moves through the dialog.
    bool TabTo(wxWindow* field) {
        for (int i = 0; i < kMostTabs && wxWindow::FindFocus() != field; ++i) input.Key(WXK_TAB);
        return HasFocus(field);
    }

    static constexpr int kMostTabs = 10;
};

TEST_P(EditorFromProgram, ALeftTextIsShownAsStored) {
    const LeftText& c = GetParam();
    InEditor([&](BaseAddressEditor& editor) {
        auto* field = dynamic_cast<wxTextCtrl*>(editor.FindWindow(c.field));
        ASSERT_NE(field, nullptr);
        ASSERT_TRUE(TabTo(field)) << "Tab never reached the field";
        input.Type(c.typed);
        ASSERT_EQ(FromWx(field->GetValue()), c.typed) << "the keys did not replace the field's text";
        input.Key(WXK_TAB);
        const std::vector<int> messages = c.message ? std::vector<int>{c.message} : std::vector<int>{};
        EXPECT_TRUE(PumpUntil([&] { return FromWx(field->GetValue()) == c.shown; }, std::chrono::seconds(2)))
            << "the field shows " << FromWx(field->GetValue());
        EXPECT_EQ(prompt.Ids(), messages);
        if (c.message) {
            EXPECT_TRUE(HasFocus(field)) << "the keys did not go back to the field";
            return;
        }
        EXPECT_NE(wxWindow::FindFocus(), field);
        if (!c.okKeeps) return;
        // What the field shows is what OK keeps: the edit is left for OK once more, with Return.
        ASSERT_TRUE(TabTo(field));
        input.Key(WXK_RETURN);
        EXPECT_TRUE(PumpUntil([&] { return !editor.IsModal(); }, std::chrono::seconds(2)))
            << "Return did not end the editor with OK";
        EXPECT_EQ(editor.GetReturnCode(), wxID_OK);
    });
    if (!c.okKeeps) return;
    const ModuleTable& kept = project().m_Modules;
    EXPECT_EQ(FormatDecimal(c.field == BaseAddressEditor::IDC_IN_BASE ? kept.InStart[0] : kept.InCount),
              c.shown);
}

INSTANTIATE_TEST_SUITE_P(Texts, EditorFromProgram, ::testing::ValuesIn(kLeftTexts),
                         [](const ::testing::TestParamInfo<LeftText>& param) { return param.param.name; });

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
