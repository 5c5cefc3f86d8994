#pragma once

#include <array>

#include "model/Config.h"
#include "model/DeviceState.h"
#include "model/FieldBus.h"
#include "model/ModuleTable.h"
#include "model/ProjectState.h"

// The live project: four subnet slots (slot 0 belongs to the Ethernet root),
// the Ethernet side, the PROFINET modules and the shared project state; beside them
// the device the program talks to, which outlives each project.
struct Project {
    std::array<CONFIG, kSlotCount> m_Config{};
    FIELDBUS m_FieldBus;
    ModuleTable m_Modules;
    ProjectState m_State;
    DeviceState m_Device;

    bool operator==(const Project&) const = default;
};
