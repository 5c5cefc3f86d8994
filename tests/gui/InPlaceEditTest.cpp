#include <wx/button.h>
#include <wx/odcombo.h>
#include <wx/textctrl.h>

#include <optional>

#include "GuiDriver.h"
#include "ViewCellInput.h"
#include "WheelInput.h"
#include "app/BottomBar.h"
#include "editor/GridRowNames.h"
#include "editor/ui/InPlaceEditors.h"
#include "editor/ui/ProjectTreeCtrl.h"
#include "editor/ui/ProjectView.h"
#include "platform/ui/FlexGrid.h"
#include "platform/ui/WxText.h"
#include "res/CommandTable.h"

namespace {

// The editors driven by the real mouse and keyboard, so the toolkit makes every event
// (clicks, focus changes, the list's own keys) as it does for a user.
class InPlaceEditTest : public ShellTest {
protected:
    void SetUp() override {
        ShellTest::SetUp();
        ASSERT_NE(StartProgram(), nullptr);
        cells.emplace(View(), input);
        ASSERT_TRUE(input.Focus(View()->Tree())) << "the display gives the window no keyboard focus";
    }

    ProjectView* View() { return shell->Frame()->View(); }
    InPlaceEditors& Editors() { return View()->Editors(); }
    FlexGrid* Grid() { return View()->Grid(); }
    EditorCombo Combo() { return View()->Editors().Combo(); }
    wxTextCtrl* EditBox() { return View()->Editors().EditBox(); }
    BottomBar* Bar() { return shell->Frame()->GetBottomBar(); }

    void Select(const ItemRef& ref) {
        const wxTreeItemId item = View()->Tree()->Find(ref);
        ASSERT_TRUE(item.IsOk());
        View()->Tree()->SelectItem(item);
    }

    // A real click on a cell, real keys into the edit box (see ViewCellInput).
    void Click(int row, int col = 1, bool rightEnd = false) { ASSERT_TRUE(cells->Click(row, col, rightEnd)); }
    void Type(const std::string& text) { ASSERT_TRUE(cells->Type(text)); }
    void PressEnter() {
        input.Key(WXK_RETURN);
        EXPECT_TRUE(PumpUntil([&] { return !Editors().IsOpen(); }));
    }
    void Choose(const std::string& choice) { ASSERT_TRUE(cells->Choose(choice)); }

    std::string Cell(int row) { return FromWx(Grid()->Text(row, 1)); }
    bool Grey(int row) { return Grid()->Background(row, 1) == ProjectView::kReadOnlyColour; }
    std::vector<std::string> ComboItems() {
        std::vector<std::string> items;
        for (const wxString& s : Combo()->GetStrings()) items.push_back(FromWx(s));
        return items;
    }

    CONFIG& Subnet(int slot) { return project().m_Config[slot]; }

    RealInput input;
    std::optional<ViewCellInput> cells;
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
    EXPECT_EQ(FromWx(Combo()->GetString(Combo()->GetSelection())),
              "Change of Value");  // opens on the current value

