#include "app/ProjectSetup.h"

// MERGE: connect to the project defaults here, replacing the body below:
//     ResetProject(project);
//     if (example) CreateDefaultProject(project);
// (declared as `void ResetProject(Project&); void CreateDefaultProject(Project&);`).
// Until then a new project is an empty one that keeps the project state.
void BuildNewProject(Project& project, bool example) {
    (void)example;
    const ProjectState state = project.state;
    project = Project{};
    project.state = state;
}
