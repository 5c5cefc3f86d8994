/*
 * Turns typed text into 64-bit numbers clamped to the range minus to plus 2^40, and switches
 * between the two serial interface texts.
 */
#include "editor/CommitSupport.h"

#include <algorithm>

#include "editor/EditValues.h"
#include "model/NumberText.h"

namespace {
constexpr std::int64_t kNumberBound = std::int64_t{1} << 40;
}

std::int64_t DecimalValue(const std::string& text) {
    return std::clamp(ParseDecimal(text), -kNumberBound, kNumberBound);
}

std::int64_t HexValue(const std::string& text) {
    return std::clamp(ParseHex(text), -kNumberBound, kNumberBound);
}

std::string OtherInterface(const std::string& value) {
    // Any value that is not the RS-232 text gives RS-232.
    return value == ValueText::Rs232 ? std::string(ValueText::Rs485) : std::string(ValueText::Rs232);
}
