#include "mapping/ui/MappingDialogs.h"

#include "mapping/ModuleDialogModel.h"
#include "mapping/ui/BaseAddressEditor.h"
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

void RunBaseAddressEditor(wxWindow* parent, Project& project, UserPrompt& prompt,
                          const std::function<void()>& applied) {
    BaseAddressEditor editor(parent, project, prompt, applied);
    editor.ShowModal();
}

bool RunDeleteModule(Project& project, UserPrompt& prompt) {
    // A fresh model has no clicked row, so this removes nothing: a row clicked in
    // a dialog that has closed is never deleted.
    ModuleDialogModel model(project, prompt);
    return model.DeleteModuleRow(model.SelectedRow());
}
