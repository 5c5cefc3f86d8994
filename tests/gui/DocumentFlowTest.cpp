/*
 * Drives the application's File commands and window closing through ShellTest, with scripted
 * dialogs, file choosers and message prompts. Each test checks the title, the project state, the
 * recent-files list and the files on disk. Answers are queued on `dialogs` before the command that
 * shows the dialog. `files.openPaths` and `files.savePaths` supply what the file dialogs return,
 * and an empty list makes the dialog count as cancelled. Tests that loop over cases call Stop and
 * clear `dialogs.shown` on each pass so that the next Start begins fresh.
 */
#include <filesystem>

#include "GuiDriver.h"
#include "ViewCellInput.h"
#include "app/ModelChoiceDialog.h"
#include "app/SaveChangesDialog.h"
#include "editor/ui/InPlaceEditors.h"
#include "editor/ui/ProjectTreeCtrl.h"
#include "editor/ui/ProjectView.h"
#include "model/ProjectFile.h"
#include "platform/FileBytes.h"
#include "platform/ui/FlexGrid.h"
#include "support/ProjectCompare.h"

namespace {

class DocumentFlowTest : public ShellTest {
protected:
    // A project file on disk with a recognisable subnet 1.
    std::string SavedProject(const std::string& name, const std::string& protocol = "Custom Protocol") {
        // The project is saved through its own ProjectDocument with a quiet prompt, so its
        // messages never reach the shell's `prompt`. Subnet 1 gets a protocol and the single node
        // "Pump", which tests read back after opening.
        Project p;
        p.m_State.PortLayout = 2;
        p.m_State.BusType = 2;
        p.m_Config[1].m_strProtocol = protocol;
        p.m_Config[1].m_nNodeCount = 1;
        p.m_Config[1].m_node[0] = {"5", "Pump"};
        ScriptedPrompt quiet;
        ProjectDocument doc(p, quiet);
        const std::string path = dir.File(name);
        // EXPECT rather than ASSERT, since gtest's ASSERT macros need a void function; on failure
        // the path is still returned.
        EXPECT_TRUE(doc.SaveDocument(path, false));
        return path;
    }

    // An edit to the live project, as the editor would make it.
    void Edit() {
        // Slot 3 is the marker that later tests check to see whether an edit survived.
        project().m_Config[3].m_strProtocol = "Modbus Slave";
        project().m_State.ConfigModified = true;
    }

