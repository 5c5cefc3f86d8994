#include "mapping/ui/MappingDialogs.h"

#include "mapping/ui/DTest.h"
#include "mapping/ui/TreeDrag.h"

void RunProfinetConfig(wxWindow* parent, Project& project, UserPrompt& prompt,
                       const std::function<void()>& refreshTree) {
    tree_drag dialog(parent, project, prompt, refreshTree);
    dialog.ShowModal();
}

void RunConflictDetection(wxWindow* parent, Project& project, UserPrompt& prompt) {
    CDTest dialog(parent, project, prompt);
    dialog.ShowModal();
}
