#pragma once

#include <functional>

#include "model/Project.h"
#include "model/ProjectFile.h"

// Moving a project between the live model and the records of a "*.chg" file.

// The project state that a file carries (layout, bus type, model, version, flags).
void ApplyLoadedState(ProjectState& state, const LoadedProject& loaded);

// Copies the loaded records into the live project with the defaults older files
// need: slot 0 of the file is skipped, members a version lacks keep their values,
// and derived values (receive-only mapping, byte counts) are recomputed.
void LoadProjectObjects(Project& project, const LoadedProject& loaded);

// Files older than version 200 have no receive-only mapping: give each receive-only
// User Config subnet the next 128-byte block of the input area.
void UpgradeReceiveOnlyMapping(Project& project);

// Byte count (and bit offset) of every command, from its function code and data count.
void RecalcByteCounts(Project& project);

// Fills the members a loaded file may lack before its records are copied in; the
// load passes a reset to the project defaults.
using ProjectReset = std::function<void(Project&)>;

// The whole load: state, records and flags, applied to a copy that replaces the
// live project in one step.
void LoadProject(Project& live, const LoadedProject& loaded, const ProjectReset& resetFirst);

// The snapshot the writer stores: counts-limited copies of the records, the live
// module table and the state.
ProjectFileImage BuildSaveObjects(const Project& project);
