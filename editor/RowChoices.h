#pragma once

#include <string>
#include <vector>

#include "editor/EditTarget.h"
#include "model/Project.h"

// The fixed choices of a grid row, in list order; an empty list means the row is
// typed into the edit box.
std::vector<std::string> RowChoices(const Project& project, const EditTarget& target);

// The list entry an opened combo box starts on: the cell's current text. -1 (no
// entry selected) when the cell holds a value the list does not offer, so that
// closing the combo without a choice tests nothing that the user did not pick.
int InitialChoice(const std::vector<std::string>& choices, const std::string& cellText);
