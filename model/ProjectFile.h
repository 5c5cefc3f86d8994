#pragma once

#include <array>
#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "model/Config.h"
#include "model/FieldBus.h"

// Everything a "*.chg" file holds, read into staging so that a failed read
// changes nothing in the live project.
struct LoadedProject {
    std::int32_t PortLayout = 1;
    std::int32_t BusType = 0;
    FIELDBUS fieldBus;
    std::array<CONFIG, kSlotCount> config{};
    // Project state that the records set as they are read; the last record wins.
    std::int32_t GatewayModel = 0;
    std::int32_t LoadedConfigVersion = 0;
    // Only records of version 100 or more carry these flags.
    std::optional<bool> DataFilterMode;
    std::optional<bool> ExtendedSubnetParams;
};

struct ProjectFileReadResult {
    bool ok = false;
    std::string error;  // why the file was refused, for logs and test tools
    LoadedProject project;
};

// What the writer needs: the save snapshot and the state it stores.
struct ProjectFileImage {
    std::int32_t PortLayout = 0;
    std::int32_t BusType = 0;
    std::int32_t GatewayModel = 0;
    bool DataFilterMode = false;
    bool ExtendedSubnetParams = false;
    FIELDBUS fieldBus;  // with the module table copied in
    std::array<CONFIG, kSlotCount> config{};
};

ProjectFileReadResult ReadProjectFile(const std::vector<std::uint8_t>& bytes);
std::vector<std::uint8_t> WriteProjectFile(const ProjectFileImage& image);

// The message the user sees for a file the reader refuses.
inline constexpr const char* kUnexpectedFileFormat = "Unexpected file format.";
