#pragma once

#include <cstdint>
#include <string>

#include "model/Project.h"

// Helpers shared by the commit rules.

// Number values clamped far outside every range the rules test, so that sums and
// products of typed numbers cannot overflow.
std::int64_t DecimalValue(const std::string& text);
std::int64_t HexValue(const std::string& text);
