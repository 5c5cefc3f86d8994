#pragma once

#include <wx/dialog.h>
#include <wx/grid.h>
#include <wx/imaglist.h>
#include <wx/stattext.h>

#include <functional>

#include "mapping/ModuleDialogModel.h"
#include "mapping/ModuleDragTimings.h"
#include "mapping/ui/ModuleCatalogueTree.h"
#include "model/Project.h"
#include "platform/UserPrompt.h"

// The "PROFINET Configuration" dialog: the module catalogue on the right, the
// project's modules in a grid on the left. Double-click or drag a catalogue entry
// to add a module; click a module row and press Delete to remove it.
class ModuleConfigDialog : public wxDialog {
public:
    static constexpr int IDD_PROFINET_CONFIG = 1105;
    static constexpr int IDC_TREE = 1000;
    static constexpr int IDC_MODULE_GRID = 1003;
    static constexpr int IDC_HINT = 1004;

    // refreshTree rebuilds the project tree after every change of the modules.
    ModuleConfigDialog(wxWindow* parent, Project& project, UserPrompt& prompt,
                       std::function<void()> refreshTree = {}, const ModuleDragTimings& timings = {});

    ModuleCatalogueTree* Tree() const { return m_tree; }
    wxGrid* ModuleGrid() const { return m_grid; }
    wxStaticText* Hint() const { return m_hint; }
    const ModuleDialogModel& Model() const { return m_model; }

    void FillModuleGrid();
    void BuildModuleTree();
    // Adds the module of a catalogue item; a root item adds nothing.
    void AddModuleFromItem(const wxTreeItemId& item);
    void DeleteModuleRow();
    // A double-click on module row `row`: the base-address editor opens on that
    // module's blocks; a row without a module opens nothing.
    void OpenBaseAddressEditor(int row);
    // The catalogue leaf of `kind` and `size`, for callers that pick an entry.
    wxTreeItemId CatalogueItem(ModuleKind kind, int size) const;

private:
    void OnClickTree1(wxTreeEvent& event);
    void OnDblclkTree1(wxTreeEvent& event);
    void OnClickGrid(wxGridEvent& event);
    void OnDblClickGrid(wxGridEvent& event);
    void OnCursorToRow(wxGridEvent& event);
    void OnGridKey(wxKeyEvent& event);
    void OnCharHook(wxKeyEvent& event);
    void OnTreeKeyDown(wxKeyEvent& event);
    // Escape closes the dialog, like the close box.
    void CloseByEscape();
    void RefreshProject();

    Project& m_project;
    UserPrompt& m_prompt;
    ModuleDialogModel m_model;
    std::function<void()> m_refreshTree;
    ModuleCatalogueTree* m_tree = nullptr;
    wxGrid* m_grid = nullptr;
    wxStaticText* m_hint = nullptr;
    wxImageList m_images;
    wxTreeItemId m_roots[3];
};
