/*
 * Connects the tree's node and command operations to the command router and to the tree's mouse
 * and key events. The constructor registers an action and an enabling test for each command id,
 * then binds four tree events, which the destructor unbinds. Each action reads the selected item,
 * runs the model operation through an EditContext and passes the returned EditOutcome to Apply,
 * which rebuilds the tree and then selects or opens items. The context menu is built from the same
 * enabling, and the chosen entry is sent back as an ordinary menu event. A double-click that edits
 * a frame is deferred through CallAfter.
 */
#include "editor/ui/NodeCommandUi.h"

#include <wx/menu.h>

#include <utility>

#include "editor/CommandEditing.h"
#include "editor/GridPages.h"
#include "editor/NodeCopyPaste.h"
#include "editor/NodeEditing.h"
#include "editor/ui/CommandSelectDialog.h"
#include "editor/ui/ProjectTreeCtrl.h"
#include "editor/ui/ProjectView.h"
#include "editor/ui/UserCommandDialog.h"
#include "platform/CommandRouter.h"
#include "platform/ui/WxText.h"
#include "res/CommandTable.h"

namespace {

// The constructor installs this as the default PopupChooser, and SetPopupChooser can replace it.
// It blocks until the user picks an entry and returns that entry's id, or wxID_NONE if the menu is
// dismissed.
int ShowPopup(wxWindow& tree, wxMenu& menu, const wxPoint& at) {
    return tree.GetPopupMenuSelectionFromUser(menu, at);
}

}  // namespace

NodeCommandUi::NodeCommandUi(ProjectView& view, CommandRouter& router, UserPrompt& prompt,
                             wxWindow& dialogParent)
    : m_view(view), m_router(router), m_prompt(prompt), m_dialogParent(dialogParent), m_popup(ShowPopup) {
    // Registration happens before any tree event is bound. Each enabling test calls Enabling()
    // when it is asked, so it follows the selection of that moment.
    RegisterCommands();
    m_view.Tree()->Bind(wxEVT_TREE_ITEM_RIGHT_CLICK, &NodeCommandUi::OnRightClick, this);
    m_view.Tree()->Bind(wxEVT_TREE_ITEM_MENU, &NodeCommandUi::OnItemMenu, this);
    m_view.Tree()->Bind(wxEVT_CONTEXT_MENU, &NodeCommandUi::OnContextMenu, this);
    m_view.Tree()->Bind(wxEVT_LEFT_DCLICK, &NodeCommandUi::OnDoubleClick, this);
}

// Unbinds with the same handlers and this pointer that the constructor used, so the tree sends no
// further events to this object.
NodeCommandUi::~NodeCommandUi() {
    m_view.Tree()->Unbind(wxEVT_TREE_ITEM_RIGHT_CLICK, &NodeCommandUi::OnRightClick, this);
    m_view.Tree()->Unbind(wxEVT_TREE_ITEM_MENU, &NodeCommandUi::OnItemMenu, this);
    m_view.Tree()->Unbind(wxEVT_CONTEXT_MENU, &NodeCommandUi::OnContextMenu, this);
    m_view.Tree()->Unbind(wxEVT_LEFT_DCLICK, &NodeCommandUi::OnDoubleClick, this);
}

