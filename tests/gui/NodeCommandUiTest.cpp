/*
 * Runs the whole program through ShellTest on its example project and drives the project tree with
 * real mouse and keyboard input, while a chooser installed on the node command handler answers
 * each context menu without showing it. Dialogs that a command will open are queued on `dialogs`
 * before that command runs, one answer per dialog in order of appearance. Each test then reads the
 * result back from the project's subnet configs, the tree's labels and expansion, the toolbar
 * state and the property grid. Tests with several cases call StartProgram and Stop once per case.
 */
#include <wx/checkbox.h>
#include <wx/listbox.h>
#include <wx/menu.h>
#include <wx/textctrl.h>
#include <wx/toolbar.h>

#include "GuiDriver.h"
#include "editor/ui/CommandSelectDialog.h"
#include "editor/ui/NodeCommandUi.h"
#include "editor/ui/ProjectTreeCtrl.h"
#include "editor/ui/ProjectView.h"
#include "editor/ui/TipDialog.h"
#include "editor/ui/UserCommandDialog.h"
#include "platform/ui/FlexGrid.h"
#include "support/ItemRefs.h"

namespace {

// The running program with its example project: "Node-1" with a read and a write command
// in each of subnets 1 to 3.
class NodeCommandUiTest : public ShellTest {
protected:
    void StartProgram() {
        // Hides the base StartProgram so that every test also gets the menu chooser; the chooser
        // is installed only once the base has returned a frame.
        ASSERT_NE(ShellTest::StartProgram(), nullptr);
        // The context menu shows nothing on screen: the test chooses the entry.
        shell->Frame()->NodeCommands()->SetPopupChooser([this](wxWindow&, wxMenu& menu, const wxPoint&) {
            // Every popup replaces the record, so menuEntries always describes the most recent
            // menu only.
            menuEntries.clear();
            // A disabled entry gets an " (off)" suffix, so one vector comparison checks labels,
            // order and enabled state together, e.g. "Delete Command (off)".
            for (const wxMenuItem* item : menu.GetMenuItems())
                menuEntries.push_back(std::string(item->GetItemLabelText().utf8_str()) +
                                      (item->IsEnabled() ? "" : " (off)"));
            // The returned id is the entry picked; RightClick sets menuChoice before clicking, and
            // wxID_NONE stands for a dismissed menu.
            return menuChoice;
        });
    }

    ProjectView* View() { return shell->Frame()->View(); }
    ProjectTreeCtrl* Tree() { return View()->Tree(); }

    // A reference with no tree item records a failure naming its kind, slot and index, and the
    // invalid id is still returned to the caller.
    wxTreeItemId Item(const ItemRef& ref) {
        const wxTreeItemId item = Tree()->Find(ref);
        EXPECT_TRUE(item.IsOk()) << static_cast<int>(ref.kind) << " " << ref.slot << " " << ref.index;
        return item;
    }
    void Select(const ItemRef& ref) { Tree()->SelectItem(Item(ref)); }

    // A real right click on the item's label; the chooser above answers the menu.
    void RightClick(const ItemRef& ref, int choice) {
        // Command ids are passed through ToolkitId to match the ids the menu items carry;
        // wxID_NONE is kept as it is, since it picks no entry.
        menuChoice = choice == wxID_NONE ? wxID_NONE : ToolkitId(choice);
        // Cleared before the click, so a click that opens no menu leaves the list empty, which the
        // root case relies on.
        menuEntries.clear();
        // The click goes to screen coordinates, so the main window must be in front; a failed
        // ASSERT returns from this helper only.
        ASSERT_TRUE(input.Front(shell->Frame())) << "the main window never became active";
        input.Click(TreeItemPoint(Tree(), Item(ref)), wxMOUSE_BTN_RIGHT);
    }

    // A real double-click on the item's label, in the active main window.
    void DoubleClick(const ItemRef& ref) {
        // Same precondition as RightClick: the double-click is real input and only reaches the
        // tree if the main window is active.
        ASSERT_TRUE(input.Front(shell->Frame())) << "the main window never became active";
        input.DoubleClick(TreeItemPoint(Tree(), Item(ref)));
    }

