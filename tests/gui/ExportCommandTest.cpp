/*
 * Drives the Export EXCEL command through the started main window with scripted file choices and
 * prompts, then checks what lands on disk, which message shows and that the project stays
 * unchanged. Each test queues an answer in files.workbookPaths or files.openPaths before issuing a
 * command, then inspects prompt.asked and the temporary folder. One test writes a project file,
 * opens it through File > Open and exports it. It then runs the separate export tool on the same
 * file and compares both workbooks sheet by sheet through the read-back helper.
 */
#include <sys/fsuid.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cstdlib>
#include <filesystem>

#include "GuiDriver.h"
#include "editor/ProjectDefaults.h"
#include "export/XlsxReadBack.h"
#include "export/ui/ExportCommand.h"
#include "model/ProjectFile.h"
#include "model/ProjectLoader.h"
#include "res/CommandTable.h"
#include "res/ExportText.h"
#include "support/CommandRun.h"

namespace {

// File access as an ordinary user for as long as it lives: as root the UI thread takes
// the file-system identity of "nobody", so folder permissions hold for it too.
class UnprivilegedFiles {
public:
    static constexpr uid_t kNobody = 65534;
    // m_root is taken once here, so the destructor switches back to identity 0 only when the
    // constructor switched away from it.
    UnprivilegedFiles() : m_root(::geteuid() == 0) {
        if (m_root) ::setfsuid(kNobody);
    }
    ~UnprivilegedFiles() {
        if (m_root) ::setfsuid(0);
    }
    // Copying is deleted so that no second destructor switches the identity back a second time.
    UnprivilegedFiles(const UnprivilegedFiles&) = delete;
    UnprivilegedFiles& operator=(const UnprivilegedFiles&) = delete;

private:
    bool m_root;
};

// A sheet's cells one a line ("row,column type text"), so a difference reads plainly.
std::string Listed(const ReadBackSheet& sheet) {
    std::string lines;
    for (const auto& [at, cell] : sheet.cells)
        lines += std::to_string(at.first) + "," + std::to_string(at.second) + " " + cell.type + " " +
                 cell.text + "\n";
    return lines;
}

class ExportCommandTest : public ShellTest {
protected:
    void SetUp() override {
        ShellTest::SetUp();
        ::setenv(kNoOpenVariable, "1", 1);
    }
};

TEST_F(ExportCommandTest, WritesTheWorkbookChosenInTheSaveDialog) {
    ASSERT_NE(Start(), nullptr);
    const Project before = project();
    const std::string path = dir.File("plant.xlsx");
    files.workbookPaths.push_back(path);
    // The queued path is the save dialog's single answer, and workbookAsked counts that one
    // showing.
    Command(Cmd::ExportExcel);
    EXPECT_EQ(files.workbookAsked, 1);
    EXPECT_TRUE(prompt.asked.empty()) << Messages()[0];
    EXPECT_EQ(TempDir::Read(path).substr(0, 2), "PK");  // a zip container
    // Comparing against the copy taken before shows that the export only reads the project.
    EXPECT_EQ(project(), before);
}

TEST_F(ExportCommandTest, CancelInTheSaveDialogDoesNothing) {
    ASSERT_NE(Start(), nullptr);
    const auto names = dir.Names();
    // No path is queued, so the dialog gives no answer, which the command takes as Cancel; the
    // unchanged listing shows that no file was made.
    Command(Cmd::ExportExcel);
    EXPECT_EQ(files.workbookAsked, 1);
    EXPECT_TRUE(prompt.asked.empty());
    EXPECT_EQ(dir.Names(), names);
}

TEST_F(ExportCommandTest, UnwritableFolderGivesTheMessageAndLeavesNoTemporaryFile) {
    ASSERT_NE(Start(), nullptr);
    // Group and others get read and execute on the test folder, so the unprivileged identity can
    // still reach the locked folder inside it.
    std::filesystem::permissions(
        dir.path(), std::filesystem::perms::owner_all | std::filesystem::perms::group_read |
                        std::filesystem::perms::group_exec | std::filesystem::perms::others_read |
                        std::filesystem::perms::others_exec);
    const std::string folder = dir.File("locked");
    // Mode 0555 lets anyone list the folder, but only root can create in it, so the write fails
    // only under the identity switch below.
    ASSERT_EQ(::mkdir(folder.c_str(), 0555), 0);
    files.workbookPaths.push_back(folder + "/plant.xlsx");
    {
        // Only the command runs under the unprivileged identity; the checks after the scope run as
        // before.
        UnprivilegedFiles asUser;
        Command(Cmd::ExportExcel);
    }
    ASSERT_EQ(prompt.asked.size(), 1u);
    EXPECT_EQ(prompt.asked[0].id, ExportText::WorkbookNotWritten);
    EXPECT_NE(prompt.asked[0].text.find("locked/plant.xlsx could not be written"), std::string::npos)
        << prompt.asked[0].text;
    // An empty folder shows that no partial or temporary workbook was left behind.
    EXPECT_TRUE(std::filesystem::is_empty(folder));
}

// The export tool opens a file as File > Open does, so for the same file it writes the
// workbook that Export EXCEL writes. Opening renumbers the index values of the commands,
// which this file stores out of order.
TEST_F(ExportCommandTest, ExportToolWritesTheWorkbookOfExportExcel) {
    Project stored;
    stored.m_State.BusType = kBusTypeProfinet;
    ResetProject(stored);
    CreateDefaultProject(stored);
    // Each subnet from 1 to LastSlot must hold exactly two commands, whose index values are then
    // stored as 7 and 3, so opening the file has to renumber them.
    for (int slot = 1; slot <= stored.m_State.LastSlot(); ++slot) {
        CONFIG& subnet = stored.m_Config[slot];
        ASSERT_EQ(subnet.m_nCommandCount, 2);
        subnet.m_command[0].m_strIndexValue = "7";
        subnet.m_command[1].m_strIndexValue = "3";
    }
    const std::string file = dir.File("stored-out-of-order.chg");
    // The file is built from save objects directly, so the out-of-order values reach the disk as
    // they are.
    const std::vector<std::uint8_t> bytes = WriteProjectFile(BuildSaveObjects(stored));
    TempDir::Write(file, std::string(bytes.begin(), bytes.end()));

    ASSERT_NE(Start(), nullptr);
    files.openPaths.push_back(file);
    Command(Cmd::FileOpen);
    const std::string fromProgram = dir.File("program.xlsx");
    files.workbookPaths.push_back(fromProgram);
    Command(Cmd::ExportExcel);
    ASSERT_TRUE(prompt.asked.empty()) << Messages()[0];

    const std::string fromTool = dir.File("tool.xlsx");
    // Single quotes keep the paths whole for the shell, and 2>&1 puts the tool's errors into out
    // for the failure message.
    const CommandRun tool = RunCommand(std::string(EXPORTTOOL) + " '" + file + "' '" + fromTool +
                                       "' --templates '" + kBesideFolder + "' 2>&1");
    ASSERT_EQ(tool.status, 0) << tool.out;

    const ReadBackBook program = ReadBackWorkbook(fromProgram);
    const ReadBackBook exported = ReadBackWorkbook(fromTool);
    ASSERT_TRUE(program.ok) << program.error;
    ASSERT_TRUE(exported.ok) << exported.error;
    ASSERT_EQ(exported.sheets.size(), program.sheets.size());
    for (std::size_t i = 0; i < program.sheets.size(); ++i) {
        SCOPED_TRACE(program.sheets[i].name);
        EXPECT_EQ(exported.sheets[i].name, program.sheets[i].name);
        EXPECT_EQ(Listed(exported.sheets[i]), Listed(program.sheets[i]));
        EXPECT_EQ(exported.sheets[i].widths, program.sheets[i].widths);
    }
    // Column 14 of "Master Command" is the index value: numbered again from 0 in each subnet.
    const ReadBackSheet* master = program.Find("Master Command");
    ASSERT_NE(master, nullptr);
    // Each pair of rows (2 and 3, 4 and 5, 6 and 7) is one subnet's two commands, expected to read
    // 0 then 1.
    for (int row : {2, 4, 6}) {
        EXPECT_EQ(master->cells.at({row, 14}).text, "0") << row;
        EXPECT_EQ(master->cells.at({row + 1, 14}).text, "1") << row + 1;
    }
}

TEST_F(ExportCommandTest, CommandIsOnTheToolMenuAndTheToolbar) {
    MainFrame* frame = Start();
    ASSERT_NE(frame, nullptr);
    EXPECT_NE(frame->GetMenuBar()->FindItem(ToolkitId(Cmd::ExportExcel)), nullptr);
    EXPECT_NE(frame->GetToolBar()->FindById(ToolkitId(Cmd::ExportExcel)), nullptr);
    EXPECT_TRUE(frame->Router().IsEnabled(Cmd::ExportExcel));
}

}  // namespace
