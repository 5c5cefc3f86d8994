#pragma once

#include <optional>
#include <string>

#include "editor/EditTarget.h"
#include "model/Project.h"

// The help text that a click on a grid row writes into the Info page. No value
// means the row has no text and the Info page keeps what it shows; an empty text
// empties it.
std::optional<std::string> RowHelpText(const Project& project, const EditTarget& target);
