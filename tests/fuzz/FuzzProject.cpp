#include "FuzzProject.h"

#include "editor/ProjectDefaults.h"
#include "model/ProjectFile.h"
#include "model/ProjectLoader.h"

std::optional<Project> LoadFuzzProject(std::span<const std::uint8_t> bytes) {
    // The document's open, without the file: an empty file is refused there too.
    if (bytes.empty()) return std::nullopt;
    const ProjectFileReadResult read = ReadProjectFile(bytes);
    if (!read.ok) return std::nullopt;
    Project project;
    project.m_State.BusType = kBusTypeProfinet;
    ResetProject(project);
    LoadProject(project, read.project, ResetProject);
    return project;
}

std::vector<std::uint8_t> SaveFuzzProject(const Project& project) {
    return WriteProjectFile(BuildSaveObjects(project));
}
