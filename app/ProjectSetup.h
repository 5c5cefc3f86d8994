#pragma once

#include "model/Project.h"

// Builds a new project in place: the defaults, plus the example project when
// `example` is set (first start only). Also fills the members an old file lacks
// before it is loaded.
void BuildNewProject(Project& project, bool example);