    bool ToolEnabled(int id) {
        // Update-UI handlers set tool states only when they run, so the frame is updated
        // recursively first; without it the tool reports its state from before the latest
        // selection.
        shell->Frame()->UpdateWindowUI(wxUPDATE_UI_RECURSE);
        return shell->Frame()->GetToolBar()->GetToolEnabled(ToolkitId(id));
    }

    // Converted to UTF-8 std::string so labels compare directly with string literals.
    std::string Label(const wxTreeItemId& item) { return std::string(Tree()->GetItemText(item).utf8_str()); }
    // Collects the labels of the direct children, top to bottom; a reference with no children, or
    // no item, gives an empty vector.
    std::vector<std::string> Children(const ItemRef& ref) {
        std::vector<std::string> labels;
        wxTreeItemIdValue cookie;
        const wxTreeItemId parent = Item(ref);
        for (auto child = Tree()->GetFirstChild(parent, cookie); child.IsOk();
             child = Tree()->GetNextChild(parent, cookie))
            labels.push_back(Label(child));
        return labels;
    }

    // Turns subnet 1 into a polling User Config subnet with "Node-1" and no commands.
    void MakeUserConfigSubnet() {
        // m_Config is indexed by subnet number, so this is subnet 1, as m_Config[2] belongs to
        // NodeItem(2, 1).
        CONFIG& subnet = project().m_Config[1];
        subnet.m_strProtocol = "User Config";
        subnet.m_user.m_strCommMode = "Poll Mode";
        subnet.m_nCommandCount = 0;
        // The project is edited directly above, so the tree is rebuilt from it to show the new
        // protocol and the empty command list.
        View()->RefreshTree();
    }

    // Subnet 1 as above with one general command on "Node-1", its frame left all zero.
    void AddZeroFrameCommand() {
        MakeUserConfigSubnet();
        // Answers are queued in the order the dialogs appear: Cancel on the command dialog, which
        // leaves the frame zero, then OK on the hint that follows.
        dialogs.Then(DialogScript::Click(wxID_CANCEL));
        dialogs.Then(DialogScript::Click(wxID_OK));  // the hint
        Select({ItemKind::Node, 1, 1});
        Command(Cmd::AddCommand);
    }

    // Double-clicks a row of the Command Select list, then closes the list.
    static DialogScript::Action ChooseCommandRow(int row) {
        return [row](wxDialog& dialog) {
            EXPECT_EQ(dialog.GetTitle(), "Command Select");
            // Found by control id; a failed ASSERT inside the lambda ends only this action.
            auto* list = dynamic_cast<wxListBox*>(dialog.FindWindow(CommandSelectDialog::IDC_COMMAND_LIST));
            ASSERT_NE(list, nullptr);
            list->SetSelection(row);
            // The double-click is built by hand with the row in its int, as the list itself would
            // send it, and processed on the list so the dialog's own handler takes it.
            wxCommandEvent click(wxEVT_LISTBOX_DCLICK, CommandSelectDialog::IDC_COMMAND_LIST);
            click.SetEventObject(list);
            click.SetInt(row);
            list->ProcessWindowEvent(click);
            // Closing afterwards ends the list's modal loop so the command can go on.
            dialog.Close();
        };
    }

    int menuChoice = wxID_NONE;
    std::vector<std::string> menuEntries;
    RealInput input;
};

// Typing into an edit as a user does: the focus goes into it, the text changes, and the
// focus moves on to OK.
void Type(RealInput& input, wxDialog& dialog, int id, const char* text) {
    // Focus is moved with real input so that focus handlers run as for a user; ChangeValue sets
    // the text without a text event.
    auto* edit = dynamic_cast<wxTextCtrl*>(dialog.FindWindow(id));
    ASSERT_NE(edit, nullptr);
    ASSERT_TRUE(input.Focus(edit));
    edit->ChangeValue(text);
    // Moving the focus on to OK makes the edit lose focus with the new text already in it.
    ASSERT_TRUE(input.Focus(dialog.FindWindow(wxID_OK)));
}

void Check(wxDialog& dialog, int id) {
    auto* box = dynamic_cast<wxCheckBox*>(dialog.FindWindow(id));
    ASSERT_NE(box, nullptr);
    // SetValue sends no event, so the checkbox event is sent by hand with int 1 and the dialog
    // reacts as it would to a click.
    box->SetValue(true);
    wxCommandEvent event(wxEVT_CHECKBOX, id);
    event.SetEventObject(box);
    event.SetInt(1);
    box->ProcessWindowEvent(event);
}

}  // namespace

