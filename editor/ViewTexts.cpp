#include "editor/ViewTexts.h"

#include "model/NumberText.h"
#include "res/StringTable.h"

std::string FunctionName(std::string_view functionCode) {
    const std::int64_t code = ParseDecimal(functionCode);
    if (code >= 1 && code <= 6) return LoadString(ViewText::FunctionName01 + static_cast<int>(code) - 1);
    if (code == 15) return LoadString(ViewText::FunctionName15);
    if (code == 16) return LoadString(ViewText::FunctionName16);
    return {};
}

std::pair<std::string, std::string> TwoSubnetRootLabels(int portLayout) {
    if (portLayout == 2) return {LoadString(ViewText::Subnet1Rs485), LoadString(ViewText::Subnet2Rs232)};
    return {LoadString(ViewText::Subnet1Rs232), LoadString(ViewText::Subnet2Rs485)};
}
