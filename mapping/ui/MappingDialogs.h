#pragma once

#include <wx/window.h>

#include <functional>

#include "model/Project.h"
#include "platform/UserPrompt.h"

// Entry points of the mapping dialogs for the frame and the editor view.

// The Ethernet page's "PROFINET Config" row and button: runs the module dialog
// modally; refreshTree runs after every change of the modules. The caller rebuilds
// its tree once more when this returns, whatever happened.
void RunProfinetConfig(wxWindow* parent, Project& project, UserPrompt& prompt,
                       const std::function<void()>& refreshTree);

// Command 32797: the base-address editor with `parent` as its owner; applied
// runs when OK changed the project.
void RunBaseAddressEditor(wxWindow* parent, Project& project, UserPrompt& prompt,
                          const std::function<void()>& applied);

// Command 32804: the module dialog's Delete without its window. True when the
// project tree must be rebuilt.
bool RunDeleteModule(Project& project, UserPrompt& prompt);

// Command 32779, conflict detection: runs the dialog modally. The project keeps
// the ConflictFound flag it leaves.
void RunConflictDetection(wxWindow* parent, Project& project, UserPrompt& prompt);
