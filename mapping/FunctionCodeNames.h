#pragma once

#include <array>
#include <string>

// The Modbus function names (string ids 188..201), in index order.
inline constexpr int kFunctionCodeNameCount = 14;
inline constexpr int IDS_FUNCTION_CODE_NAME_FIRST = 188;

std::array<std::string, kFunctionCodeNameCount> FunctionCodeNames();

// The name of a function code that the editor offers (1..6, 15, 16); empty for any other.
std::string FunctionCodeName(long long functionCode);
