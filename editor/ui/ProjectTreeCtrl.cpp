/*
 * A tree control in which each item carries an ItemRef as attached item data, so the model item
 * behind any tree item can be read back. Fill and FillBranch build items recursively from TreeItem
 * descriptions under a hidden root. Find and the expansion helpers walk the tree depth first and
 * compare refs. ExpansionState records which items with children are open, and RestoreExpansion
 * reapplies that record after a rebuild, matching items by ref rather than by tree id.
 */
#include "editor/ui/ProjectTreeCtrl.h"

#include "platform/ui/HiddenRootKeys.h"
#include "platform/ui/WxText.h"

namespace {

// The tree control takes ownership of this once it is passed to AppendItem and deletes it together
// with its item.
class ItemData : public wxTreeItemData {
public:
    explicit ItemData(const ItemRef& item) : ref(item) {}
    ItemRef ref;
};

}  // namespace

ProjectTreeCtrl::ProjectTreeCtrl(wxWindow* parent, wxWindowID id)
    : wxTreeCtrl(parent, id, wxDefaultPosition, wxDefaultSize,
                 wxTR_HAS_BUTTONS | wxTR_LINES_AT_ROOT | wxTR_HIDE_ROOT | wxTR_SINGLE | wxBORDER_SUNKEN) {
    // The hidden root has to exist before any AppendItem. It carries no ItemData, so RefOf returns
    // nothing for it.
    AddRoot(wxString());
    // Between a fill and the selection of its first item, the hidden root is current.
    KeepKeysOffHiddenRoot(*this);
}

void ProjectTreeCtrl::Fill(const std::vector<TreeItem>& roots) {
    // DeleteAllItems also removes the hidden root, so it is added again. Freeze and Thaw hold back
    // redrawing until every item is appended.
    Freeze();
    DeleteAllItems();
    const wxTreeItemId hidden = AddRoot(wxString());
    for (const TreeItem& root : roots) Append(hidden, root);
    Thaw();
}

void ProjectTreeCtrl::FillBranch(const TreeItem& branch) {
    const wxTreeItemId item = Find(branch.ref);
    // A branch that is not in the tree is ignored. The branch's own item is kept and only its
    // children are replaced.
    if (!item.IsOk()) return;
    Freeze();
    DeleteChildren(item);
    for (const TreeItem& child : branch.children) Append(item, child);
    Thaw();
}

void ProjectTreeCtrl::Append(const wxTreeItemId& parent, const TreeItem& item) {
    const wxTreeItemId id = AppendItem(parent, ToWx(item.label), -1, -1, new ItemData(item.ref));
    for (const TreeItem& child : item.children) Append(id, child);
    // An item is opened only if it is flagged expanded and has children; any other item keeps the
    // control's collapsed default.
    if (item.expanded && !item.children.empty()) Expand(id);
}

std::optional<ItemRef> ProjectTreeCtrl::RefOf(const wxTreeItemId& item) const {
    if (!item.IsOk()) return std::nullopt;
    // The cast gives null for an item without data, such as the hidden root, and then the result
    // is empty.
    const auto* data = dynamic_cast<const ItemData*>(GetItemData(item));
    if (!data) return std::nullopt;
    return data->ref;
}

std::optional<ItemRef> ProjectTreeCtrl::SelectedRef() const {
    return RefOf(GetSelection());
}

wxTreeItemId ProjectTreeCtrl::FirstRoot() const {
    const wxTreeItemId hidden = GetRootItem();
    if (!hidden.IsOk()) return {};
    wxTreeItemIdValue cookie;
    return GetFirstChild(hidden, cookie);
}

wxTreeItemId ProjectTreeCtrl::Find(const ItemRef& ref) const {
    const wxTreeItemId hidden = GetRootItem();
    return hidden.IsOk() ? FindBelow(hidden, ref) : wxTreeItemId();
}

wxTreeItemId ProjectTreeCtrl::FindBelow(const wxTreeItemId& parent, const ItemRef& ref) const {
    wxTreeItemIdValue cookie;
    for (wxTreeItemId child = GetFirstChild(parent, cookie); child.IsOk();
         child = GetNextChild(parent, cookie)) {
        // The search is preorder, so a parent is checked before its descendants. With duplicate
        // refs, the first one in preorder wins. The cost is linear in the number of items.
        if (RefOf(child) == ref) return child;
        if (const wxTreeItemId found = FindBelow(child, ref); found.IsOk()) return found;
    }
    return {};
}

ProjectTreeCtrl::Expansion ProjectTreeCtrl::ExpansionState() const {
    Expansion state;
    if (const wxTreeItemId hidden = GetRootItem(); hidden.IsOk()) CollectExpansion(hidden, state);
    return state;
}

void ProjectTreeCtrl::CollectExpansion(const wxTreeItemId& parent, Expansion& state) const {
    wxTreeItemIdValue cookie;
    for (wxTreeItemId child = GetFirstChild(parent, cookie); child.IsOk();
         child = GetNextChild(parent, cookie)) {
        // Leaves cannot be opened, so they are not recorded. An item with children but no ItemRef
        // is not recorded either, but its children are still searched.
        if (!ItemHasChildren(child)) continue;
        if (const auto ref = RefOf(child)) state.emplace_back(*ref, IsExpanded(child));
        CollectExpansion(child, state);
    }
}

void ProjectTreeCtrl::RestoreExpansion(const Expansion& state) {
    for (const auto& [ref, open] : state) {
        const wxTreeItemId item = Find(ref);
        // Refs no longer in the tree, or whose items now have no children, are skipped. Items
        // missing from state keep the state that Append gave them.
        if (!item.IsOk() || !ItemHasChildren(item)) continue;
        if (open)
            Expand(item);
        else
            Collapse(item);
    }
}