TEST_F(NodeCommandUiTest, ContextMenuOfANodeAddsAModbusCommand) {
    StartProgram();
    // Row 3 of Command Select is the read-input-register command, added as the node's third
    // command with function code "4" and index value "2".
    dialogs.Then(ChooseCommandRow(3));
    RightClick(NodeItem(2, 1), Cmd::ContextAddCommand);

    // A right click also selects the item it lands on.
    EXPECT_EQ(Label(Tree()->GetSelection()), "Node-1");
    EXPECT_EQ(menuEntries,
              (std::vector<std::string>{"Add Node", "Delete Node", "Add Command", "Delete Command (off)",
                                        "Copy Node", "Paste Node (off)"}));
    const CONFIG& subnet = project().m_Config[2];
    ASSERT_EQ(subnet.m_nCommandCount, 3);
    EXPECT_EQ(subnet.m_command[2].m_strFunctionCode, "4");
    EXPECT_EQ(subnet.m_command[2].m_nNodeIndex, 1);
    EXPECT_EQ(subnet.m_command[2].m_strIndexValue, "2");
    EXPECT_EQ(Children(NodeItem(2, 1)),
              (std::vector<std::string>{"03 Read Holding Register", "16 Preset Multiple Registers",
                                        "04 Read Input Register"}));
    // Subnet 1 still has its two commands: only the clicked node's subnet changes.
    EXPECT_EQ(project().m_Config[1].m_nCommandCount, 2);
    EXPECT_TRUE(project().m_State.ConfigModified);
    EXPECT_TRUE(prompt.asked.empty());
}

TEST_F(NodeCommandUiTest, ContextMenuShowsOnlyWhereItApplies) {
    StartProgram();
    // A root gets no menu at all, yet the right click still selects it.
    RightClick({ItemKind::Root, 0, 0}, Cmd::ContextAddNode);
    EXPECT_TRUE(menuEntries.empty());
    EXPECT_EQ(Label(Tree()->GetSelection()), "Ethernet");

    // On a command only Delete Command is enabled.
    RightClick(CommandItem(3, 1), wxID_NONE);
    EXPECT_EQ(menuEntries,
              (std::vector<std::string>{"Add Node (off)", "Delete Node (off)", "Add Command (off)",
                                        "Delete Command", "Copy Node (off)", "Paste Node (off)"}));

    // Copy a node, then paste it onto another subnet of the same protocol.
    RightClick(NodeItem(1, 1), Cmd::ContextCopyNode);
    // After the copy, Paste Node becomes enabled on a subnet; pasting brings subnet 3 from one
    // node and two commands to two nodes and four commands.
    RightClick({ItemKind::Subnet, 3, 0}, Cmd::ContextPasteNode);
    EXPECT_EQ(menuEntries.back(), "Paste Node");
    EXPECT_EQ(project().m_Config[3].m_nNodeCount, 2);
    EXPECT_EQ(project().m_Config[3].m_nCommandCount, 4);
    EXPECT_EQ(Children({ItemKind::Subnet, 3, 0}), (std::vector<std::string>{"Node-1", "Node-2"}));
}

