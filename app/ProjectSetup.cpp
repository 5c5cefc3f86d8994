#include "app/ProjectSetup.h"

#include "editor/ProjectDefaults.h"
#include "editor/SubnetSelections.h"

void BuildNewProject(Project& project, bool example) {
    // The value commit keeps its own copy of the remembered selections; a new
    // project only needs them reset alongside the records.
    SubnetSelections selections;
    ResetProject(project, selections);
    if (example) CreateDefaultProject(project);
}
