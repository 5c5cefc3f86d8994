/*
 * Maps a function code to its display name by a linear search of a fixed code-to-string-id table,
 * then a string-table load.
 */
#include "mapping/FunctionCodeNames.h"

#include "res/StringTable.h"
#include "res/ViewText.h"

namespace {

struct FunctionCodeNameId {
    long long functionCode;
    int nameId;
};

constexpr FunctionCodeNameId kNames[] = {
    {1, ViewText::FunctionName01},  {2, ViewText::FunctionName02},  {3, ViewText::FunctionName03},
    {4, ViewText::FunctionName04},  {5, ViewText::FunctionName05},  {6, ViewText::FunctionName06},
    {15, ViewText::FunctionName15}, {16, ViewText::FunctionName16},
};

}  // namespace

std::string FunctionCodeName(long long functionCode) {
    for (const auto& name : kNames)
        if (name.functionCode == functionCode) return LoadString(name.nameId);
    // Any code missing from the table, such as 7, yields an empty string.
    return {};
}
