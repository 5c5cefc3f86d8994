#include <sys/fsuid.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cstdlib>
#include <filesystem>

#include "GuiDriver.h"
#include "export/ui/ExportCommand.h"
#include "res/CommandTable.h"
#include "res/ExportText.h"

namespace {

// File access as an ordinary user for as long as it lives: as root the UI thread takes
// the file-system identity of "nobody", so folder permissions hold for it too.
class UnprivilegedFiles {
public:
    static constexpr uid_t kNobody = 65534;
    UnprivilegedFiles() : m_root(::geteuid() == 0) {
        if (m_root) ::setfsuid(kNobody);
    }
    ~UnprivilegedFiles() {
        if (m_root) ::setfsuid(0);
    }
    UnprivilegedFiles(const UnprivilegedFiles&) = delete;
    UnprivilegedFiles& operator=(const UnprivilegedFiles&) = delete;

private:
    bool m_root;
};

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
    Command(Cmd::ExportExcel);
    EXPECT_EQ(files.workbookAsked, 1);
    EXPECT_TRUE(prompt.asked.empty()) << Messages()[0];
    EXPECT_EQ(TempDir::Read(path).substr(0, 2), "PK");  // a zip container
    EXPECT_EQ(project(), before);
}

TEST_F(ExportCommandTest, CancelInTheSaveDialogDoesNothing) {
    ASSERT_NE(Start(), nullptr);
    const auto names = dir.Names();
    Command(Cmd::ExportExcel);
    EXPECT_EQ(files.workbookAsked, 1);
    EXPECT_TRUE(prompt.asked.empty());
    EXPECT_EQ(dir.Names(), names);
}

TEST_F(ExportCommandTest, UnwritableFolderGivesTheMessageAndLeavesNoTemporaryFile) {
    ASSERT_NE(Start(), nullptr);
    std::filesystem::permissions(
        dir.path(), std::filesystem::perms::owner_all | std::filesystem::perms::group_read |
                        std::filesystem::perms::group_exec | std::filesystem::perms::others_read |
                        std::filesystem::perms::others_exec);
    const std::string folder = dir.File("locked");
    ASSERT_EQ(::mkdir(folder.c_str(), 0555), 0);
    files.workbookPaths.push_back(folder + "/plant.xlsx");
    {
        UnprivilegedFiles asUser;
        Command(Cmd::ExportExcel);
    }
    ASSERT_EQ(prompt.asked.size(), 1u);
    EXPECT_EQ(prompt.asked[0].id, ExportText::WorkbookNotWritten);
    EXPECT_NE(prompt.asked[0].text.find("locked/plant.xlsx could not be written"), std::string::npos)
        << prompt.asked[0].text;
    EXPECT_TRUE(std::filesystem::is_empty(folder));
}

TEST_F(ExportCommandTest, CommandIsOnTheToolMenuAndTheToolbar) {
    MainFrame* frame = Start();
    ASSERT_NE(frame, nullptr);
    EXPECT_NE(frame->GetMenuBar()->FindItem(ToolkitId(Cmd::ExportExcel)), nullptr);
    EXPECT_NE(frame->GetToolBar()->FindById(ToolkitId(Cmd::ExportExcel)), nullptr);
    EXPECT_TRUE(frame->Router().IsEnabled(Cmd::ExportExcel));
}

}  // namespace
