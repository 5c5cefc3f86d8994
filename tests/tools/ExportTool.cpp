// Test tool for the workbook export: exports a "*.chg" project without a display.
//   exporttool IN.chg OUT.xlsx [--templates DIR]
// The project is opened as File > Open opens it, so the workbook is the one Export EXCEL
// writes after opening the same file. The templates come from DIR, or from the tool's
// own folder. Exit 0 on success (also when the project's family has no workbook: nothing
// is written then), 1 with the message on a failure. Project texts are read in the code page
// the program would choose; the open's question about 16-bit texts that code page cannot hold
// is printed on the standard error and answered with OK.
#include <cstdio>
#include <string>
#include <utility>
#include <vector>

#include "editor/ProjectDefaults.h"
#include "editor/ProjectOpening.h"
#include "export/WorkbookExport.h"
#include "model/ProjectDocument.h"
#include "platform/CodePage.h"
#include "platform/ProfileFile.h"
#include "platform/ProgramFolder.h"
#include "platform/UserPrompt.h"

namespace {

int Fail(const std::string& message) {
    std::fprintf(stderr, "exporttool: %s\n", message.c_str());
    return 1;
}

// Keeps the message the open would have shown in a message box. A question the open asks
// (about texts the code page cannot hold) is printed and answered with OK.
class KeptMessage : public UserPrompt {
public:
    explicit KeptMessage(std::string file) : m_file(std::move(file)) {}
    std::string text;
    PromptAnswer Ask(int, const std::string& message, PromptButtons buttons) override {
        if (buttons != PromptButtons::Ok)
            std::fprintf(stderr, "exporttool: %s: %s OK\n", m_file.c_str(), message.c_str());
        else if (text.empty())
            text = message;
        return PromptAnswer::Ok;
    }

private:
    std::string m_file;
};

}  // namespace

int main(int argc, char** argv) {
    SetCurrentCodePage(ProgramCodePage());
    const std::vector<std::string> args(argv + 1, argv + argc);
    std::string templates = GetProgramFolder();
    if (args.size() == 4 && args[2] == "--templates") {
        templates = args[3];
    } else if (args.size() != 2) {
        return Fail("usage: exporttool IN.chg OUT.xlsx [--templates DIR]");
    }

    Project project;
    KeptMessage opening(args[0]);
    ProjectDocument document(project, opening);
    // What a file lacks comes from the defaults of a new project, as in the program.
    document.SetProjectBuilder([](Project& p, bool) { ResetProject(p); });
    if (!OpenProjectFile(document, project, args[0])) return Fail(args[0] + ": " + opening.text);

    const WorkbookExport::Result result = WorkbookExport(templates).Export(project, args[1]);
    if (result.outcome == WorkbookExport::Outcome::Failed) return Fail(result.message);
    return 0;
}
