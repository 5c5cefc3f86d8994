#include <wx/button.h>
#include <wx/combobox.h>
#include <wx/textctrl.h>

#include "GuiDriver.h"
#include "app/BottomBar.h"
#include "editor/ui/InPlaceEditors.h"
#include "editor/ui/ProjectTreeCtrl.h"
#include "editor/ui/ProjectView.h"
#include "platform/ui/FlexGrid.h"
#include "platform/ui/WxText.h"
#include "res/CommandTable.h"

namespace {

class InPlaceEditTest : public ShellTest {
protected:
    void SetUp() override {
        ShellTest::SetUp();
        ASSERT_NE(StartProgram(), nullptr);
    }

    ProjectView* View() { return shell->Frame()->View(); }
    FlexGrid* Grid() { return View()->Grid(); }
    wxComboBox* Combo() { return View()->Editors().Combo(); }
    wxTextCtrl* EditBox() { return View()->Editors().EditBox(); }
    BottomBar* Bar() { return shell->Frame()->GetBottomBar(); }

    void Select(const ItemRef& ref) {
        const wxTreeItemId item = View()->Tree()->Find(ref);
        ASSERT_TRUE(item.IsOk());
        View()->Tree()->SelectItem(item);
    }

    // A left click on a grid cell, as the grid reports it.
    void Click(int row, int col = 1) {
        wxGridEvent click(Grid()->GetId(), wxEVT_GRID_CELL_LEFT_CLICK, Grid(), row, col);
        Grid()->ProcessWindowEvent(click);
    }

    void Type(const std::string& text) {
        ASSERT_TRUE(EditBox()->IsShown());
        EditBox()->SetValue(ToWx(text));
    }
    void PressEnter() {
        wxCommandEvent enter(wxEVT_TEXT_ENTER, EditBox()->GetId());
        enter.SetEventObject(EditBox());
        EditBox()->ProcessWindowEvent(enter);
    }
    void Choose(const std::string& choice) {
        ASSERT_TRUE(Combo()->IsShown());
        const int index = Combo()->FindString(ToWx(choice), true);
        ASSERT_NE(index, wxNOT_FOUND) << choice;
        Combo()->SetSelection(index);
        wxCommandEvent selected(wxEVT_COMBOBOX, Combo()->GetId());
        selected.SetEventObject(Combo());
        selected.SetInt(index);
        Combo()->ProcessWindowEvent(selected);
    }

    std::string Cell(int row) { return FromWx(Grid()->Text(row, 1)); }
    bool Grey(int row) { return Grid()->Background(row, 1) == ProjectView::kReadOnlyColour; }
    std::vector<std::string> ComboItems() {
        std::vector<std::string> items;
        for (const wxString& s : Combo()->GetStrings()) items.push_back(FromWx(s));
        return items;
    }

    CONFIG& Subnet(int slot) { return project().m_Config[slot]; }
};

}  // namespace

TEST_F(InPlaceEditTest, TypedValueGoesIntoTheModelOnEnter) {
    Select({ItemKind::Subnet, 2, 0});
    const std::string title = Title();
    Bar()->SelectPage(BottomBar::NewsPage);
    Click(7);
    EXPECT_EQ(Bar()->SelectedPage(), BottomBar::InfoPage);
    EXPECT_EQ(Bar()->InfoText(),
              "After the gateway sends a request, it will wait for the Modbus slave's response for the set "
              "time. The "
              "range of the parameter value is 300 to 60000ms. ");
    ASSERT_TRUE(EditBox()->IsShown());
    EXPECT_FALSE(Combo()->IsShown());
    EXPECT_EQ(FromWx(EditBox()->GetValue()), "300");
    long from = 0, to = 0;
    EditBox()->GetSelection(&from, &to);
    EXPECT_EQ(from, 0);
    EXPECT_EQ(to, 3);  // the whole text is selected

    Type("1000");
    PressEnter();
    EXPECT_EQ(Subnet(2).m_master.m_strRespTimeout, "1000");
    EXPECT_EQ(Cell(7), "1000");
    EXPECT_FALSE(EditBox()->IsShown());
    EXPECT_FALSE(View()->Editors().IsOpen());
    EXPECT_TRUE(project().m_State.ConfigModified);
    EXPECT_EQ(Title(), title);  // the title carries no modified mark
    EXPECT_TRUE(prompt.asked.empty());
}

