#pragma once

#include <initializer_list>
#include <string>
#include <string_view>

// Fills the "%d" and "%s" places of a string-table text with the given texts, in
// order; "%%" gives one '%'. Places without a value are left empty, values
// without a place are dropped.
std::string FormatText(std::string_view pattern, std::initializer_list<std::string_view> values);