TEST_F(NodeCommandUiTest, ToolbarDeletesActOnTheSelectedItem) {
    StartProgram();
    // The first root is selected: nothing to delete.
    EXPECT_FALSE(ToolEnabled(Cmd::DeleteNode));
    EXPECT_FALSE(ToolEnabled(Cmd::DeleteCommand));

    // A context menu on subnet 1's command that was dismissed does not decide the target.
    RightClick(CommandItem(1, 1), wxID_NONE);
    Select(CommandItem(2, 1));
    EXPECT_TRUE(ToolEnabled(Cmd::DeleteCommand));
    EXPECT_FALSE(ToolEnabled(Cmd::DeleteNode));
    Command(Cmd::DeleteCommand);
    EXPECT_EQ(project().m_Config[1].m_nCommandCount, 2);
    ASSERT_EQ(project().m_Config[2].m_nCommandCount, 1);
    // Deleting the first command of subnet 2 leaves the write command, now at index 0.
    EXPECT_EQ(project().m_Config[2].m_command[0].m_strFunctionCode, "16");
    EXPECT_EQ(Children(NodeItem(2, 1)), (std::vector<std::string>{"16 Preset Multiple Registers"}));

    Select(NodeItem(3, 1));
    EXPECT_TRUE(ToolEnabled(Cmd::DeleteNode));
    EXPECT_TRUE(ToolEnabled(Cmd::AddCommand));
    // Deleting the node removes its commands as well, and other subnets keep their nodes.
    Command(Cmd::DeleteNode);
    EXPECT_EQ(project().m_Config[3].m_nNodeCount, 0);
    EXPECT_EQ(project().m_Config[3].m_nCommandCount, 0);
    EXPECT_TRUE(Children({ItemKind::Subnet, 3, 0}).empty());
    EXPECT_EQ(project().m_Config[2].m_nNodeCount, 1);
    EXPECT_TRUE(project().m_State.ConfigModified);
}

TEST_F(NodeCommandUiTest, AddNodeFromTheEditMenu) {
    StartProgram();
    Select({ItemKind::Subnet, 1, 0});
    EXPECT_TRUE(ToolEnabled(Cmd::AddNode));
    Command(Cmd::AddNode);
    EXPECT_EQ(Children({ItemKind::Subnet, 1, 0}), (std::vector<std::string>{"Node-1", "Node-2"}));
    // The selection stays on the subnet, which is opened to show the new node.
    EXPECT_EQ(Label(Tree()->GetSelection()), "Subnet 1");
    EXPECT_TRUE(Tree()->IsExpanded(Item({ItemKind::Subnet, 1, 0})));
}

TEST_F(NodeCommandUiTest, UserConfigCommandTakesItsFrameFromTheDialog) {
    StartProgram();
    MakeUserConfigSubnet();
    // Control ids of the request half of the frame dialog.
    const auto& request = UserCommandDialog::kRequestIds;
    dialogs.Then([&](wxDialog& dialog) {
        EXPECT_EQ(dialog.GetTitle(), "Node-1 Command-1");
        // Each box is checked before its field is typed into, as a user would do.
        Check(dialog, request.headerBox);
        Type(input, dialog, request.header, "01 03");
        Check(dialog, request.dataBox);
        Type(input, dialog, request.address, "4000");
        Check(dialog, request.tailBox);
        DialogScript::Click(wxID_OK)(dialog);
    });
    // After the frame dialog an information hint follows; its title is checked below.
    dialogs.Then(DialogScript::Click(wxID_OK));  // the hint after the dialog
    Select(NodeItem(1, 1));
    Command(Cmd::AddCommand);

    const CONFIG& subnet = project().m_Config[1];
    ASSERT_EQ(subnet.m_nCommandCount, 1);
    EXPECT_EQ(subnet.m_command[0].m_strFunctionCode, "101");
    // The expected frame starts all zero, gets the head copied to its start, and then has four
    // later bytes set.
    FrameBytes expected{};
    const std::uint8_t head[] = {0x17, 0x3C, 1, 0, 2, 0x01, 0x03, 0, 0, 0, 0, 0, 0, 0x40, 0, 1, 0, 0x10, 0};
    std::copy(std::begin(head), std::end(head), expected.begin());
    expected[29] = 2;
    expected[30] = 0x0d;
    expected[31] = 0x0a;
    expected[62] = 0xC4;
    EXPECT_EQ(subnet.m_command[0].m_byFrame, expected);
    EXPECT_EQ(Children(NodeItem(1, 1)), (std::vector<std::string>{"Command-1"}));
    EXPECT_EQ(dialogs.Titles().back(), "Dialog");

    // The command page: the request has a data field, so its byte swap is editable; the
    // response has none, so its rows are read-only.
    Select(CommandItem(1, 1));
    FlexGrid* grid = View()->Grid();
    EXPECT_EQ(grid->Text(0, 1), "1");
    EXPECT_EQ(grid->Background(2, 1), *wxWHITE);
    EXPECT_EQ(grid->Background(3, 1), ProjectView::kReadOnlyColour);
    EXPECT_EQ(grid->Background(4, 1), ProjectView::kReadOnlyColour);
}