TEST_F(InPlaceEditTest, ChoiceGoesIntoTheModel) {
    Select({ItemKind::Subnet, 2, 0});
    for (int i = 0; i < 2; ++i) Subnet(2).m_command[i].m_strFastOutput = "Enable";
    Click(9);
    ASSERT_TRUE(Combo()->IsShown());
    EXPECT_FALSE(EditBox()->IsShown());
    EXPECT_EQ(ComboItems(), (std::vector<std::string>{"Cycle", "Forbidden", "Change of Value"}));
    EXPECT_EQ(FromWx(Combo()->GetStringSelection()), "Change of Value");  // opens on the current value

    Choose("Cycle");
    EXPECT_EQ(Subnet(2).m_master.m_strOutputMode, "Cycle");
    EXPECT_EQ(Subnet(2).m_command[0].m_strFastOutput, "Disable");
    EXPECT_EQ(Subnet(2).m_command[1].m_strFastOutput, "Disable");
    EXPECT_EQ(Cell(9), "Cycle");
    EXPECT_TRUE(Grey(10));
    EXPECT_FALSE(Combo()->IsShown());
    EXPECT_TRUE(project().m_State.ConfigModified);
}

TEST_F(InPlaceEditTest, RefusedValueShowsItsMessageAndTheStoredValue) {
    Select({ItemKind::Command, 1, 2});  // the write command
    const std::string stored = Subnet(1).m_command[1].m_strMappingAddress;
    Click(4);
    Type("3ff");
    PressEnter();
    EXPECT_EQ(prompt.Ids(), std::vector<int>{498});
    EXPECT_EQ(Messages(), std::vector<std::string>{"Output command start at 4000H(Hex)"});
    EXPECT_EQ(Subnet(1).m_command[1].m_strMappingAddress, stored);
    EXPECT_EQ(Cell(4), stored + "H");
    EXPECT_TRUE(project().m_State.ConfigModified);

    // A silent refusal still shows the stored value.
    Select({ItemKind::Subnet, 1, 0});
    Click(7);
    Type("0300");
    PressEnter();
    EXPECT_EQ(Subnet(1).m_master.m_strRespTimeout, "300");
    EXPECT_EQ(Cell(7), "300");
    EXPECT_EQ(prompt.asked.size(), 1u);
}

TEST_F(InPlaceEditTest, EditorsCoverTheCellButItsRightEnd) {
    Select({ItemKind::Subnet, 2, 0});
    Click(7);
    ASSERT_TRUE(EditBox()->IsShown());
    EXPECT_EQ(EditBox()->GetSize().x, Grid()->CellRect(7, 1).width - 19);
    Click(9);
    ASSERT_TRUE(Combo()->IsShown());
    EXPECT_EQ(Combo()->GetSize().x, Grid()->CellRect(9, 1).width - 19);
    Combo()->Dismiss();
}

TEST_F(InPlaceEditTest, EscapeLeavesTheModelAsItWas) {
    // Escape commits nothing: not the typed text, and not the cell's own text either,
    // whose commit would rename a node, ask the PLC question or mark the project.
    struct Case {
        const char* name;
        ItemRef item;
        int row;
        const char* typed;  // nullptr: Escape right after the editor opened
    } cases[] = {
        {"typed time-out", {ItemKind::Subnet, 2, 0}, 7, "1000"},
        {"node of a name of its own", {ItemKind::Node, 1, 1}, 0, nullptr},
        {"start address in the PLC numbering", {ItemKind::Command, 1, 1}, 2, nullptr},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Subnet(1).m_node[0].m_strName = "Pump-A";
        Subnet(1).m_command[0].m_strFunctionCode = "3";
        Subnet(1).m_command[0].m_strStartAddress = "40010";
        View()->RefreshTree();  // the tree shows the node's own name
        project().m_State.ConfigModified = false;
        const Project before = project();
        prompt.asked.clear();
        Select(c.item);
        const std::string label = FromWx(View()->Tree()->GetItemText(View()->Tree()->GetSelection()));
        const std::string cell = Cell(c.row);
        Click(c.row);
        ASSERT_TRUE(EditBox()->IsShown());
        if (c.typed) Type(c.typed);

        wxKeyEvent escape(wxEVT_CHAR_HOOK);
        escape.m_keyCode = WXK_ESCAPE;
        escape.SetEventObject(EditBox());
        EditBox()->ProcessWindowEvent(escape);
        wxYield();  // a commit deferred by the focus change would run here

        EXPECT_FALSE(View()->Editors().IsOpen());
        EXPECT_FALSE(EditBox()->IsShown());
        EXPECT_TRUE(project() == before);
        EXPECT_FALSE(project().m_State.ConfigModified);
        EXPECT_EQ(Cell(c.row), cell);
        EXPECT_EQ(FromWx(View()->Tree()->GetItemText(View()->Tree()->GetSelection())), label);
        EXPECT_TRUE(prompt.asked.empty());
    }
}

