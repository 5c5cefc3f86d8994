#pragma once

#include <wx/treectrl.h>

#include <optional>
#include <utility>
#include <vector>

#include "editor/TreeModel.h"

// The project tree: items carry their kind, slot and index; the labels are only shown.
// The roots of the project hang under a hidden root of the control.
class ProjectTreeCtrl : public wxTreeCtrl {
public:
    ProjectTreeCtrl(wxWindow* parent, wxWindowID id);

    // Replaces every item with the given items.
    void Fill(const std::vector<TreeItem>& roots);
    // Replaces the children of the item that stands for `branch`; the rest of the tree
    // keeps its items and how they are opened.
    void FillBranch(const TreeItem& branch);

    std::optional<ItemRef> RefOf(const wxTreeItemId& item) const;
    std::optional<ItemRef> SelectedRef() const;
    wxTreeItemId FirstRoot() const;
    wxTreeItemId Find(const ItemRef& ref) const;

    // Which items with children are open, to open and close them the same way after a
    // Fill that rebuilds the same project; items new to the tree keep their own state.
    using Expansion = std::vector<std::pair<ItemRef, bool>>;
    Expansion ExpansionState() const;
    void RestoreExpansion(const Expansion& state);

private:
    void Append(const wxTreeItemId& parent, const TreeItem& item);
    wxTreeItemId FindBelow(const wxTreeItemId& parent, const ItemRef& ref) const;
    void CollectExpansion(const wxTreeItemId& parent, Expansion& state) const;
};