TEST_F(NodeCommandUiTest, DoubleClickOnAUserConfigCommandEditsItsFrame) {
    StartProgram();
    AddZeroFrameCommand();
    // Cleared so that the check below shows that the frame edit itself marks the config as
    // changed.
    project().m_State.ConfigModified = false;

    const auto& response = UserCommandDialog::kResponseIds;
    dialogs.Then([&](wxDialog& dialog) {
        EXPECT_EQ(dialog.GetTitle(), "Node-1 Command-1");
        Check(dialog, response.dataBox);
        Type(input, dialog, response.address, "0010");
        DialogScript::Click(wxID_OK)(dialog);
    });
    dialogs.Then([](wxDialog& dialog) {
        // Ticking the hint's do-not-prompt box keeps the hint away on later edits.
        dynamic_cast<wxCheckBox*>(dialog.FindWindow(TipDialog::IDC_DO_NOT_PROMPT))->SetValue(true);
        DialogScript::Click(wxID_OK)(dialog);
    });
    DoubleClick(CommandItem(1, 1));
    // Waits until both scripted answers have been used, then FlushPendingDeletes destroys the
    // closed dialogs before the frame is read.
    ASSERT_TRUE(PumpUntil([&] { return dialogs.Done(); }));
    FlushPendingDeletes();
    const FrameBytes& frame = project().m_Config[1].m_command[0].m_byFrame;
    // The typed response address "0010" lands in bytes 42 and 43, and byte 44 is set by the ticked
    // data box.
    EXPECT_EQ(frame[42], 0x00);
    EXPECT_EQ(frame[43], 0x10);
    EXPECT_EQ(frame[44], 1);
    EXPECT_TRUE(project().m_State.ConfigModified);
    // The response now has a data field, so its swap row turns editable.
    EXPECT_EQ(View()->Grid()->Background(3, 1), *wxWHITE);

    // A double-click on a node opens nothing; on the command again, no hint follows.
    DoubleClick(NodeItem(1, 1));
    FlushPendingDeletes();
    EXPECT_EQ(dialogs.shown.size(), 5u);
    Tree()->Expand(Item(NodeItem(1, 1)));  // the node's double-click folded it
    // Only one answer is queued: Cancel on the frame dialog, since the hint was turned off above.
    dialogs.Then(DialogScript::Click(wxID_CANCEL));
    DoubleClick(CommandItem(1, 1));
    ASSERT_TRUE(PumpUntil([&] { return dialogs.Done(); }));
    FlushPendingDeletes();
    EXPECT_EQ(dialogs.shown.size(), 6u);
    // Cancel leaves the frame as the first edit left it.
    EXPECT_EQ(project().m_Config[1].m_command[0].m_byFrame, frame);
}

