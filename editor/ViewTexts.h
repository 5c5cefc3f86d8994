#pragma once

#include <string>
#include <string_view>
#include <utility>

#include "res/ViewText.h"

// The tree label of a Modbus function code ("3" gives "03 Read Holding Register");
// empty for a code outside the eight the gateway runs.
std::string FunctionName(std::string_view functionCode);

// The labels of the two subnet roots of the two-subnet model; portLayout 2 puts the
// RS-485 line first.
std::pair<std::string, std::string> TwoSubnetRootLabels(int portLayout);
