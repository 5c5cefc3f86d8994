#include "model/GeneralCommand.h"

#include <limits>

#include "model/NumberText.h"

bool IsGeneralCommand(const INSTRUCTION& command) {
    return ParseDecimal(command.m_strFunctionCode) > kGeneralCommandOffset;
}

std::int64_t GeneralCommandNumber(const std::string& functionCode) {
    const std::int64_t code = ParseDecimal(functionCode);
    // Saturated at the lowest value, the code stays there rather than wrap.
    return code < std::numeric_limits<std::int64_t>::min() + kGeneralCommandOffset
               ? code
               : code - kGeneralCommandOffset;
}