TEST_F(NodeCommandUiTest, FrameEditShowsTheSwapRowsByTheFrameItGave) {
    StartProgram();
    AddZeroFrameCommand();
    INSTRUCTION& command = project().m_Config[1].m_command[0];
    // Non-default values, so the grid rows can be compared against them afterwards.
    command.m_strByteSwap = "Double-byte Swap";
    command.m_strRespByteSwap = "Four-byte Register Swap";
    command.m_strTimeoutAction = "Hold";
    Select(CommandItem(1, 1));

    // The request gets a data field, the response has none.
    const auto& request = UserCommandDialog::kRequestIds;
    dialogs.Then([&](wxDialog& dialog) {
        Check(dialog, request.dataBox);
        DialogScript::Click(wxID_OK)(dialog);
    });
    dialogs.Then(DialogScript::Click(wxID_OK));  // the hint
    DoubleClick(CommandItem(1, 1));
    ASSERT_TRUE(PumpUntil([&] { return dialogs.Done(); }));
    FlushPendingDeletes();

    FlexGrid* grid = View()->Grid();
    // Grid rows 2 to 4 with the text each shows and whether it is greyed as read-only.
    struct Row {
        int row;
        const char* text;
        bool grey;
    } rows[] = {
        {2, "Double-byte Swap", false},
        {3, "No Swap", true},
        {4, "Clear", true},
    };
    for (const Row& r : rows) {
        SCOPED_TRACE(r.row);
        EXPECT_EQ(grid->Text(r.row, 1), r.text);
        EXPECT_EQ(grid->Background(r.row, 1), r.grey ? ProjectView::kReadOnlyColour : *wxWHITE);
    }
    // Only the cells changed.
    EXPECT_EQ(command.m_strByteSwap, "Double-byte Swap");
    EXPECT_EQ(command.m_strRespByteSwap, "Four-byte Register Swap");
    EXPECT_EQ(command.m_strTimeoutAction, "Hold");
    EXPECT_EQ(command.m_byFrame[15], 1);
}

TEST_F(NodeCommandUiTest, TheMainWindowHasTheKeysAgainAfterTheFrameDialogAndItsHint) {
    using Answer = std::function<void(wxDialog&)>;
    // Each helper returns an answer that brings the dialog to the front and acts with real input.
    const auto click = [this](int id) {
        return [this, id](wxDialog& d) {
            ASSERT_TRUE(input.Front(&d));
            input.Click(WindowPoint(d.FindWindow(id)));
        };
    };
    const auto key = [this](int code) {
        return [this, code](wxDialog& d) {
            ASSERT_TRUE(input.Front(&d));
            input.Key(code);
        };
    };
    // Moves the focus onto OK with real input and presses space there, with no click.
    const auto spaceOnOk = [this](wxDialog& d) {
        ASSERT_TRUE(input.Focus(d.FindWindow(wxID_OK)));
        input.Key(WXK_SPACE);
    };
    const struct {
        const char* name;
        Answer frameDialog;
        Answer hint;  // none: the hint is turned off
    } cases[] = {
        {"OK clicked, Enter in the hint", click(wxID_OK), key(WXK_RETURN)},
        {"Escape, Escape in the hint", key(WXK_ESCAPE), key(WXK_ESCAPE)},
        {"Cancel clicked, OK clicked in the hint", click(wxID_CANCEL), click(wxID_OK)},
        {"space bar on OK, no hint", spaceOnOk, nullptr},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        StartProgram();
        AddZeroFrameCommand();
        // The hint is suppressed exactly in the case that has no answer for it.
        shell->Frame()->NodeCommands()->State().tipSuppressed = !c.hint;
        Select(CommandItem(1, 1));

        // Answered only once the dialog is up, so nothing closes it before its window is there.
        const auto answer = [](const Answer& a) {
            return [a](wxDialog& d) {
                a(d);
                // A dialog still modal after two seconds is reported and ended with Cancel, so
                // that the next case does not hang.
                if (!PumpUntil([&d] { return !d.IsModal(); }, std::chrono::seconds(2))) {
                    ADD_FAILURE() << "the dialog " << d.GetTitle().utf8_str().data() << " stayed open";
                    d.EndModal(wxID_CANCEL);
                }
            };
        };
        dialogs.Then(answer(c.frameDialog));
        if (c.hint) dialogs.Then(answer(c.hint));
        DoubleClick(CommandItem(1, 1));
        ASSERT_TRUE(PumpUntil([&] { return dialogs.Done(); }));
        FlushPendingDeletes();

        // An arrow key moves in the tree, and Ctrl+O reaches the main window's menu.
        EXPECT_TRUE(PumpUntil([&] { return shell->Frame()->IsActive(); }, std::chrono::seconds(2)));
        input.Key(WXK_UP);
        // The up arrow moves from the first command to its node, one item above.
        EXPECT_EQ(Tree()->SelectedRef(), NodeItem(1, 1));
        project().m_State.ConfigModified = false;
        const int opened = files.openAsked;
        input.Key('O', wxMOD_CONTROL);
        // Ctrl+O is counted as reaching the main menu by the test's file hook asking for a file to
        // open.
        EXPECT_TRUE(PumpUntil([&] { return files.openAsked == opened + 1; }, std::chrono::seconds(2)));
        // The program is stopped at the end of each case, since the next case starts its own.
        Stop();
    }
}

