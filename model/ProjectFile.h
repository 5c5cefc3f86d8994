#pragma once

#include <array>
#include <cstdint>
#include <optional>
#include <span>
#include <string>
#include <vector>

#include "model/ArchiveClass.h"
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
    std::string error;      // why the file was refused, for logs and test tools
    LoadedProject project;  // meaningful only when ok
    // Bytes after the last record; they are ignored.
    std::size_t trailingBytes = 0;
    // A 16-bit text held characters that the current code page cannot hold: they read as '?'.
    bool lostCharacters = false;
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

// Hears every field in file order as the reader meets it (test tools, dumps).
// Paths name the record and member, e.g. "config[1].m_command[0].m_strFunctionCode".
class ProjectFileListener {
public:
    virtual ~ProjectFileListener() = default;
    virtual void Tag(const std::string& path, const std::string& description) = 0;
    virtual void Int(const std::string& path, std::int32_t value) = 0;
    virtual void Text(const std::string& path, const std::string& value) = 0;
    virtual void Bytes(const std::string& path, std::span<const std::uint8_t> value) = 0;
};

inline constexpr ArchiveClass kFieldBusClass{"FIELDBUS", 1};
inline constexpr ArchiveClass kConfigClass{"CONFIG", 1};
inline constexpr std::int32_t kLayoutMarker = 200;

// Refuses (ok == false) a file that does not fit the layout or whose counts
// are out of range; trailing bytes after the last record are ignored.
ProjectFileReadResult ReadProjectFile(std::span<const std::uint8_t> bytes,
                                      ProjectFileListener* listener = nullptr);
std::vector<std::uint8_t> WriteProjectFile(const ProjectFileImage& image);

// The image that writes back what was read, for tools that copy files. The
// state values are those of the last record that set them.
ProjectFileImage ImageOfLoaded(const LoadedProject& loaded);

// The message the user sees for a file the reader refuses.
inline constexpr const char* kUnexpectedFileFormat = "Unexpected file format.";
