/*
 * Turns a function code text into its name through ParseDecimal and FunctionCodeName, and picks
 * the two subnet root labels.
 */
#include "editor/ViewTexts.h"

#include "mapping/FunctionCodeNames.h"
#include "model/NumberText.h"
#include "res/StringTable.h"

std::string FunctionName(std::string_view functionCode) {
    return FunctionCodeName(ParseDecimal(functionCode));
}

std::pair<std::string, std::string> TwoSubnetRootLabels(int portLayout) {
    // Any layout other than 2 puts the RS-232 line first.
    if (portLayout == 2) return {LoadString(ViewText::Subnet1Rs485), LoadString(ViewText::Subnet2Rs232)};
    return {LoadString(ViewText::Subnet1Rs232), LoadString(ViewText::Subnet2Rs485)};
}
