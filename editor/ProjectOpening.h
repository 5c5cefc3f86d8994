#pragma once

#include <string>

#include "model/Project.h"
#include "model/ProjectDocument.h"

// File > Open without its window: the document reads `path` into `project` (the project
// the document was made for), then the commands are numbered as the tree rebuild that
// shows an opened project numbers them. The program opens every file this way, and so do
// the tools that must see the project the program shows (the export tool). False, with
// the document's message shown and the project unchanged, when the file cannot be opened.
bool OpenProjectFile(ProjectDocument& document, Project& project, const std::string& path);
