#include "editor/ProjectOpening.h"

#include "editor/TreeModel.h"

bool OpenProjectFile(ProjectDocument& document, Project& project, const std::string& path) {
    if (!document.OpenDocumentFile(path)) return false;
    // Stored index values may be out of order; the program never shows or exports them so.
    RenumberCommands(project);
    return true;
}
