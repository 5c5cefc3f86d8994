#pragma once

#include <string>

// The name of a function code that the editor offers (1..6, 15, 16); empty for any other.
std::string FunctionCodeName(long long functionCode);
