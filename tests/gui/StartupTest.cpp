/*
 * Tests the program's start-up through the shell fixture: AppShell::Start shows the model choice
 * dialog, and the scripted `dialogs` answer it inside that modal loop before Start returns.
 * Cancelling or ending the dialog any other way makes Start return false with no frame, while
 * confirming it shows the main window and fills the project state. A project file on the command
 * line is read after the model is chosen, so its contents override that choice; an unreadable one
 * leaves the new project and reports a message.
 */
#include <wx/choice.h>
#include <wx/uiaction.h>

#include "GuiDriver.h"
#include "app/ModelChoiceDialog.h"
#include "model/ProjectState.h"

namespace {

using StartupTest = ShellTest;

TEST_F(StartupTest, CancellingTheModelDialogShowsNoWindow) {
    shell = std::make_unique<AppShell>(Services());
    // The answer is queued before Start because the dialog runs modally inside Start and consumes
    // it there.
    dialogs.Then(DialogScript::Click(ModelChoiceDialog::IDC_CANCEL));
    const ProjectState before = project().m_State;

    EXPECT_FALSE(shell->Start({}));

    EXPECT_EQ(shell->Frame(), nullptr);
    EXPECT_EQ(dialogs.Titles(), std::vector<std::string>{"Device Select"});
    // Cancelling must not touch the project, so the whole state is compared with the snapshot
    // taken before Start.
    EXPECT_EQ(project().m_State, before);
    // wxWidgets destroys top-level windows lazily, so pending deletions are flushed before
    // checking that none remain.
    FlushPendingDeletes();
    EXPECT_TRUE(wxTopLevelWindows.empty());
}

TEST_F(StartupTest, ClosingTheModelDialogAnyOtherWayEndsToo) {
    shell = std::make_unique<AppShell>(Services());
    // Ending the modal loop directly, not through the Cancel button, stands for closing the dialog
    // by any other means.
    dialogs.Then([](wxDialog& d) { d.EndModal(wxID_CANCEL); });
    EXPECT_FALSE(shell->Start({}));
    EXPECT_EQ(shell->Frame(), nullptr);
}

TEST_F(StartupTest, ModelDialogOffersBothModelsFirstOneSelected) {
    ProjectState state;
    ModelChoiceDialog dialog(nullptr, state);
    EXPECT_EQ(dialog.GetTitle(), "Device Select");
    EXPECT_EQ(dialog.GetId(), ModelChoiceDialog::IDD_MODEL_SELECT);
    wxChoice* list = dialog.ModelList();
    ASSERT_EQ(list->GetCount(), 2u);
    EXPECT_EQ(list->GetId(), 1030);
    EXPECT_EQ(list->GetString(0), "QR850-XT-3SP");
    EXPECT_EQ(list->GetString(1), "QR850-XT-SP");
    EXPECT_EQ(list->GetSelection(), 0);
    EXPECT_EQ(dialog.FindWindow(1032)->GetLabel(), "Cancel");
    EXPECT_EQ(dialog.FindWindow(wxID_OK)->GetLabel(), "OK");
}

// Enter on the list confirms its choice, as the default button does; it does not open the list.
TEST_F(StartupTest, EnterOnTheModelListConfirms) {
    shell = std::make_unique<AppShell>(Services());
    // The script clears this when the list never gets keyboard focus, so the test skips on such a
    // display instead of failing.
    bool focused = true;
    dialogs.Then([&focused](wxDialog& dialog) {
        auto* list = dynamic_cast<wxChoice*>(dialog.FindWindow(ModelChoiceDialog::IDC_MODEL_LIST));
        ASSERT_NE(list, nullptr);
        list->SetSelection(1);
        list->SetFocus();
        if (!PumpUntil([&] { return wxWindow::FindFocus() == list; }, std::chrono::seconds(2))) {
            focused = false;
            dialog.EndModal(wxID_CANCEL);
            return;
        }
        wxUIActionSimulator keys;
        keys.Char(WXK_RETURN);
        // A list that opened instead holds the keyboard; Escape closes it and the dialog.
        if (!PumpUntil([&] { return !dialog.IsModal(); }, std::chrono::seconds(2))) {
            keys.Char(WXK_ESCAPE);
            // The predicate never holds, so this just pumps events for 200 ms to let the Escape
            // act before the dialog is forced closed.
            PumpUntil([] { return false; }, std::chrono::milliseconds(200));
            if (dialog.IsModal()) dialog.EndModal(wxID_CANCEL);
        }
    });

    const bool started = shell->Start({});
    if (!focused) GTEST_SKIP() << "the display gives the dialog no keyboard focus";
    ASSERT_TRUE(started);
    EXPECT_EQ(project().m_State.GatewayModel, 1);
}

TEST_F(StartupTest, OkShowsTheMainWindowUnderTheProductTitle) {
    MainFrame* frame = Start(1);
    ASSERT_NE(frame, nullptr);
    EXPECT_TRUE(frame->IsShown());
    EXPECT_EQ(Title(), "Gateway Configuration Software Corvalis");
    const ProjectState& state = project().m_State;
    EXPECT_EQ(state.GatewayModel, 1);
    EXPECT_EQ(state.PortLayout, 2);
    EXPECT_EQ(state.SubnetCountMode, 1);
    EXPECT_EQ(state.BusType, 2);
    EXPECT_FALSE(state.ConfigModified);
    EXPECT_FALSE(state.ProjectLoaded);
    EXPECT_EQ(shell->Doc().GetTitle(), "Untitled");
}

TEST_F(StartupTest, TheFirstProjectIsBuiltAsTheExample) {
    std::vector<bool> built;
    // The callback records each project build; a single true entry means exactly one project was
    // built, and it was the example.
    ASSERT_NE(Launch(0, {}, {}, [&](Project&, bool example) { built.push_back(example); }), nullptr);
    EXPECT_EQ(built, std::vector<bool>{true});
}

TEST_F(StartupTest, AFileOnTheCommandLineIsOpenedAfterTheModelDialog) {
    const std::string file = dir.File("cmdline.chg");
    {
        // The file is written and its document destroyed in this nested scope before the shell
        // starts.
        Project p;
        p.m_State.PortLayout = 2;
        // Model 1 differs from the 0 chosen in the dialog below, so the checks can tell the file's
        // state from the dialog's choice.
        p.m_State.GatewayModel = 1;
        p.m_Config[2].m_strProtocol = "Modbus Slave";
        ScriptedPrompt quiet;
        ProjectDocument doc(p, quiet);
        ASSERT_TRUE(doc.SaveDocument(file, false));
    }
    ASSERT_NE(Start(0, {file}), nullptr);
    EXPECT_EQ(project().m_Config[2].m_strProtocol, "Modbus Slave");
    EXPECT_EQ(project().m_State.GatewayModel, 1);  // the file's model wins
    EXPECT_TRUE(project().m_State.ProjectLoaded);
    EXPECT_EQ(shell->Doc().GetPathName(), file);
    // The title says which file is open, as after File > Open.
    EXPECT_EQ(Title(), "cmdline.chg - Brackwell");
    ASSERT_EQ(shell->History().GetCount(), 1u);
}

TEST_F(StartupTest, AnUnreadableCommandLineFileLeavesTheNewProject) {
    const std::string file = dir.File("broken.chg");
    // Three bytes that are no project file make the open fail, so only the message appears and the
    // history stays empty.
    TempDir::Write(file, "xyz");
    ASSERT_NE(Start(0, {file}), nullptr);
    EXPECT_EQ(Messages(), std::vector<std::string>{"Unexpected file format."});
    EXPECT_FALSE(project().m_State.ProjectLoaded);
    EXPECT_EQ(shell->Doc().GetPathName(), "");
    EXPECT_EQ(shell->History().GetCount(), 0u);
    EXPECT_EQ(Title(), "Gateway Configuration Software Corvalis");
}

}  // namespace