TEST_F(NodeCommandUiTest, NodeAndCommandOperationsKeepTheTreeAsOpened) {
    // Each operation changes one branch: the other branches keep how the user opened them,
    // the operation's target is opened, and only Add Node leaves the numbering alone.
    struct Case {
        const char* name;
        ItemRef target;
        int command;
        // Runs before the target is selected, so it may change the selection itself.
        std::function<void()> prepare;  // copies a node or scripts a dialog
        ItemRef selected;               // afterwards
        std::vector<ItemRef> opened;
        bool renumbered;
        // Labels of the children of the first item in `opened`.
        std::vector<std::string> children;  // of the first opened item
    } cases[] = {
        {"add node",
         {ItemKind::Subnet, 1, 0},
         Cmd::AddNode,
         nullptr,
         {ItemKind::Subnet, 1, 0},
         {{ItemKind::Subnet, 1, 0}},
         false,
         {"Node-1", "Node-2"}},
        {"add command",
         NodeItem(1, 1),
         Cmd::AddCommand,
         [this] { dialogs.Then(ChooseCommandRow(3)); },
         NodeItem(1, 1),
         {NodeItem(1, 1)},
         true,
         {"03 Read Holding Register", "16 Preset Multiple Registers", "04 Read Input Register"}},
        {"delete command",
         CommandItem(1, 1),
         Cmd::DeleteCommand,
         nullptr,
         NodeItem(1, 1),
         {NodeItem(1, 1)},
         true,
         {"16 Preset Multiple Registers"}},
        {"paste node",
         {ItemKind::Subnet, 1, 0},
         Cmd::ContextPasteNode,
         [this] {
             Select(NodeItem(1, 1));
             Command(Cmd::ContextCopyNode);
         },
         {ItemKind::Subnet, 1, 0},
         {NodeItem(1, 2), {ItemKind::Subnet, 1, 0}},
         true,
         {"03 Read Holding Register", "16 Preset Multiple Registers"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        StartProgram();
        // Subnet 2 and its node are open, subnet 3 is open with its node closed.
        for (const ItemRef& ref :
             {ItemRef{ItemKind::Subnet, 2, 0}, NodeItem(2, 1), ItemRef{ItemKind::Subnet, 3, 0}})
            Tree()->Expand(Item(ref));
        Tree()->Collapse(Item(NodeItem(3, 1)));
        Tree()->Collapse(Item({ItemKind::Subnet, 1, 0}));
        Tree()->Collapse(Item(NodeItem(1, 1)));
        for (int s = 1; s <= 3; ++s)
            for (int i = 0; i < 2; ++i) project().m_Config[s].m_command[i].m_strIndexValue = "7";
        if (c.prepare) c.prepare();
        Select(c.target);
        Command(c.command);

        EXPECT_EQ(Tree()->SelectedRef(), c.selected);
        for (const ItemRef& ref : c.opened) EXPECT_TRUE(Tree()->IsExpanded(Item(ref))) << ref.index;
        EXPECT_EQ(Children(c.opened.front()), c.children);
        EXPECT_TRUE(Tree()->IsExpanded(Item({ItemKind::Subnet, 2, 0})));
        EXPECT_TRUE(Tree()->IsExpanded(Item(NodeItem(2, 1))));
        EXPECT_TRUE(Tree()->IsExpanded(Item({ItemKind::Subnet, 3, 0})));
        EXPECT_FALSE(Tree()->IsExpanded(Item(NodeItem(3, 1))));
        // Add Node leaves the index values alone, and every other operation resets them.
        EXPECT_EQ(project().m_Config[2].m_command[0].m_strIndexValue, c.renumbered ? "0" : "7");
        // Every queued dialog answer must have been used by the operation.
        EXPECT_TRUE(dialogs.Done());
        Stop();
    }
}