TEST_F(InPlaceEditTest, ClickingAnotherCellCommitsTheOpenEditFirst) {
    Select({ItemKind::Subnet, 2, 0});
    Click(7);
    Type("1000");
    Click(8);
    EXPECT_EQ(Subnet(2).m_master.m_strRespTimeout, "1000");
    EXPECT_EQ(Cell(7), "1000");
    // The new cell has its own editor with its own text; the old text went nowhere else.
    ASSERT_TRUE(EditBox()->IsShown());
    EXPECT_EQ(FromWx(EditBox()->GetValue()), "0");
    EXPECT_EQ(View()->Editors().Session().Target().row, 8);
    EXPECT_EQ(Cell(8), "0");
}

TEST_F(InPlaceEditTest, CommandsAndTreeChangesCommitTheOpenEdit) {
    Select({ItemKind::Subnet, 2, 0});
    Click(11);
    Type("20");
    Command(Cmd::FilePrint);
    EXPECT_EQ(Subnet(2).m_master.m_strScanRate, "20");
    EXPECT_FALSE(View()->Editors().IsOpen());

    Click(11);
    Type("30");
    Select({ItemKind::Subnet, 3, 0});
    EXPECT_EQ(Subnet(2).m_master.m_strScanRate, "30");
    EXPECT_EQ(Subnet(3).m_master.m_strScanRate, "10");
    EXPECT_EQ(Cell(11), "10");  // subnet 3's page

    Click(11);
    Type("40");
    View()->RefreshTree();
    EXPECT_EQ(Subnet(3).m_master.m_strScanRate, "40");
    EXPECT_FALSE(EditBox()->IsShown());
}

TEST_F(InPlaceEditTest, LabelClickGivesHelpOnly) {
    Select({ItemKind::Subnet, 2, 0});
    Click(16, 0);
    EXPECT_EQ(Bar()->InfoText(),
              "The default value is Disable. \r\nWhen it is enable, if a fast scan command get incorrect "
              "response for "
              "N times, this command will be demoted to a slow scan command. This parameter is valid for "
              "Modbus read "
              "command and cycle write command.");
    EXPECT_FALSE(View()->Editors().IsOpen());
    EXPECT_FALSE(Combo()->IsShown());
    EXPECT_FALSE(EditBox()->IsShown());
}

TEST_F(InPlaceEditTest, GatedRowOpensNothing) {
    Select({ItemKind::Subnet, 1, 0});
    Click(16);  // Auto Demotion on Subnet 1 of the three-subnet model
    EXPECT_FALSE(View()->Editors().IsOpen());
    Select({ItemKind::Command, 1, 1});
    Click(0);  // the slave address is the node's
    EXPECT_FALSE(View()->Editors().IsOpen());
    EXPECT_EQ(Bar()->InfoText(), "Modbus slave address");
}

TEST_F(InPlaceEditTest, ProfinetRowRunsTheModuleDialogAndRebuilds) {
    int runs = 0;
    View()->SetProfinetConfigAction([&] {
        ++runs;
        project().m_Config[1].m_node[0].m_strName = "Changed";
    });
    Select({ItemKind::Root, 0, 0});
    Click(7);
    EXPECT_EQ(runs, 0);  // the byte totals open nothing
    EXPECT_FALSE(View()->Editors().IsOpen());
    Click(9, 0);
    EXPECT_EQ(runs, 0);
    Click(9);
    EXPECT_EQ(runs, 1);
    EXPECT_EQ(View()->Tree()->GetItemText(View()->Tree()->Find({ItemKind::Node, 1, 1})), "Changed");
    EXPECT_EQ(View()->Tree()->SelectedRef(), (ItemRef{ItemKind::Root, 0, 0}));
    EXPECT_FALSE(project().m_State.ConfigModified);
}

