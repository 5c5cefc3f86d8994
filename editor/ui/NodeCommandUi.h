#pragma once

#include <wx/event.h>
#include <wx/gdicmn.h>
#include <wx/treebase.h>

#include <functional>
#include <optional>

#include "editor/EditContext.h"
#include "editor/EditEnabling.h"
#include "editor/NodeEditState.h"

class ProjectView;
class CommandRouter;
class UserPrompt;
class wxMenu;
class wxWindow;

// The node and command commands of the Edit menu, the toolbar and the tree's context menu,
// and the double-click that edits a User Config command's frame. Every command acts on the
// tree's selected item; its enabling comes from the same item through EnablingFor.
class NodeCommandUi {
public:
    // Shows the context menu and returns the chosen command's toolkit id (wxID_NONE: none).
    using PopupChooser = std::function<int(wxWindow& tree, wxMenu& menu, const wxPoint& at)>;

    NodeCommandUi(ProjectView& view, CommandRouter& router, UserPrompt& prompt, wxWindow& dialogParent);
    ~NodeCommandUi();
    NodeCommandUi(const NodeCommandUi&) = delete;
    NodeCommandUi& operator=(const NodeCommandUi&) = delete;

    // A new project (start-up, File > New) drops the copied node.
    void StartProject() { m_state.StartProject(); }
    EditEnabling Enabling() const;
    NodeEditState& State() { return m_state; }
    void SetPopupChooser(PopupChooser chooser) { m_popup = std::move(chooser); }

private:
    void RegisterCommands();
    std::optional<ItemRef> Selected() const;
    EditContext Context();
    // Brings the tree in line with the model after an operation on the subnet of `slot`.
    void Apply(int slot, const EditOutcome& outcome);

    void OnAddNode();
    void OnDeleteNode();
    void OnDeleteCommand();
    void OnAddCommand();
    void OnCopyNode();
    void OnPasteNode();
    void AddGeneralCommandAndEdit(const ItemRef& node);
    void ChooseModbusCommands(const ItemRef& node);
    void EditFrameOf(const ItemRef& command);

    // Shows the context menu of the selected item at `at` (tree coordinates) and sends the
    // chosen command on its way.
    void ShowContextMenu(const wxPoint& at);
    // The menu from the keys: for the selected item, placed at that item.
    void ShowContextMenuAtSelection();
    void OnRightClick(wxTreeEvent& event);
    void OnItemMenu(wxTreeEvent& event);
    void OnContextMenu(wxContextMenuEvent& event);
    void OnDoubleClick(wxMouseEvent& event);

    ProjectView& m_view;
    CommandRouter& m_router;
    UserPrompt& m_prompt;
    wxWindow& m_dialogParent;
    NodeEditState m_state;
    PopupChooser m_popup;
    // A frame dialog waits to open after a double-click: a quicker second one opens no other.
    bool m_frameEditPending = false;
    // The tree follows a right click with its menu event, which the click has answered.
    bool m_menuAnsweredByClick = false;
};
