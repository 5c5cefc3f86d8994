#include "mapping/ui/MappingDialogs.h"

#include "mapping/ui/ConflictDialog.h"
#include "mapping/ui/ModuleConfigDialog.h"

void RunProfinetConfig(wxWindow* parent, Project& project, UserPrompt& prompt,
                       const std::function<void()>& refreshTree) {
    ModuleConfigDialog dialog(parent, project, prompt, refreshTree);
    dialog.ShowModal();
}

void RunConflictDetection(wxWindow* parent, Project& project, UserPrompt& prompt) {
    ConflictDialog dialog(parent, project, prompt);
    dialog.ShowModal();
}