    bool FrameGone() {
        // Closing a frame only schedules its deletion; flushing first lets Frame() return null for
        // a frame that has closed.
        FlushPendingDeletes();
        return shell->Frame() == nullptr;
    }
};

TEST_F(DocumentFlowTest, NewGivesAnUntitledProject) {
    ASSERT_NE(Start(0), nullptr);
    dialogs.Then(DialogScript::ChooseModel(1));
    Command(Cmd::FileNew);
    EXPECT_EQ(Title(), "Untitled - Brackwell");
    EXPECT_EQ(project().m_State.GatewayModel, 1);
    EXPECT_EQ(project().m_State.PortLayout, 2);
    // Two model dialogs are shown: the one Start shows and the one New shows.
    EXPECT_EQ(dialogs.Titles(), (std::vector<std::string>{"Device Select", "Device Select"}));
}

TEST_F(DocumentFlowTest, NewWithUnsavedEditsAsksFirst) {
    struct Case {
        const char* name;
        // wxID_OK is the "NO(&N)" button (see ClosePromptTexts), so "no" means going on without
        // saving.
        int answer;             // SaveChangesDialog button
        bool modelDialogShown;  // New goes on
    } cases[] = {
        {"cancel", wxID_CANCEL, false},
        {"no", wxID_OK, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        ASSERT_NE(Start(0), nullptr);
        Edit();
        dialogs.Then(DialogScript::Click(c.answer));
        if (c.modelDialogShown) dialogs.Then(DialogScript::ChooseModel(0));
        Command(Cmd::FileNew);
        // The count is one model dialog from Start plus the save prompt, plus a second model
        // dialog when New goes on; index 1 is therefore always the save prompt.
        EXPECT_EQ(dialogs.shown.size(), c.modelDialogShown ? 3u : 2u);
        EXPECT_EQ(dialogs.shown[1].title, "Save Config");
        EXPECT_EQ(project().m_State.ConfigModified, !c.modelDialogShown);
        EXPECT_EQ(Title(),
                  c.modelDialogShown ? "Untitled - Brackwell" : "Gateway Configuration Software Corvalis");
        Stop();
        dialogs.shown.clear();
    }
}

TEST_F(DocumentFlowTest, CancellingTheModelDialogOnNewKeepsTheProjectAndItsEdits) {
    ASSERT_NE(Start(0), nullptr);
    const std::string file = SavedProject("kept.chg");
    ASSERT_TRUE(shell->OpenDocumentFile(file));
    Edit();
    dialogs.Then(DialogScript::Click(wxID_OK));                        // "NO(&N)": do not save
    dialogs.Then(DialogScript::Click(ModelChoiceDialog::IDC_CANCEL));  // then no model
    Command(Cmd::FileNew);
    EXPECT_TRUE(project().m_State.ConfigModified);
    EXPECT_TRUE(project().m_State.ProjectLoaded);
    EXPECT_EQ(project().m_Config[3].m_strProtocol, "Modbus Slave");
    EXPECT_EQ(Title(), "kept.chg - Brackwell");
    EXPECT_EQ(shell->Doc().GetPathName(), file);
}

TEST_F(DocumentFlowTest, OpenShowsTheFileInTheTitleAndTheRecentList) {
    ASSERT_NE(Start(0), nullptr);
    const std::string file = SavedProject("plant.chg");
    files.openPaths = {file};
    Command(Cmd::FileOpen);
    EXPECT_EQ(Title(), "plant.chg - Brackwell");
    EXPECT_EQ(project().m_Config[1].m_strProtocol, "Custom Protocol");
    EXPECT_EQ(project().m_Config[1].m_node[0].m_strName, "Pump");
    EXPECT_TRUE(project().m_State.ProjectLoaded);
    EXPECT_FALSE(project().m_State.ConfigModified);
    ASSERT_EQ(shell->History().GetCount(), 1u);
    EXPECT_EQ(std::string(shell->History().GetHistoryFile(0).fn_str()), file);
    EXPECT_TRUE(prompt.asked.empty());
}

TEST_F(DocumentFlowTest, AFailedOpenChangesNothing) {
    ASSERT_NE(Start(0), nullptr);
    const std::string good = SavedProject("good.chg");
    ASSERT_TRUE(shell->OpenDocumentFile(good));
    Edit();
    // A full copy taken before the failing open, so that state and every slot can be compared
    // afterwards.
    const Project before = project();
    const std::string bad = dir.File("bad.chg");
    // Three arbitrary bytes that the project reader rejects.
    TempDir::Write(bad, std::string("\x01\x02\x03", 3));
    files.openPaths = {bad};
    // The edits make the save prompt appear before the open dialog; No lets the open go ahead.
    dialogs.Then(DialogScript::Click(wxID_OK));  // do not save the edits first

    Command(Cmd::FileOpen);

    EXPECT_EQ(Messages(), std::vector<std::string>{"Unexpected file format."});
    EXPECT_EQ(Title(), "good.chg - Brackwell");
    EXPECT_EQ(project().m_State, before.m_State);
    for (int k = 0; k < kSlotCount; ++k) EXPECT_TRUE(SameConfig(project().m_Config[k], before.m_Config[k]));
    // The history still holds only good.chg, so the failed file was not added.
    ASSERT_EQ(shell->History().GetCount(), 1u);
}

TEST_F(DocumentFlowTest, OpenWithUnsavedEditsCancelledKeepsEverything) {
    ASSERT_NE(Start(0), nullptr);
    Edit();
    files.openPaths = {SavedProject("other.chg")};
    dialogs.Then(DialogScript::Click(wxID_CANCEL));
    Command(Cmd::FileOpen);
    // Cancel at the save prompt stops the command before the open dialog is ever asked for.
    EXPECT_EQ(files.openAsked, 0);
    EXPECT_TRUE(project().m_State.ConfigModified);
    EXPECT_EQ(project().m_Config[3].m_strProtocol, "Modbus Slave");
}

TEST_F(DocumentFlowTest, YesSavesBeforeOpeningAnother) {
    ASSERT_NE(Start(0), nullptr);
    Edit();
    const std::string saved = dir.File("edits.chg");
    // Yes saves the untitled project, which needs a name, so the save dialog takes this path.
    files.savePaths = {saved};
    files.openPaths = {SavedProject("other.chg")};
    dialogs.Then(DialogScript::Click(wxID_YES));
    Command(Cmd::FileOpen);
    EXPECT_TRUE(std::filesystem::exists(saved));
    EXPECT_EQ(Title(), "other.chg - Brackwell");
    EXPECT_TRUE(prompt.asked.empty());  // the prompt's save reports nothing
}

TEST_F(DocumentFlowTest, SaveAsWritesAFileTheReaderReadsBackEqual) {
    // Starting with model 1 is what makes GatewayModel read back as 1 further down.
    ASSERT_NE(Start(1), nullptr);
    Edit();
    project().m_Config[1].m_nCommandCount = 1;
    project().m_Config[1].m_command[0].m_strFunctionCode = "3";
    // A raw frame byte set by hand, so that the comparison also covers the command's frame bytes.
    project().m_Config[1].m_command[0].m_byFrame[10] = 0xAB;
    const std::string file = dir.File("saved.chg");
    files.savePaths = {file};

    Command(Cmd::FileSave);  // no file yet: Save asks for a name

    EXPECT_EQ(files.saveAsked, 1);
    EXPECT_EQ(Messages(), std::vector<std::string>{"Saved successfully!"});
    EXPECT_EQ(Title(), "saved.chg - Brackwell");
    EXPECT_FALSE(project().m_State.ConfigModified);

    std::vector<std::uint8_t> bytes;
    std::string error;
    // Reads the file independently of the shell, so the check covers the bytes actually on disk.
    ASSERT_EQ(ReadFileBytes(file, bytes, error), FileRead::Done) << error;
    const ProjectFileReadResult read = ReadProjectFile(bytes);
    ASSERT_TRUE(read.ok) << read.error;
    EXPECT_EQ(read.project.PortLayout, 2);
    EXPECT_EQ(read.project.BusType, 2);
    EXPECT_EQ(read.project.GatewayModel, 1);
    for (int k = 0; k < kSlotCount; ++k)
        EXPECT_TRUE(SameConfig(read.project.config[k], project().m_Config[k])) << k;

    // Save again: no dialog, same path.
    prompt.asked.clear();
    Command(Cmd::FileSave);
    // Still 1, since the document now has a path and the second save asks no name.
    EXPECT_EQ(files.saveAsked, 1);
    EXPECT_EQ(Messages(), std::vector<std::string>{"Saved successfully!"});
}

TEST_F(DocumentFlowTest, AFailedSaveKeepsTheDocumentAndItsTitle) {
    ASSERT_NE(Start(0), nullptr);
    Edit();
    // The "missing" folder does not exist in the temp dir, so the write fails.
    files.savePaths = {dir.File("missing/x.chg")};
    Command(Cmd::FileSaveAs);
    EXPECT_EQ(Messages(), std::vector<std::string>{"Failed to save document."});
    EXPECT_EQ(Title(), "Gateway Configuration Software Corvalis");
    EXPECT_EQ(shell->Doc().GetPathName(), "");
    EXPECT_TRUE(project().m_State.ConfigModified);
}

TEST_F(DocumentFlowTest, SaveAsCancelledWritesNothing) {
    ASSERT_NE(Start(0), nullptr);
    Edit();
    // `savePaths` is empty, so the save dialog is counted but returns no name.
    Command(Cmd::FileSaveAs);
    EXPECT_EQ(files.saveAsked, 1);
    EXPECT_TRUE(project().m_State.ConfigModified);
    EXPECT_TRUE(prompt.asked.empty());
    EXPECT_EQ(Title(), "Gateway Configuration Software Corvalis");
}

TEST_F(DocumentFlowTest, ClosePromptTexts) {
    // Built without a parent and never shown; only the title and button labels are checked.
    SaveChangesDialog dialog(nullptr, {});
    EXPECT_EQ(dialog.GetTitle(), "Save Config");
    EXPECT_EQ(dialog.FindWindow(wxID_YES)->GetLabel(), "Yes(&Y)");
    EXPECT_EQ(dialog.FindWindow(wxID_OK)->GetLabel(), "NO(&N)");
    EXPECT_EQ(dialog.FindWindow(wxID_CANCEL)->GetLabel(), "Cancel");
}

TEST_F(DocumentFlowTest, ClosingWithoutEditsAsksNothing) {
    ASSERT_NE(Start(0), nullptr);
    EXPECT_TRUE(shell->Frame()->Close());
    EXPECT_TRUE(FrameGone());
    // Only the model dialog from Start: an unmodified project closes without the save prompt.
    EXPECT_EQ(dialogs.shown.size(), 1u);
}

TEST_F(DocumentFlowTest, ClosePromptAnswers) {
    struct Case {
        const char* name;
        int answer;
        const char* savePath;    // nullptr: the file dialog is cancelled
        int answerAfterFailure;  // 0: the prompt must have ended with the first answer
        bool closes;
        bool written;
        std::vector<std::string> messages;
    } cases[] = {
        {"no closes without saving", wxID_OK, "x.chg", 0, true, false, {}},
        {"cancel stays", wxID_CANCEL, "x.chg", 0, false, false, {}},
        {"yes saves and closes", wxID_YES, "x.chg", 0, true, true, {}},
        {"yes with a cancelled file dialog stays", wxID_YES, nullptr, 0, false, false, {}},
        // A failed save keeps the question open: the user chooses again.
        {"yes with a failed save asks again, then cancel stays",
         wxID_YES,
         "missing/x.chg",
         wxID_CANCEL,
         false,
         false,
         {"Failed to save document."}},
        {"yes with a failed save asks again, then no closes",
         wxID_YES,
         "missing/x.chg",
         wxID_OK,
         true,
         false,
         {"Failed to save document."}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // A fresh folder for each case, so exists() sees only this case's write.
        TempDir folder;
        const std::string file = folder.File("x.chg");
        ASSERT_NE(Start(1), nullptr);
        Edit();
        files.savePaths.clear();
        prompt.asked.clear();
        if (c.savePath) files.savePaths.push_back(folder.File(c.savePath));
        bool openAfterFirstAnswer = false;
        // The script runs when the save prompt shows. If the dialog is still modal after the first
        // click, the save failed and the prompt stayed open, so the second answer is clicked on
        // the same dialog.
        dialogs.Then([&](wxDialog& dialog) {
            DialogScript::Click(c.answer)(dialog);
            openAfterFirstAnswer = dialog.IsModal();
            if (openAfterFirstAnswer && c.answerAfterFailure)
                DialogScript::Click(c.answerAfterFailure)(dialog);
        });

        shell->Frame()->Close();

        // The prompt stays open after the first answer only in the failed-save cases.
        EXPECT_EQ(openAfterFirstAnswer, c.answerAfterFailure != 0);
        EXPECT_EQ(FrameGone(), c.closes);
        EXPECT_EQ(std::filesystem::exists(file), c.written);
        EXPECT_EQ(Messages(), c.messages);
        if (c.written) {
            // Saved from the prompt, the two-subnet layout survives.
            ScriptedPrompt quiet;
            Project reopened;
            // A separate document and project, so the read-back does not touch the shell's
            // project.
            ProjectDocument doc(reopened, quiet);
            ASSERT_TRUE(doc.OpenDocumentFile(file));
            EXPECT_EQ(reopened.m_State.PortLayout, 2);
            EXPECT_EQ(reopened.m_Config[3].m_strProtocol, "Modbus Slave");
        }
        Stop();
        dialogs.shown.clear();
    }
}

TEST_F(DocumentFlowTest, TheCloseBoxCommitsAnOpenEditBeforeItAsks) {
    ASSERT_NE(StartProgram(), nullptr);
    ProjectView* view = shell->Frame()->View();
    const wxTreeItemId subnet = view->Tree()->Find({ItemKind::Subnet, 2, 0});
    ASSERT_TRUE(subnet.IsOk());
    view->Tree()->SelectItem(subnet);
    ASSERT_FALSE(project().m_State.ConfigModified);

    // Type a new response time-out into the open edit box, then close the window.
    RealInput input;
    ViewCellInput cells(view, input);
    // Clicking the row opens its in-place editor; the typed text stays uncommitted until something
    // closes the editor.
    ASSERT_TRUE(cells.Click(7));
    ASSERT_TRUE(cells.Type("1000"));
    dialogs.Then(DialogScript::Click(wxID_CANCEL));

    shell->Frame()->Close();

    EXPECT_FALSE(FrameGone());
    EXPECT_EQ(dialogs.Titles().back(), "Save Config");
    // The typed value is in the model and the project is marked modified, so the close committed
    // the edit before the prompt was shown.
    EXPECT_EQ(project().m_Config[2].m_master.m_strRespTimeout, "1000");
    EXPECT_TRUE(project().m_State.ConfigModified);
}

TEST_F(DocumentFlowTest, AForcedCloseDoesNotWaitForAnAnswer) {
    ASSERT_NE(Start(0), nullptr);
    Edit();
    // A forced close cannot be vetoed, so no save prompt is shown even though there are edits.
    shell->Frame()->Close(true);
    EXPECT_TRUE(FrameGone());
    EXPECT_EQ(dialogs.shown.size(), 1u);  // the model dialog only
}

TEST_F(DocumentFlowTest, ExitClosesThroughTheSameQuestion) {
    ASSERT_NE(Start(0), nullptr);
    Edit();
    dialogs.Then(DialogScript::Click(wxID_CANCEL));
    Command(Cmd::AppExit);
    EXPECT_FALSE(FrameGone());
    EXPECT_EQ(dialogs.shown.back().title, "Save Config");
}

TEST_F(DocumentFlowTest, RecentListKeepsFourNewestFirstAndPersists) {
    ASSERT_NE(Start(0), nullptr);
    std::vector<std::string> paths;
    // Five opens against a list of four: index i holds paths[4 - i], so p5 comes first and p1
    // drops out.
    for (int i = 1; i <= 5; ++i) {
        paths.push_back(SavedProject("p" + std::to_string(i) + ".chg"));
        ASSERT_TRUE(shell->OpenDocumentFile(paths.back()));
    }
    ASSERT_EQ(shell->History().GetCount(), 4u);
    for (size_t i = 0; i < 4; ++i)
        EXPECT_EQ(std::string(shell->History().GetHistoryFile(i).fn_str()), paths[4 - i]);

    ASSERT_TRUE(shell->Frame()->Close());
    Stop();
    // A new config object for the second start; the four entries must come back through it, newest
    // first.
    config = NewConfig();

    ASSERT_NE(Start(0), nullptr);
    ASSERT_EQ(shell->History().GetCount(), 4u);
    EXPECT_EQ(std::string(shell->History().GetHistoryFile(0).fn_str()), paths[4]);
}

}  // namespace
