#pragma once

#include <optional>
#include <string>

#include "model/Project.h"
#include "platform/UserPrompt.h"

// The first command of the model's subnets whose input mapping lies inside the channel status
// words (input addresses 0 to statusWordEnd - 1), as the message that reports it.
std::optional<std::string> StatusWordOverlapMessage(const Project& project, int statusWordEnd);

// Shows that message for the project's current status words, if any. Advisory: the caller
// goes on either way.
void CheckStatusWordOverlap(const Project& project, UserPrompt& prompt);
