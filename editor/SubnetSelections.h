#pragma once

#include <array>
#include <string>

#include "model/Config.h"

// The protocol and communication mode that the value commit last saw per
// slot, to tell a real change of choice from picking the same one again.
struct SubnetSelections {
    std::array<std::string, kSlotCount> PreviousProtocol{};
    std::array<std::string, kSlotCount> PreviousCommMode{};
    bool operator==(const SubnetSelections&) const = default;
};
