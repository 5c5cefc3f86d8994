#pragma once

#include <functional>

#include "editor/TreeSelection.h"
#include "model/Project.h"
#include "platform/UserPrompt.h"

// What a node or command operation works on: the live project, the prompt for its messages
// and the size of the channel status words at the start of the input area.
struct EditContext {
    Project& project;
    UserPrompt& prompt;
    std::function<int(const Project&)> statusWordBytes;
};

struct EditOutcome {
    bool changed = false;
    // The item to select once the tree is rebuilt; kind None leaves the first root selected.
    TreeSelection select;
};
