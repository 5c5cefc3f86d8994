// What the editor shows of an opened project: the tree, and for every item in it the
// grid page, the editor state it sets and the node and command operations it offers.
#include <cstddef>
#include <cstdint>
#include <vector>

#include "FuzzProject.h"
#include "editor/EditEnabling.h"
#include "editor/GridPages.h"
#include "editor/NodeCopyPaste.h"
#include "editor/TreeModel.h"

namespace {

void ShowItems(Project& project, const std::vector<TreeItem>& items, EditorState& state) {
    for (const TreeItem& item : items) {
        const GridPage page = SelectItem(project, state, item.ref);
        const NodeCopy copied{true, item.ref.slot, item.ref.kind == ItemKind::Node ? item.label : ""};
        EnablingFor(project, item.ref, NodeCopy{});
        EnablingFor(project, item.ref, copied);
        if (page.rows.size() > static_cast<std::size_t>(kGridRows)) __builtin_trap();
        ShowItems(project, item.children, state);
    }
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    std::optional<Project> project = LoadFuzzProject({data, size});
    if (!project) return 0;
    EditorState state;
    ShowItems(*project, BuildTree(*project), state);
    // Adding or deleting a command renumbers them; the tree is built again after it.
    RenumberCommands(*project);
    ShowItems(*project, BuildTree(*project), state);
    return 0;
}