void NodeCommandUi::RegisterCommands() {
    using Action = void (NodeCommandUi::*)();
    // Each registration captures a pointer to the member action and a pointer to one EditEnabling
    // field. The test builds a fresh EditEnabling every time and reads only that field.
    const auto add = [this](CommandOwner owner, int id, Action action, bool EditEnabling::*flag) {
        m_router.SetHandler(
            owner, id, [this, action] { (this->*action)(); }, [this, flag] { return Enabling().*flag; });
    };
    add(CommandOwner::View, Cmd::AddNode, &NodeCommandUi::OnAddNode, &EditEnabling::menuAddNode);
    add(CommandOwner::View, Cmd::DeleteNode, &NodeCommandUi::OnDeleteNode, &EditEnabling::menuDeleteNode);
    add(CommandOwner::View, Cmd::DeleteCommand, &NodeCommandUi::OnDeleteCommand,
        &EditEnabling::menuDeleteCommand);
    // Add Command belongs to the main window, from the menu and from the context menu alike.
    add(CommandOwner::Frame, Cmd::AddCommand, &NodeCommandUi::OnAddCommand, &EditEnabling::menuAddCommand);
    // The context-menu ids reuse the same actions and differ only in their enabling flags, so an
    // operation can be enabled in the Edit menu while it is greyed in the context menu.
    add(CommandOwner::View, Cmd::ContextAddNode, &NodeCommandUi::OnAddNode, &EditEnabling::contextAddNode);
    add(CommandOwner::View, Cmd::ContextDeleteNode, &NodeCommandUi::OnDeleteNode,
        &EditEnabling::contextDeleteNode);
    add(CommandOwner::Frame, Cmd::ContextAddCommand, &NodeCommandUi::OnAddCommand,
        &EditEnabling::contextAddCommand);
    add(CommandOwner::View, Cmd::ContextDeleteCommand, &NodeCommandUi::OnDeleteCommand,
        &EditEnabling::contextDeleteCommand);
    add(CommandOwner::View, Cmd::ContextCopyNode, &NodeCommandUi::OnCopyNode, &EditEnabling::copyNode);
    add(CommandOwner::View, Cmd::ContextPasteNode, &NodeCommandUi::OnPasteNode, &EditEnabling::pasteNode);
}

std::optional<ItemRef> NodeCommandUi::Selected() const {
    return m_view.Tree()->SelectedRef();
}

EditEnabling NodeCommandUi::Enabling() const {
    const std::optional<ItemRef> item = Selected();
    // With no selection this is a value-initialised EditEnabling. The copied node in m_state takes
    // part in the enabling of every selected item.
    return item ? EnablingFor(m_view.GetProject(), *item, m_state.copy) : EditEnabling{};
}

EditContext NodeCommandUi::Context() {
    return {m_view.GetProject(), m_prompt};
}

// Does nothing unless the outcome reports a change. A whole-tree outcome refreshes everything; any
// other outcome rebuilds only the subnet of slot. After that, select is made current, opened if it
// has children and scrolled into view, then expand is opened and scrolled into view. A ref that no
// longer resolves in the tree is skipped.
void NodeCommandUi::Apply(int slot, const EditOutcome& outcome) {
    if (!outcome.changed) return;
    if (outcome.wholeTree)
        m_view.RefreshTree();
    else
        m_view.RebuildBranch(slot);
    ProjectTreeCtrl* tree = m_view.Tree();
    const auto open = [tree](const wxTreeItemId& item) {
        if (tree->HasChildren(item)) tree->Expand(item);
    };
    if (outcome.select) {
        if (const wxTreeItemId item = tree->Find(*outcome.select); item.IsOk()) {
            if (tree->GetSelection() != item) tree->SelectItem(item);
            open(item);
            tree->EnsureVisible(item);
        }
    }
    if (outcome.expand) {
        if (const wxTreeItemId item = tree->Find(*outcome.expand); item.IsOk()) {
            open(item);
            tree->EnsureVisible(item);
        }
    }
}

void NodeCommandUi::OnAddNode() {
    const auto item = Selected();
    if (!item) return;
    EditContext edit = Context();
    Apply(item->slot, AddNode(edit, *item));
}

void NodeCommandUi::OnDeleteNode() {
    const auto item = Selected();
    if (!item) return;
    EditContext edit = Context();
    // The slot is read from the selection before the deletion, so Apply can still rebuild the
    // subnet after the item is gone.
    Apply(item->slot, DeleteNode(edit, *item));
}

void NodeCommandUi::OnDeleteCommand() {
    const auto item = Selected();
    if (!item) return;
    EditContext edit = Context();
    Apply(item->slot, DeleteCommand(edit, *item));
}

