/*
 * Runs the whole export against templates on disk and a scratch output folder, with a
 * ScriptedPrompt recording each message the export shows. The tests check that Run writes a zip
 * container over an earlier file without asking and does nothing for a family without a workbook.
 * On each failure, Run must show one Ok message naming the file while the earlier file, the folder
 * contents and the project stay as they were. A forked child with a file size limit makes the
 * write fail part way, and a last test checks how the template folder and a template name are
 * joined.
 */
#include <gtest/gtest.h>
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <csignal>
#include <filesystem>

#include "ExportFixture.h"
#include "WorkbookNames.h"
#include "export/WorkbookExport.h"
#include "res/ExportText.h"
#include "support/SampleProjects.h"
#include "support/ScriptedPrompt.h"
#include "support/TempDir.h"

namespace fs = std::filesystem;

namespace {

// Written to the target before a run so that a test can tell whether the earlier file survived.
const std::string kOld = "an earlier export";

// Public: the failure table reaches the fixture through its lambdas.
class WorkbookExportTest : public testing::Test {
public:
    std::string Target() const { return out.File("plant.xlsx"); }
    // Sorted so that comparisons do not depend on the order in which the folder is listed.
    std::vector<std::string> OutNames() const {
        std::vector<std::string> names = out.Names();
        std::sort(names.begin(), names.end());
        return names;
    }
    // Copies the shipped templates so that a test can spoil one.
    std::string OwnTemplates() {
        // Overwrites while copying so a test can spoil its own copy of a template and leave
        // kBeside as it is.
        fs::copy(kBeside, templates.path(),
                 fs::copy_options::recursive | fs::copy_options::overwrite_existing);
        return templates.path();
    }