    Choose("Cycle");
    EXPECT_EQ(Subnet(2).m_master.m_strOutputMode, "Cycle");
    EXPECT_EQ(Subnet(2).m_command[0].m_strFastOutput, "Disable");
    EXPECT_EQ(Subnet(2).m_command[1].m_strFastOutput, "Disable");
    EXPECT_EQ(Cell(9), "Cycle");
    EXPECT_TRUE(Grey(10));
    EXPECT_FALSE(Combo()->IsShown());
    EXPECT_TRUE(project().m_State.ConfigModified);
}

TEST_F(InPlaceEditTest, ChoiceClickedInTheListGoesIntoTheModel) {
    Select({ItemKind::Subnet, 2, 0});
    project().m_State.ConfigModified = false;
    Click(9);
    ASSERT_TRUE(cells->ClickChoice("Forbidden"));
    EXPECT_EQ(Subnet(2).m_master.m_strOutputMode, "Forbidden");
    EXPECT_EQ(Cell(9), "Forbidden");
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
    input.Key(WXK_ESCAPE);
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

        input.Key(WXK_ESCAPE);
        Spin();  // a commit deferred by the focus change would run here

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
    // The Configuration button covers the value cell but its right end.
    Click(9, 1, true);
    EXPECT_EQ(runs, 1);
    ASSERT_TRUE(View()->ConfigButton()->IsShown());
    input.Click(WindowPoint(View()->ConfigButton()));
    EXPECT_EQ(runs, 2);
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
    Click(9, 1, true);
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
    Click(8);
    Type("2500");
    input.Click(WindowPoint(Bar()->Info()));
    EXPECT_TRUE(PumpUntil([&] { return !View()->Editors().IsOpen(); }));
    EXPECT_EQ(Subnet(2).m_master.m_strPollDelay, "2500");
    EXPECT_EQ(Cell(8), "2500");
    EXPECT_FALSE(EditBox()->IsShown());
}

// A click beside the dropped-down list closes it: the edit ends without a commit.
TEST_F(InPlaceEditTest, ClosingTheListWithoutAChoiceKeepsTheModel) {
    Select({ItemKind::Subnet, 2, 0});  // RTU: 7 data bits would be refused
    project().m_State.ConfigModified = false;
    Click(2);
    ASSERT_TRUE(Combo()->IsShown());
    EXPECT_EQ(FromWx(Combo()->GetString(Combo()->GetSelection())), "8");
    input.Click(WindowPoint(Bar()->Info()));
    EXPECT_TRUE(PumpUntil([&] { return !Editors().IsOpen(); }));
    EXPECT_FALSE(Combo()->IsShown());
    EXPECT_EQ(Subnet(2).m_master.m_strDataBits, "8");
    EXPECT_EQ(Cell(2), "8");
    EXPECT_FALSE(project().m_State.ConfigModified);
    EXPECT_TRUE(prompt.asked.empty());
    Click(3);
    // The parity combo is open now, on the current value.
    ASSERT_TRUE(Combo()->IsShown());
    EXPECT_EQ(View()->Editors().Session().Target().row, 3);
    EXPECT_EQ(FromWx(Combo()->GetString(Combo()->GetSelection())), "None");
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
    Select({ItemKind::Subnet, 2, 0});
    Click(9);
    PumpUntil([] { return false; }, std::chrono::milliseconds(300));
    EXPECT_TRUE(View()->Editors().IsOpen());
    EXPECT_TRUE(Editors().ListShown());
    input.Key(WXK_ESCAPE);
    Click(7);
    PumpUntil([] { return false; }, std::chrono::milliseconds(300));
    EXPECT_TRUE(View()->Editors().IsOpen());
    EXPECT_EQ(View()->Editors().Session().Target().row, 7);
}

// Escape in the dropped-down list closes it and ends the edit without a commit, as
// Escape does in the edit box: the protocol row would otherwise rebuild the subnet's
// branch and mark the project.
TEST_F(InPlaceEditTest, EscapeInTheListEndsTheEditWithoutACommit) {
    Select({ItemKind::Subnet, 1, 0});
    project().m_State.ConfigModified = false;
    const Project before = project();
    Click(0);
    ASSERT_TRUE(Editors().ListShown());
    input.Key(WXK_DOWN);  // moves in the list only
    input.Key(WXK_ESCAPE);
    EXPECT_TRUE(PumpUntil([&] { return !Editors().IsOpen(); }));
    EXPECT_FALSE(Editors().ListShown());
    EXPECT_FALSE(Combo()->IsShown());
    EXPECT_TRUE(project() == before);
    EXPECT_FALSE(project().m_State.ConfigModified);
    EXPECT_EQ(Cell(0), "Modbus Master");
    EXPECT_TRUE(prompt.asked.empty());
    // The grid has the keyboard again: the next click opens its editor as usual.
    Click(7);
    EXPECT_TRUE(EditBox()->IsShown());
}

// A stored value that is none of the row's choices (a file of another family) shows in the
// combo as it opens, and closing the list without a choice keeps it.
TEST_F(InPlaceEditTest, AStoredValueThatIsNoChoiceShowsAndStays) {
    const struct {
        const char* name;
        const char* file;
        ItemRef item;
        int row;
        std::function<std::string&(Project&)> value;
        const char* stored;
    } cases[] = {
        {"bus type 3 data filter",
         "bus3-master.chg",
         {ItemKind::Command, 0, 1},
         ModbusCommandRow::ByteSwap,
         [](Project& p) -> std::string& { return p.m_Config[0].m_command[0].m_strByteSwap; },
         "No Swap"},
        {"bus type 0 protocol",
         "bus0.chg",
         {ItemKind::Subnet, 0, 0},
         SubnetRow::Protocol,
         [](Project& p) -> std::string& { return p.m_Config[0].m_strProtocol; },
         "User Config"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        ASSERT_TRUE(shell->OpenDocumentFile(std::string(TEST_DATA_DIR) + "/" + c.file));
        c.value(project()) = c.stored;
        View()->RefreshTree();
        Select(c.item);
        ASSERT_EQ(Cell(c.row), c.stored);
        const Project before = project();

        Click(c.row);
        ASSERT_TRUE(Combo()->IsShown());
        EXPECT_EQ(FromWx(Combo()->GetValue()), c.stored);
        EXPECT_EQ(FromWx(Combo()->GetString(Combo()->GetSelection())), c.stored);
        // Taken again, and closed by Escape: neither changes anything.
        input.Key(WXK_RETURN);
        EXPECT_TRUE(PumpUntil([&] { return !Editors().IsOpen(); }));
        Click(c.row);
        input.Key(WXK_ESCAPE);
        EXPECT_TRUE(PumpUntil([&] { return !Editors().IsOpen(); }));
        EXPECT_TRUE(project() == before);
        EXPECT_EQ(c.value(project()), c.stored);
        EXPECT_EQ(Cell(c.row), c.stored);
        EXPECT_TRUE(prompt.asked.empty());
    }
}

// A commit names the rows it changed; the view draws them again from the page.
TEST_F(InPlaceEditTest, CommitDrawsTheRowsItChangedAgain) {
    Select({ItemKind::Subnet, 2, 0});
    EXPECT_TRUE(Grey(MasterRow::DemotionTimes));
    Click(MasterRow::AutoDemotion);
    Choose("Enable");
    EXPECT_EQ(Cell(MasterRow::AutoDemotion), "Enable");
    EXPECT_FALSE(Grey(MasterRow::DemotionTimes));
    EXPECT_FALSE(Grey(MasterRow::DemotionTime));
    Click(MasterRow::AutoDemotion);
    Choose("Disable");
    EXPECT_TRUE(Grey(MasterRow::DemotionTimes));
    EXPECT_TRUE(Grey(MasterRow::DemotionTime));

    Select({ItemKind::Command, 2, 1});  // the read command, function code 3
    Click(ModbusCommandRow::DataCount);
    Type("20");
    PressEnter();
    EXPECT_EQ(Cell(ModbusCommandRow::DataCount), "20");
    EXPECT_EQ(Cell(ModbusCommandRow::ByteCount), "40");
    EXPECT_TRUE(Grey(ModbusCommandRow::ByteCount));
    EXPECT_EQ(FromWx(Grid()->Text(ModbusCommandRow::ByteCount, 0)), "Number of Bytes");
}

// A project of another gateway family: its one subnet edits in the grid, and its
// "Field Bus" root, which has no page, empties the grid.
TEST_F(InPlaceEditTest, OtherFamilySubnetEditsInTheGrid) {
    ASSERT_TRUE(shell->OpenDocumentFile(std::string(TEST_DATA_DIR) + "/bus3-user.chg"));
    Select({ItemKind::Subnet, 0, 0});
    EXPECT_EQ(Cell(FamilyUserRow::CommInterface), "RS485");
    EXPECT_EQ(Cell(FamilyUserRow::OtherInterface), "RS232");
    EXPECT_TRUE(Grey(FamilyUserRow::OtherInterface));
    EXPECT_TRUE(Grey(FamilyUserRow::FrameLength));

    // The last rows lie below the grid's bottom at the window's first size: the wheel
    // brings them into sight.
    ASSERT_TRUE(WheelAt(WindowPoint(Grid()), 3));
    ASSERT_TRUE(PumpUntil([&] { return Grid()->RowInView(FamilyUserRow::OtherInterface); }));
    Click(FamilyUserRow::CommInterface);
    EXPECT_EQ(ComboItems(), (std::vector<std::string>{"RS485", "RS232"}));
    Choose("RS232");
    EXPECT_EQ(Subnet(0).m_user.m_strCommInterface, "RS232");
    EXPECT_EQ(Cell(FamilyUserRow::CommInterface), "RS232");
    EXPECT_EQ(Cell(FamilyUserRow::OtherInterface), "RS485");

    Click(FamilyUserRow::ControlMode);
    Choose("Number of bytes");
    EXPECT_FALSE(Grey(FamilyUserRow::FrameLength));
    Click(FamilyUserRow::FrameLength);
    Type("112");
    PressEnter();
    EXPECT_EQ(Subnet(0).m_user.m_strFrameLength, "255");
    EXPECT_EQ(Cell(FamilyUserRow::FrameLength), "255");

    Click(FamilyUserRow::OtherInterface);
    EXPECT_FALSE(View()->Editors().IsOpen());
    Select({ItemKind::Root, 0, 0});
    EXPECT_EQ(Cell(FamilyUserRow::CommInterface), "");
    EXPECT_EQ(Cell(FamilyUserRow::FrameLength), "");
    EXPECT_EQ(Subnet(0).m_user.m_strCommInterface, "RS232");
}
