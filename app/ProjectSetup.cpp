/*
 * Resets the project in place, then adds the example project when asked.
 */
#include "app/ProjectSetup.h"

#include "editor/ProjectDefaults.h"

void BuildNewProject(Project& project, bool example) {
    ResetProject(project);
    if (example) CreateDefaultProject(project);
}
