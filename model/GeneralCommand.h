#pragma once

#include <cstdint>
#include <string>

#include "model/Config.h"

// A User Config (general) command keeps its number plus 100 as its function code.
inline constexpr int kGeneralCommandOffset = 100;

// General commands of a User Config subnet: function-code text above 100.
bool IsGeneralCommand(const INSTRUCTION& command);

// The command number shown for a general command's function code text.
std::int64_t GeneralCommandNumber(const std::string& functionCode);