    Project project = sample::Example();
    TempDir out;
    TempDir templates;
    ScriptedPrompt prompt;
};

// The earlier file is replaced without a prompt, only plant.xlsx remains afterwards, and Run
// leaves the project unchanged.
TEST_F(WorkbookExportTest, WritesTheWorkbookAndReplacesAnEarlierOneWithoutAsking) {
    TempDir::Write(Target(), kOld);
    const Project before = project;
    EXPECT_EQ(WorkbookExport(kBeside).Run(project, Target(), prompt), WorkbookExport::Outcome::Written);
    EXPECT_TRUE(prompt.asked.empty());
    EXPECT_EQ(TempDir::Read(Target()).substr(0, 2), "PK");  // a zip container
    EXPECT_EQ(OutNames(), std::vector<std::string>{"plant.xlsx"});
    EXPECT_EQ(project, before);
}

// Bus type 3 with a Custom Protocol slot 0 has no plan, so Run returns NoWorkbook with no message
// and no file.
TEST_F(WorkbookExportTest, FamilyWithoutWorkbookWritesNothingAndSaysNothing) {
    project.m_State.BusType = 3;
    project.m_Config[0].m_strProtocol = "Custom Protocol";
    EXPECT_EQ(WorkbookExport(kBeside).Run(project, Target(), prompt), WorkbookExport::Outcome::NoWorkbook);
    EXPECT_TRUE(prompt.asked.empty());
    EXPECT_TRUE(OutNames().empty());
}

// Each failure gives one message naming the file; an earlier file stays whole, no
// temporary file is left, and the project is unchanged.
TEST_F(WorkbookExportTest, FailuresNameTheFileAndLeaveEverythingAsItWas) {
    namespace T = ExportText;
    struct Case {
        const char* what;
        std::function<std::string(WorkbookExportTest&)> templateFolder;
        std::function<std::string(WorkbookExportTest&)> target;
        int id;
        std::string named;  // a text the message must hold
    };
    const auto shipped = [](WorkbookExportTest&) { return kBeside; };
    const auto plant = [](WorkbookExportTest& t) { return t.Target(); };
    const Case cases[] = {
        {"template missing", [](WorkbookExportTest& t) { return t.templates.path(); }, plant,
         T::TemplateMissing, "/QR850-XT-3SP"},
        {"template malformed",
         [](WorkbookExportTest& t) {
             const std::string folder = t.OwnTemplates();
             TempDir::Write(folder + "/QR850-XT-3SP", "brackwell workbook template 1\nsheet Subnet\nrow 1\n");
             return folder;
         },
         plant, T::TemplateMalformed, "QR850-XT-3SP cannot be used (line 3): the line is not a sheet"},
        {"sheet missing",
         [](WorkbookExportTest& t) {
             const std::string folder = t.OwnTemplates();
             TempDir::Write(folder + "/QR850-XT-3SP",
                            "brackwell workbook template 1\nsheet Master Command\nsheet General Command\n"
                            "sheet Subnet\nsheet Ethernet\nsheet PROFINET Modules\n");
             return folder;
         },
         plant, T::TemplateSheetMissing, "QR850-XT-3SP has no sheet named \"PROFINET Module\""},
        {"folder missing", shipped, [](WorkbookExportTest& t) { return t.out.File("gone/plant.xlsx"); },
         T::WorkbookNotWritten, "gone/plant.xlsx"},
        {"target is a folder", shipped,
         [](WorkbookExportTest& t) {
             fs::create_directory(t.out.File("folder.xlsx"));
             return t.out.File("folder.xlsx");
         },
         T::WorkbookNotWritten, "folder.xlsx is a folder"},
        {"folder that nobody may write", shipped,
         [](WorkbookExportTest&) { return std::string("/proc/plant.xlsx"); }, T::WorkbookNotWritten,
         "/proc/plant.xlsx"},
        {"a text longer than a cell holds", shipped,
         [](WorkbookExportTest& t) {
             // 40000 characters are more than a cell holds; the message points at the IP address
             // cell, Ethernet row 2 column 3.
             t.project.m_FieldBus.m_strIpAddress = std::string(40000, '1');
             return t.Target();
         },
         T::WorkbookNotWritten, "Ethernet, row 2, column 3"},
    };
    for (const Case& c : cases) {
        // Each case starts from the earlier file, a fresh sample project and an empty prompt log,
        // since the long-text case changes the project and every case adds a message.
        TempDir::Write(Target(), kOld);
        project = sample::Example();
        prompt.asked.clear();
        const std::string folder = c.templateFolder(*this);
        const std::string target = c.target(*this);
        const Project before = project;
        // Taken after the case's own setup, so the folder made by the folder case counts as
        // already there.
        const auto names = OutNames();

        EXPECT_EQ(WorkbookExport(folder).Run(project, target, prompt), WorkbookExport::Outcome::Failed)
            << c.what;
        ASSERT_EQ(prompt.asked.size(), 1u) << c.what;
        EXPECT_EQ(prompt.asked[0].id, c.id) << c.what;
        EXPECT_EQ(prompt.asked[0].buttons, PromptButtons::Ok) << c.what;
        EXPECT_NE(prompt.asked[0].text.find(c.named), std::string::npos)
            << c.what << ": " << prompt.asked[0].text;
        EXPECT_EQ(TempDir::Read(Target()), kOld) << c.what;
        EXPECT_EQ(OutNames(), names) << c.what;
        EXPECT_EQ(project, before) << c.what;
        // Removes the folder that the target-is-a-folder case made; remove_all does nothing when
        // it is absent.
        fs::remove_all(out.File("folder.xlsx"));
    }
}

// The disk fills up part-way (here: the file size limit): the earlier file stays whole.
TEST_F(WorkbookExportTest, WriteFailingPartWayKeepsTheEarlierFile) {
    TempDir::Write(Target(), kOld);
    // The file size limit is set in a child process so that it does not bind the test process
    // itself.
    const pid_t child = ::fork();
    ASSERT_GE(child, 0);
    if (child == 0) {
        // Ignoring SIGXFSZ makes a write past the limit fail with an error instead of ending the
        // process.
        std::signal(SIGXFSZ, SIG_IGN);
        // 2000 bytes, which the workbook goes past part way through its write.
        const rlimit limit{2000, 2000};
        ::setrlimit(RLIMIT_FSIZE, &limit);
        // Export, unlike Run, returns the outcome and message id instead of showing a message;
        // _exit reports the check as the exit status without running gtest's exit handlers in the
        // child.
        const auto result = WorkbookExport(kBeside).Export(sample::Example(), Target());
        ::_exit(result.outcome == WorkbookExport::Outcome::Failed &&
                        result.messageId == ExportText::WorkbookNotWritten
                    ? 0
                    : 1);
    }
    int status = 0;
    ASSERT_EQ(::waitpid(child, &status, 0), child);
    ASSERT_TRUE(WIFEXITED(status));
    EXPECT_EQ(WEXITSTATUS(status), 0) << "the export did not report the failed write";
    EXPECT_EQ(TempDir::Read(Target()), kOld);
    // Only the earlier file remains, so the failed write left no temporary file behind.
    EXPECT_EQ(OutNames(), std::vector<std::string>{"plant.xlsx"});
}

// A separator is added only when the folder does not already end with one.
TEST_F(WorkbookExportTest, TemplateFolderMayEndWithASlash) {
    EXPECT_EQ(WorkbookExport("/opt/brackwell/").TemplatePath("KQ"), "/opt/brackwell/KQ");
    EXPECT_EQ(WorkbookExport("/opt/brackwell").TemplatePath("KQ"), "/opt/brackwell/KQ");
}

}  // namespace