TEST_F(InPlaceEditTest, ProfinetRowOpensTheModuleDialog) {
    Select({ItemKind::Subnet, 1, 0});
    Click(11);  // an edit left open is committed before the dialog
    Type("20");
    Select({ItemKind::Root, 0, 0});
    std::string title;
    dialogs.Then([&](wxDialog& dialog) {
        title = FromWx(dialog.GetTitle());
        dialog.EndModal(wxID_CANCEL);
    });
    Click(9);
    EXPECT_TRUE(dialogs.Done());
    EXPECT_FALSE(title.empty());
    EXPECT_EQ(View()->Tree()->SelectedRef(), (ItemRef{ItemKind::Root, 0, 0}));
    EXPECT_EQ(Subnet(1).m_master.m_strScanRate, "20");
}

TEST_F(InPlaceEditTest, NodeAddressRenamesTheTreeItem) {
    Select({ItemKind::Node, 1, 1});
    Click(0);
    Type("5");
    PressEnter();
    EXPECT_EQ(Subnet(1).m_node[0].m_strAddress, "5");
    EXPECT_EQ(View()->Tree()->GetItemText(View()->Tree()->Find({ItemKind::Node, 1, 1})), "Node-5");
    EXPECT_EQ(Subnet(1).m_command[0].m_strSlaveAddress, "5");
}

TEST_F(InPlaceEditTest, ProtocolChangeAskedAndConfirmedEmptiesTheBranch) {
    Select({ItemKind::Subnet, 1, 0});
    prompt = ScriptedPrompt({PromptAnswer::Ok});
    Click(0);
    Choose("Modbus Slave");
    EXPECT_EQ(prompt.Ids(), std::vector<int>{484});
    EXPECT_EQ(Subnet(1).m_strProtocol, "Modbus Slave");
    EXPECT_EQ(Subnet(1).m_nNodeCount, 0);
    const wxTreeItemId subnet = View()->Tree()->Find({ItemKind::Subnet, 1, 0});
    EXPECT_FALSE(View()->Tree()->ItemHasChildren(subnet));
    EXPECT_EQ(View()->Tree()->SelectedRef(), (ItemRef{ItemKind::Subnet, 1, 0}));
    EXPECT_EQ(Cell(0), "Modbus Slave");
    EXPECT_EQ(Cell(5), "1");  // the slave page's own slave address row
    EXPECT_FALSE(Grey(5));
}

TEST_F(InPlaceEditTest, ProtocolChangeCancelledKeepsEverything) {
    Select({ItemKind::Subnet, 1, 0});
    prompt = ScriptedPrompt({PromptAnswer::Cancel});
    Click(0);
    Choose("Custom Protocol");
    EXPECT_EQ(Subnet(1).m_strProtocol, "Modbus Master");
    EXPECT_EQ(Subnet(1).m_nNodeCount, 1);
    EXPECT_TRUE(View()->Tree()->ItemHasChildren(View()->Tree()->Find({ItemKind::Subnet, 1, 0})));
    EXPECT_EQ(Cell(0), "Modbus Master");
}

TEST_F(InPlaceEditTest, ProtocolCommitKeepsTheTreeAsTheUserOpenedIt) {
    ProjectTreeCtrl* tree = View()->Tree();
    const wxTreeItemId subnet1 = tree->Find({ItemKind::Subnet, 1, 0});
    const wxTreeItemId subnet2 = tree->Find({ItemKind::Subnet, 2, 0});
    tree->Expand(subnet1);
    tree->Expand(subnet2);
    tree->Collapse(tree->Find({ItemKind::Node, 2, 1}));
    Select({ItemKind::Subnet, 2, 0});
    prompt = ScriptedPrompt({PromptAnswer::Cancel});
    Click(0);
    Choose("Modbus Slave");
    ASSERT_EQ(prompt.Ids(), std::vector<int>{484});
    EXPECT_TRUE(tree->IsExpanded(tree->Find({ItemKind::Subnet, 1, 0})));
    EXPECT_TRUE(tree->IsExpanded(tree->Find({ItemKind::Subnet, 2, 0})));
    EXPECT_FALSE(tree->IsExpanded(tree->Find({ItemKind::Node, 2, 1})));
    EXPECT_FALSE(tree->IsExpanded(tree->Find({ItemKind::Subnet, 3, 0})));
    EXPECT_EQ(tree->SelectedRef(), (ItemRef{ItemKind::Subnet, 2, 0}));
}

