#pragma once

#include <string>

#include "editor/CommitResult.h"
#include "editor/EditTarget.h"
#include "model/Project.h"
#include "platform/UserPrompt.h"

// The three ways an in-place editor's value reaches the project. Each checks the
// value against the row's rule, writes the model (refusing bad values, which keeps
// the stored one), asks or tells the user through the prompt, marks the project
// modified, and returns what the grid and the tree must show.
//
// The edit session is always ended before the tree selection moves, so the target
// is the item the grid shows.

// A choice picked in the combo box; runs the close commit after its own writes.
CommitResult CommitSelection(Project& project, const EditTarget& target, const std::string& choice,
                             UserPrompt& prompt);

// The combo box closed (lost the focus); choice is its selected text, empty when
// nothing is selected. Puts the cell back in line with the model.
CommitResult CommitComboClose(Project& project, const EditTarget& target, const std::string& choice,
                              UserPrompt& prompt);

// A value typed into the edit box. pulseOutput is the view's flag for the subnet page.
CommitResult CommitTypedValue(Project& project, const EditTarget& target, const std::string& text,
                              bool pulseOutput, UserPrompt& prompt);
