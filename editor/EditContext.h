#pragma once

#include "editor/TreeSelection.h"
#include "model/Project.h"
#include "platform/UserPrompt.h"

// What a node or command operation works on: the live project and the prompt for its messages.
struct EditContext {
    Project& project;
    UserPrompt& prompt;
};

struct EditOutcome {
    bool changed = false;
    // The item to select once the tree is rebuilt; kind None leaves the first root selected.
    TreeSelection select;
};
