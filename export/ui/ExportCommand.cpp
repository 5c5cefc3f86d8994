/*
 * Runs the workbook export for the chosen path. When it reports Written and the no-open variable
 * is unset, empty or "0", the file is handed to the desktop's default application.
 */
#include "export/ui/ExportCommand.h"

#include <wx/utils.h>

#include <cstdlib>
#include <string_view>

#include "export/WorkbookExport.h"

bool OpensExportedWorkbooks() {
    const char* value = std::getenv(kNoOpenVariable);
    return value == nullptr || std::string_view(value).empty() || std::string_view(value) == "0";
}

void ExportWorkbookAndOpen(const Project& project, const std::string& path, const std::string& templateFolder,
                           UserPrompt& prompt) {
    const WorkbookExport::Outcome outcome = WorkbookExport(templateFolder).Run(project, path, prompt);
    // No shell is involved: the desktop picks the application by the file's type.
    if (outcome == WorkbookExport::Outcome::Written && OpensExportedWorkbooks())
        wxLaunchDefaultApplication(wxString(path.c_str(), wxConvFile));
}