TEST_F(InPlaceEditTest, LosingTheFocusCommitsTheEditBox) {
    Select({ItemKind::Subnet, 2, 0});
    shell->Frame()->Raise();
    Click(8);
    if (!PumpUntil([&] { return wxWindow::FindFocus() == EditBox(); }, std::chrono::seconds(2)))
        GTEST_SKIP() << "the display gives this window no keyboard focus";
    Type("2500");
    View()->Tree()->SetFocus();
    EXPECT_TRUE(PumpUntil([&] { return !View()->Editors().IsOpen(); }));
    EXPECT_EQ(Subnet(2).m_master.m_strPollDelay, "2500");
    EXPECT_EQ(Cell(8), "2500");
    EXPECT_FALSE(EditBox()->IsShown());
}

TEST_F(InPlaceEditTest, ClosingTheComboWithoutAChoiceKeepsTheModel) {
    Select({ItemKind::Subnet, 2, 0});  // RTU: 7 data bits would be refused
    shell->Frame()->Raise();
    Click(2);
    ASSERT_TRUE(Combo()->IsShown());
    EXPECT_EQ(FromWx(Combo()->GetStringSelection()), "8");
    // Let the list drop down, then close it and leave the combo.
    for (int i = 0; i < 10; ++i) {
        wxYield();
        wxMilliSleep(10);
    }
    Combo()->Dismiss();
    View()->Tree()->SetFocus();
    Click(3);  // a click elsewhere commits in any case
    EXPECT_EQ(Subnet(2).m_master.m_strDataBits, "8");
    EXPECT_EQ(Cell(2), "8");
    EXPECT_TRUE(prompt.asked.empty());
    // The parity combo is open now, on the current value.
    ASSERT_TRUE(Combo()->IsShown());
    EXPECT_EQ(View()->Editors().Session().Target().row, 3);
    EXPECT_EQ(FromWx(Combo()->GetStringSelection()), "None");
    Choose("Even");
    EXPECT_EQ(Subnet(2).m_master.m_strParity, "Even");
}

TEST_F(InPlaceEditTest, SevenDataBitsOnRtuComeBackAsEight) {
    Select({ItemKind::Subnet, 2, 0});
    Click(2);
    Choose("7");
    EXPECT_EQ(prompt.Ids(), std::vector<int>{64089});
    EXPECT_EQ(Subnet(2).m_master.m_strDataBits, "8");
    EXPECT_EQ(Cell(2), "8");
}

TEST_F(InPlaceEditTest, ResizingTheGridEndsTheEdit) {
    Select({ItemKind::Subnet, 2, 0});
    Click(7);
    Type("1000");
    const wxSize size = Grid()->GetSize();
    Grid()->SetSize(wxSize(size.x + 40, size.y));
    EXPECT_TRUE(PumpUntil([&] { return !View()->Editors().IsOpen(); }));
    EXPECT_EQ(Subnet(2).m_master.m_strRespTimeout, "1000");
}

// The combo's list drops down on its own once the combo opens: that is no closing.
TEST_F(InPlaceEditTest, TheDroppedDownListKeepsTheEditorOpen) {
    shell->Frame()->Raise();
    Select({ItemKind::Subnet, 2, 0});
    Click(9);
    PumpUntil([] { return false; }, std::chrono::milliseconds(300));
    EXPECT_TRUE(View()->Editors().IsOpen());
    Combo()->Dismiss();
    Click(7);
    PumpUntil([] { return false; }, std::chrono::milliseconds(300));
    EXPECT_TRUE(View()->Editors().IsOpen());
    EXPECT_EQ(View()->Editors().Session().Target().row, 7);
}
