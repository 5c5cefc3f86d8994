#include "app/ProjectSetup.h"

#include "editor/ProjectDefaults.h"
#include "editor/SubnetSelections.h"

void BuildNewProject(Project& project, bool example) {
    // The remembered selections start afresh with the editor's own state.
    SubnetSelections remembered;
    ResetProject(project, remembered);
    if (example) CreateDefaultProject(project);
}
