#include "mapping/FunctionCodeNames.h"

#include "res/StringTable.h"

std::array<std::string, kFunctionCodeNameCount> FunctionCodeNames() {
    std::array<std::string, kFunctionCodeNameCount> names;
    for (int i = 0; i < kFunctionCodeNameCount; ++i) names[i] = LoadString(IDS_FUNCTION_CODE_NAME_FIRST + i);
    return names;
}

std::string FunctionCodeName(long long functionCode) {
    if (functionCode >= 1 && functionCode <= 6)
        return LoadString(IDS_FUNCTION_CODE_NAME_FIRST + static_cast<int>(functionCode) - 1);
    if (functionCode == 15) return LoadString(IDS_FUNCTION_CODE_NAME_FIRST + 12);
    if (functionCode == 16) return LoadString(IDS_FUNCTION_CODE_NAME_FIRST + 13);
    return {};
}