void NodeCommandUi::OnCopyNode() {
    // A new copy replaces any earlier one. Copying changes no model data, so no Apply follows.
    if (const auto item = Selected()) m_state.copy = CopyNode(m_view.GetProject(), *item);
}

void NodeCommandUi::OnPasteNode() {
    const auto item = Selected();
    if (!item) return;
    EditContext edit = Context();
    Apply(item->slot, PasteNode(edit, *item, m_state.copy));
}

void NodeCommandUi::OnAddCommand() {
    const auto item = Selected();
    if (!item) return;
    // The route depends on the project and the selected item: a general command followed by its
    // frame dialog, the command list dialog, or nothing.
    switch (RouteOfAddCommand(m_view.GetProject(), *item)) {
        case AddCommandRoute::General:
            AddGeneralCommandAndEdit(*item);
            break;
        case AddCommandRoute::CommandSelect:
            ChooseModbusCommands(*item);
            break;
        case AddCommandRoute::None:
            break;
    }
}

void NodeCommandUi::AddGeneralCommandAndEdit(const ItemRef& node) {
    EditContext edit = Context();
    const std::optional<GeneralCommandAdded> added = AddGeneralCommand(edit, node);
    // No value means no command was added, so neither a tree update nor the dialog follows.
    if (!added) return;
    // The branch is rebuilt before the dialog opens, so the new command already shows in the tree
    // behind the dialog.
    Apply(node.slot, EditOutcome::Branch(node));
    // The new command's frame starts all zero; Cancel keeps it that way.
    const std::optional<FrameBytes> frame = EditUserFrame(&m_dialogParent, FrameBytes{}, added->dialogTitle,
                                                          added->command.slot, m_state.tipSuppressed);
    // The command is looked up again after the modal dialog. The frame is stored only when the
    // dialog returned one and the ref still resolves to a command.
    if (INSTRUCTION* command = CommandOf(m_view.GetProject(), added->command); command && frame)
        command->m_byFrame = *frame;
}

void NodeCommandUi::ChooseModbusCommands(const ItemRef& node) {
    // Every double-click in the list adds one command to the same node.
    CommandSelectDialog dialog(&m_dialogParent, [this, node](int row) {
        EditContext edit = Context();
        Apply(node.slot, AddModbusCommand(edit, node, row));
    });
    dialog.ShowModal();
}

void NodeCommandUi::EditFrameOf(const ItemRef& item) {
    Project& project = m_view.GetProject();
    // Items for which OpensFrameDialog is false are left alone. The dialog starts from the
    // command's current frame.
    if (!OpensFrameDialog(project, item)) return;
    INSTRUCTION* command = CommandOf(project, item);
    const std::optional<FrameBytes> frame = EditUserFrame(
        &m_dialogParent, command->m_byFrame, FrameDialogTitle(*command), item.slot, m_state.tipSuppressed);
    if (!frame) return;
    // The dialog is modal, so the command is still the one it was opened on.
    command->m_byFrame = *frame;
    // Reached only when the dialog returned a frame, so Cancel leaves both the frame and the
    // modified flag untouched.
    project.m_State.ConfigModified = true;
    // The command page greys its byte-swap and time-out rows by the frame's data fields.
    m_view.ShowRows(item, FrameEditedRows(project, item));
}

void NodeCommandUi::ShowContextMenu(const wxPoint& at) {
    const EditEnabling enabling = Enabling();
    // When showContextMenu is false, no menu appears at all, even for a selected item.
    if (!enabling.showContextMenu) return;

    wxMenu menu;
    // Every entry is always added, in this fixed order, and its own flag greys it rather than
    // leaving it out.
    const std::pair<int, bool> entries[] = {
        {Cmd::ContextAddNode, enabling.contextAddNode},
        {Cmd::ContextDeleteNode, enabling.contextDeleteNode},
        {Cmd::ContextAddCommand, enabling.contextAddCommand},
        {Cmd::ContextDeleteCommand, enabling.contextDeleteCommand},
        {Cmd::ContextCopyNode, enabling.copyNode},
        {Cmd::ContextPasteNode, enabling.pasteNode},
    };
    for (const auto& [id, enabled] : entries) {
        // FindCommand(id) is dereferenced directly, so every id in entries needs an entry in the
        // command table.
        menu.Append(ToolkitId(id), ShownToWx(FindCommand(id)->menuText), ShownToWx(CommandPrompt(id)));
        menu.Enable(ToolkitId(id), enabled);
    }
    ProjectTreeCtrl* tree = m_view.Tree();
    const int chosen = m_popup(*tree, menu, at);
    if (chosen == wxID_NONE) return;
    // The chosen entry travels the ordinary route to the main window.
    wxCommandEvent command(wxEVT_MENU, chosen);
    command.SetEventObject(tree);
    tree->ProcessWindowEvent(command);
}

