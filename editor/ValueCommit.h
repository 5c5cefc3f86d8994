#pragma once

#include <string>
#include <vector>

#include "editor/CommitResult.h"
#include "editor/EditTarget.h"
#include "editor/GridRow.h"
#include "model/Project.h"
#include "platform/UserPrompt.h"

// The three ways an in-place editor's value reaches the project, each by the commit
// rule of the edited row (editor/CommitRules.h). Each marks the project modified and
// returns what the grid and the tree must show again; the edited row is always among
// the rows to draw again.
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

// The rows of the target's page as the grid shows them after the commit: every row of
// the page when the page changed, else the rows the result names.
std::vector<PageRow> RedrawnRows(const Project& project, const EditTarget& target,
                                 const CommitResult& result);
