#pragma once

#include <array>

#include "model/ProjectState.h"

// The gateway models offered at start-up and on File > New, in list order.
inline constexpr std::array<const char*, 2> kGatewayModelNames = {"QR850-XT-3SP", "QR850-XT-SP"};

// Applies the choice of list entry `index` to the project state. Returns false
// (and changes nothing) for an index that names no model.
bool ApplyModelChoice(ProjectState& state, int index);
