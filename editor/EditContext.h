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

// How the tree follows a node or command operation. Only the operation's subnet branch is
// built again, so the other branches stay as the user opened them, unless the whole tree
// must be rebuilt.
struct EditOutcome {
    bool changed = false;
    // The item to select and open afterwards; none keeps the selection (the first root after
    // a whole rebuild).
    std::optional<ItemRef> select;
    // A further item to open, such as a pasted node.
    std::optional<ItemRef> expand;
    bool wholeTree = false;

    // A change inside one subnet's branch.
    static EditOutcome Branch(std::optional<ItemRef> selectAfter = std::nullopt) {
        EditOutcome outcome;
        outcome.changed = true;
        outcome.select = selectAfter;
        return outcome;
    }
    static EditOutcome WholeTree() {
        EditOutcome outcome;
        outcome.changed = true;
        outcome.wholeTree = true;
        return outcome;
    }
};
