#pragma once

#include <optional>

#include "editor/TreeModel.h"
#include "model/Project.h"
#include "platform/UserPrompt.h"

// What a node or command operation works on: the live project and the prompt for its messages.
struct EditContext {
    Project& project;
    UserPrompt& prompt;
};

struct EditOutcome {
    bool changed = false;
    // The item to select once the tree is rebuilt; none leaves the first root selected.
    std::optional<ItemRef> select;
};
