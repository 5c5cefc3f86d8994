#include "mapping/FunctionCodeNames.h"

#include "res/StringTable.h"
#include "res/ViewText.h"

std::string FunctionCodeName(long long functionCode) {
    switch (functionCode) {
        case 1:
            return LoadString(ViewText::FunctionName01);
        case 2:
            return LoadString(ViewText::FunctionName02);
        case 3:
            return LoadString(ViewText::FunctionName03);
        case 4:
            return LoadString(ViewText::FunctionName04);
        case 5:
            return LoadString(ViewText::FunctionName05);
        case 6:
            return LoadString(ViewText::FunctionName06);
        case 15:
            return LoadString(ViewText::FunctionName15);
        case 16:
            return LoadString(ViewText::FunctionName16);
        default:
            return {};
    }
}
