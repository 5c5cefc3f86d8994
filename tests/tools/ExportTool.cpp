// Test tool for the workbook export: exports a "*.chg" project without a display.
//   exporttool IN.chg OUT.xlsx [--templates DIR]
// The templates come from DIR, or from the tool's own folder. Exit 0 on success (also
// when the project's family has no workbook: nothing is written then), 1 with the
// message on a failure.
#include <cstdio>
#include <string>
#include <vector>

#include "editor/ProjectDefaults.h"
#include "export/WorkbookExport.h"
#include "model/ProjectFile.h"
#include "model/ProjectLoader.h"
#include "platform/FileBytes.h"
#include "platform/ProgramFolder.h"

namespace {

int Fail(const std::string& message) {
    std::fprintf(stderr, "exporttool: %s\n", message.c_str());
    return 1;
}

}  // namespace

int main(int argc, char** argv) {
    const std::vector<std::string> args(argv + 1, argv + argc);
    std::string templates = GetProgramFolder();
    if (args.size() == 4 && args[2] == "--templates") {
        templates = args[3];
    } else if (args.size() != 2) {
        return Fail("usage: exporttool IN.chg OUT.xlsx [--templates DIR]");
    }

    std::vector<std::uint8_t> bytes;
    std::string error;
    if (!ReadFileBytes(args[0], bytes, error)) return Fail(error);
    const ProjectFileReadResult read = ReadProjectFile(bytes);
    if (!read.ok) return Fail(args[0] + ": " + kUnexpectedFileFormat);
    Project project;
    LoadProject(project, read.project, ResetProject);

    const WorkbookExport::Result result = WorkbookExport(templates).Export(project, args[1]);
    if (result.outcome == WorkbookExport::Outcome::Failed) return Fail(result.message);
    return 0;
}