void NodeCommandUi::ShowContextMenuAtSelection() {
    ProjectTreeCtrl* tree = m_view.Tree();
    const wxTreeItemId item = tree->GetSelection();
    // Shows nothing without a selection, or for an item that carries no ItemRef, such as the
    // hidden root.
    if (!item.IsOk() || !tree->RefOf(item)) return;
    tree->EnsureVisible(item);
    // Just below the item's label, which stays readable; the pointer may be anywhere.
    wxRect label;
    // Scrolling into view first matters because GetBoundingRect fails for an item that is not
    // visible, and in that case no menu opens.
    if (!tree->GetBoundingRect(item, label, true)) return;
    // For example, a label spanning y 40 to 57 (height 18) places the menu's top-left corner at
    // the label's left edge and y 58.
    ShowContextMenu(label.GetBottomLeft() + wxPoint(0, 1));
}

void NodeCommandUi::OnRightClick(wxTreeEvent& event) {
    ProjectTreeCtrl* tree = m_view.Tree();
    const wxTreeItemId item = event.GetItem();
    if (item.IsOk()) {
        // The menu's commands act on the selected item, so the click selects first.
        if (tree->GetSelection() != item) tree->SelectItem(item);
        ShowContextMenu(event.GetPoint());
    }
    // The flag is set even when the click hit no item, so the menu event that follows is swallowed
    // either way. CallAfter clears it once pending events are handled, so a later Menu key still
    // works.
    m_menuAnsweredByClick = true;
    tree->CallAfter([this] { m_menuAnsweredByClick = false; });
}

void NodeCommandUi::OnItemMenu(wxTreeEvent&) {
    // The Menu key; after a right click the click has shown the menu already.
    if (std::exchange(m_menuAnsweredByClick, false)) return;
    ShowContextMenuAtSelection();
}

void NodeCommandUi::OnContextMenu(wxContextMenuEvent& event) {
    // Shift+F10 comes without a position; one with a position is a mouse press, which is
    // answered by the tree's right click (or, off the items, by no menu).
    if (event.GetPosition() != wxDefaultPosition) {
        event.Skip();
        return;
    }
    ShowContextMenuAtSelection();
}

void NodeCommandUi::OnDoubleClick(wxMouseEvent& event) {
    // The tree keeps its own double-click behaviour.
    event.Skip();
    ProjectTreeCtrl* tree = m_view.Tree();
    int flags = 0;
    // A click on empty space gives an invalid id, for which RefOf returns nothing, and the method
    // then returns.
    const wxTreeItemId hit = tree->HitTest(event.GetPosition(), flags);
    const std::optional<ItemRef> item = tree->RefOf(hit);
    if (!item || !OpensFrameDialog(m_view.GetProject(), *item)) return;
    tree->SelectItem(hit);
    // Open the dialog once the click is over, not inside the tree's mouse handling.
    if (m_frameEditPending) return;
    // Further double-clicks before the deferred call runs are dropped, so only one dialog opens.
    // The flag is cleared before EditFrameOf, so a double-click after the dialog closes works
    // again. The ref is copied into the lambda.
    m_frameEditPending = true;
    tree->CallAfter([this, ref = *item] {
        m_frameEditPending = false;
        EditFrameOf(ref);
    });
}
