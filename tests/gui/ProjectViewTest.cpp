/*
 * Checks the running program's project page: the tree of subnets, nodes and commands, and the
 * two-column grid that shows the selected item's settings. The fixture reads the tree as
 * slash-joined label paths and the grid as "label=value" lines, marking read-only cells by their
 * background, so a whole page compares in one expectation. Tests start the program with a model
 * index, then act through tree selection, menu commands, real input on grid cells and window
 * sizes. They check the tree, the grid, the editor state and the layout that follow.
 */
#include <wx/button.h>
#include <wx/combobox.h>
#include <wx/stattext.h>

#include "GuiDriver.h"
#include "ViewCellInput.h"
#include "app/BottomBar.h"
#include "app/ModelChoiceDialog.h"
#include "app/ProjectSetup.h"
#include "editor/ui/InPlaceEditors.h"
#include "editor/ui/ProjectTreeCtrl.h"
#include "editor/ui/ProjectView.h"
#include "platform/ui/FlexGrid.h"
#include "platform/ui/WxText.h"

namespace {

class ProjectViewTest : public ShellTest {
protected:
    ProjectView* View() { return shell->Frame()->View(); }
    ProjectTreeCtrl* Tree() { return View()->Tree(); }
    FlexGrid* Grid() { return View()->Grid(); }

    // Every item as its path of labels, depth first.
    std::vector<std::string> TreePaths() {
        std::vector<std::string> paths;
        Walk(Tree()->GetRootItem(), "", paths);
        return paths;
    }
    // A parent is added before its children, so the list reads depth first. The cookie carries the
    // walk over one parent's children.
    void Walk(const wxTreeItemId& parent, const std::string& prefix, std::vector<std::string>& paths) {
        wxTreeItemIdValue cookie;
        for (auto item = Tree()->GetFirstChild(parent, cookie); item.IsOk();
             item = Tree()->GetNextChild(parent, cookie)) {
            const std::string path = prefix + std::string(Tree()->GetItemText(item).utf8_str());
            paths.push_back(path);
            Walk(item, path + "/", paths);
        }
    }

    std::string SelectedLabel() {
        const wxTreeItemId item = Tree()->GetSelection();
        return item.IsOk() ? std::string(Tree()->GetItemText(item).utf8_str()) : std::string();
    }

    // The grid's rows that hold a label, as "label=value", " grey" for a read-only value.
    std::vector<std::string> GridLines() {
        std::vector<std::string> lines;
        for (int row = 0; row < Grid()->Rows(); ++row) {
            const wxString label = Grid()->Text(row, 0);
            // Rows without a label are left out, so empty rows leave no gaps in the result.
            if (label.empty()) continue;
            std::string line =
                std::string(label.utf8_str()) + "=" + std::string(Grid()->Text(row, 1).utf8_str());
            // Only the value column's colour is compared.
            if (Grid()->Background(row, 1) == ProjectView::kReadOnlyColour) line += " grey";
            lines.push_back(line);
        }
        return lines;
    }

    void Select(const ItemRef& ref) {
        const wxTreeItemId item = Tree()->Find(ref);
        ASSERT_TRUE(item.IsOk());
        Tree()->SelectItem(item);
    }

    void Expand(const ItemRef& ref) {
        const wxTreeItemId item = Tree()->Find(ref);
        ASSERT_TRUE(item.IsOk());
        Tree()->Expand(item);
    }
    bool Expanded(const ItemRef& ref) { return Tree()->IsExpanded(Tree()->Find(ref)); }

    // Picks a choice of the grid's combo box on a cell with the real mouse and keys.
    void ChooseInCell(int row, const std::string& choice) {
        // Fresh real input for each call. The cell is clicked to open its combo box, then the
        // choice is picked.
        RealInput input;
        ViewCellInput cells(View(), input);
        ASSERT_TRUE(cells.Click(row));
        ASSERT_TRUE(cells.Choose(choice));
    }

    // Each example subnet holds one node, Node-1, with two commands.
    static std::vector<std::string> ExampleBranch(const std::string& subnet) {
        return {subnet, subnet + "/Node-1", subnet + "/Node-1/03 Read Holding Register",
                subnet + "/Node-1/16 Preset Multiple Registers"};
    }
};

TEST_F(ProjectViewTest, FirstStartShowsTheExampleProjectFromTheEthernetRoot) {
    // Model 0 gives three subnets, each with the example branch. The root is selected and shows
    // the Ethernet page.
    ASSERT_NE(StartProgram(0), nullptr);
    std::vector<std::string> expected = {"Ethernet"};
    for (const char* subnet : {"Subnet 1", "Subnet 2", "Subnet 3"})
        for (const auto& path : ExampleBranch(subnet)) expected.push_back(path);
    EXPECT_EQ(TreePaths(), expected);
    EXPECT_EQ(SelectedLabel(), "Ethernet");
    EXPECT_EQ(GridLines(), (std::vector<std::string>{
                               "Protocols Mode=PROFINET",
                               "Assign IP Mode=Manually Assign grey",
                               "IP Address=192.168.0.10 grey",
                               "Subnet Mask=255.255.255.0 grey",
                               "Default Gateway=192.168.0.10 grey",
                               "DNS1=0.0.0.0 grey",
                               "DNS2=0.0.0.0 grey",
                               "Number of Input Bytes=256",
                               "Number of Output Bytes=256",
                               "PROFINET Config=",
                           }));
    // The Configuration button is shown on the Ethernet page; a command page hides it.
    EXPECT_TRUE(View()->ConfigButton()->IsShown());
    EXPECT_EQ(Grid()->Rows(), 40);
    EXPECT_EQ(Grid()->Cols(), 2);
    EXPECT_FALSE(project().m_State.ConfigModified);
    EXPECT_FALSE(Tree()->IsExpanded(Tree()->Find({ItemKind::Node, 1, 1})));
}

TEST_F(ProjectViewTest, TheTwoSubnetModelShowsItsTwoLines) {
    ASSERT_NE(StartProgram(1), nullptr);
    std::vector<std::string> expected = {"Ethernet"};
    for (const char* subnet : {"Subnet1-RS485", "Subnet2-RS232"})
        for (const auto& path : ExampleBranch(subnet)) expected.push_back(path);
    EXPECT_EQ(TreePaths(), expected);
}

TEST_F(ProjectViewTest, SelectingACommandFillsTheGrid) {
    ASSERT_NE(StartProgram(0), nullptr);
    // Set beforehand, to show that a new selection clears the bottom bar.
    shell->Frame()->GetBottomBar()->SetInfoText("old help");
    Select({ItemKind::Command, 2, 2});
    EXPECT_EQ(SelectedLabel(), "16 Preset Multiple Registers");
    EXPECT_EQ(GridLines(), (std::vector<std::string>{
                               "Slave Address (0~247)=1 grey",
                               "Function Code=16 grey",
                               "Starting Address=0",
                               "Number of Data=8",
                               "Mapping Address (HEX)=4010H",
                               "Bit Offset (0~7)= grey",
                               "Number of Bytes=16 grey",
                               "Byte Swap=No Swap",
                               "Type of Check=CRC grey",
                               "Type of Scan=Fast Scan",
                               "Fast Output=Disable",
                               "Actions After Response Timeout=Clear grey",
                               "Index Value=1 grey",
                           }));
    // rows the page leaves alone are empty and white
    EXPECT_EQ(Grid()->Text(13, 0), "");
    EXPECT_EQ(Grid()->Background(13, 1), *wxWHITE);
    EXPECT_EQ(Grid()->ColumnAlignment(1), wxALIGN_LEFT);
    EXPECT_EQ(shell->Frame()->GetBottomBar()->InfoText(), "");
    EXPECT_FALSE(View()->ConfigButton()->IsShown());
    // The editor follows the selection: subnet 2, command 2, and deleting a command is allowed.
    EXPECT_EQ(View()->Editor().currentSubnet, 2);
    EXPECT_EQ(View()->Editor().curCommand, 2);
    EXPECT_TRUE(View()->Editor().enableDeleteCommand);

    // a subnet page after it: the grey cells of the command page are gone
    Select({ItemKind::Subnet, 3, 0});
    EXPECT_EQ(GridLines().front(), "Protocols Mode=Modbus Master");
    EXPECT_EQ(Grid()->Background(0, 1), *wxWHITE);
    // Row 1's value is the subnet's own setting.
    EXPECT_EQ(Grid()->Text(1, 1), "19200");
    EXPECT_EQ(View()->Editor().currentSubnet, 3);
}

TEST_F(ProjectViewTest, ResizeKeepsTheLayout) {
    MainFrame* frame = StartProgram(0);
    ASSERT_NE(frame, nullptr);
    // A 20-pixel caption row, the tree 300 wide, a 4-pixel gap, and the grid filling the rest; at
    // a client width of 1000 the grid is 696 wide.
    for (const wxSize size : {wxSize(1300, 900), wxSize(1024, 720)}) {
        frame->SetSize(size);
        // A condition that is never true just runs the event loop for 100 ms, so that the resize
        // is laid out.
        PumpUntil([] { return false; }, std::chrono::milliseconds(100));
        const wxSize client = View()->GetClientSize();
        SCOPED_TRACE(client.x);
        EXPECT_EQ(Tree()->GetRect(), wxRect(0, 20, 300, client.y - 20));
        EXPECT_EQ(Grid()->GetRect(), wxRect(304, 20, client.x - 304, client.y - 20));
        EXPECT_EQ(View()->FindWindow(ProjectView::IDC_DEVICE_CAPTION)->GetRect(), wxRect(0, 0, 300, 20));
        EXPECT_EQ(View()->FindWindow(ProjectView::IDC_CONFIG_CAPTION)->GetRect(),
                  wxRect(304, 0, client.x - 304, 20));
        // two equal columns over the cells' window
        const int column = Grid()->GetGridWindow()->GetClientSize().x / 2;
        // Half of the cells' window, which is narrower than the grid by any scroll bar. The bound
        // allows the window up to 40 pixels less than the grid.
        EXPECT_GT(column, (client.x - 304) / 2 - 20);
        EXPECT_EQ(Grid()->GetColSize(0), column);
        EXPECT_EQ(Grid()->GetColSize(1), column);
        EXPECT_EQ(Grid()->GetRowSize(39), 20);
        // the Configuration button covers the PROFINET row's value but its right end
        const wxRect cell = Grid()->CellRect(9, 1);
        // The button starts one pixel into the cell, is one pixel taller and 19 narrower, so the
        // cell's right end stays visible.
        EXPECT_EQ(View()->ConfigButton()->GetRect(),
                  wxRect(304 + 1 + cell.x, 20 + cell.y, cell.width - 19, cell.height + 1));
    }
    // a view narrower than the tree keeps the column widths
    const int before = Grid()->GetColSize(0);
    // At 250 wide the view is narrower than the 300-pixel tree, and the grid keeps its columns.
    View()->SetSize(250, 500);
    EXPECT_EQ(Grid()->GetColSize(0), before);
}

TEST_F(ProjectViewTest, CursorKeysKeepTheLabelsInSight) {
    MainFrame* frame = StartProgram(0);
    ASSERT_NE(frame, nullptr);
    RealInput input;
    ViewCellInput cells(View(), input);
    // first the size the program opens with, then two the user drags it to
    for (const wxSize size : {wxSize(), wxSize(1300, 900), wxSize(1024, 720)}) {
        SCOPED_TRACE(size.x);
        // An empty size leaves the frame as the program opened it.
        if (size != wxSize()) frame->SetSize(size);
        PumpUntil([] { return false; }, std::chrono::milliseconds(100));
        ASSERT_TRUE(cells.Click(7));  // a byte total: help only, the keys stay in the grid
        for (const int key : {WXK_DOWN, WXK_RETURN, WXK_UP, WXK_LEFT, WXK_RIGHT}) {
            input.Key(key);
            // Any horizontal scroll would push the label column out of sight, so every key must
            // leave it at 0.
            EXPECT_EQ(Grid()->GetViewStart().x, 0) << "after key " << key;
        }
        EXPECT_EQ(Grid()->GetGridCursorCol(), 1);
    }
}

TEST_F(ProjectViewTest, OpenedProjectIsShownAsItsFileHoldsIt) {
    ASSERT_NE(StartProgram(0), nullptr);
    Project p;
    // The project is built and saved to a file, then opened through File Open, so what is shown
    // comes from the file.
    p.m_State.BusType = kBusTypeProfinet;
    BuildNewProject(p, false);
    p.m_Config[1].m_strProtocol = "Custom Protocol";
    p.m_Config[1].m_nNodeCount = 1;
    p.m_Config[1].m_node[0] = {"4", "Hidden"};
    CONFIG& user = p.m_Config[2];
    user.m_strProtocol = "User Config";
    user.m_nNodeCount = 1;
    user.m_node[0] = {"5", "Scale"};
    user.m_nCommandCount = 1;
    user.m_command[0].m_strFunctionCode = "103";
    user.m_command[0].m_strSlaveAddress = "5";
    user.m_command[0].m_nNodeIndex = 1;
    CONFIG& master = p.m_Config[3];
    master.m_nNodeCount = 2;
    master.m_node[0] = {"7", "Pump"};
    master.m_node[1] = {"8", "Valve"};
    master.m_nCommandCount = 2;
    master.m_command[0].m_strFunctionCode = "5";
    master.m_command[0].m_nNodeIndex = 2;
    master.m_command[1].m_strFunctionCode = "2";
    master.m_command[1].m_nNodeIndex = 1;
    p.m_FieldBus.m_strIpAddress = "10.1.2.3";
    const std::string file = dir.File("plant.chg");
    {
        // The document is destroyed at the end of this scope, before the program opens the file.
        ScriptedPrompt quiet;
        ProjectDocument doc(p, quiet);
        ASSERT_TRUE(doc.SaveDocument(file, false));
    }
    // A command is selected first, to show that opening moves the selection back to the root.
    Select({ItemKind::Command, 1, 1});
    files.openPaths = {file};
    Command(Cmd::FileOpen);

    // Subnet 1 lists no node although its count is 1. Commands go under the node their
    // m_nNodeIndex counts from 1, so function 5 with index 2 sits under Valve.
    EXPECT_EQ(TreePaths(), (std::vector<std::string>{
                               "Ethernet",
                               "Subnet 1",
                               "Subnet 2",
                               "Subnet 2/Scale",
                               "Subnet 2/Scale/Command-3",
                               "Subnet 3",
                               "Subnet 3/Pump",
                               "Subnet 3/Pump/02 Read Input Status",
                               "Subnet 3/Valve",
                               "Subnet 3/Valve/05 Force Single Coil",
                           }));
    // The first node of subnet 2 is expanded after the open, unlike at the first start.
    EXPECT_TRUE(Tree()->IsExpanded(Tree()->Find({ItemKind::Node, 2, 1})));
    EXPECT_EQ(SelectedLabel(), "Ethernet");
    EXPECT_EQ(Grid()->Text(2, 1), "10.1.2.3");
    // The title begins with the opened file's name.
    EXPECT_EQ(Title(), "plant.chg - Brackwell");
}

TEST_F(ProjectViewTest, NewAfterTheFirstStartGivesTheResetProject) {
    ASSERT_NE(StartProgram(0), nullptr);
    // Model 1 in the model dialog gives the two-subnet tree, with no nodes and no modules.
    dialogs.Then(DialogScript::ChooseModel(1));
    Command(Cmd::FileNew);
    EXPECT_EQ(TreePaths(), (std::vector<std::string>{"Ethernet", "Subnet1-RS485", "Subnet2-RS232"}));
    EXPECT_EQ(SelectedLabel(), "Ethernet");
    EXPECT_EQ(Grid()->Text(4, 1), "192.168.0.1");
    EXPECT_EQ(project().m_Config[1].m_nNodeCount, 0);
    EXPECT_EQ(project().m_Modules.ModuleCount(), 0);

    // a cancelled model dialog leaves the project and the tree as they are
    Select({ItemKind::Subnet, 2, 0});
    dialogs.Then(DialogScript::Click(ModelChoiceDialog::IDC_CANCEL));
    Command(Cmd::FileNew);
    EXPECT_EQ(TreePaths().size(), 3u);
    // The selection made before the cancelled New is kept too.
    EXPECT_EQ(SelectedLabel(), "Subnet2-RS232");
}

TEST_F(ProjectViewTest, ConfigurationButtonRunsThePROFINETActionAndRebuilds) {
    ASSERT_NE(StartProgram(0), nullptr);
    int runs = 0;
    // The action replaces what the button runs. It empties subnet 1, so the rebuild can be seen.
    View()->SetProfinetConfigAction([&] {
        ++runs;
        project().m_Config[1].m_nNodeCount = 0;
    });
    wxButton* button = View()->ConfigButton();
    ASSERT_TRUE(button->IsShown());
    EXPECT_EQ(button->GetLabel(), "Configuration");
    wxCommandEvent click(wxEVT_BUTTON, ProjectView::IDC_CONFIG_BUTTON);
    click.SetEventObject(button);
    button->GetEventHandler()->ProcessEvent(click);
    EXPECT_EQ(runs, 1);
    // After the action the tree is rebuilt from the project: node 1 of subnet 1 is gone, and the
    // root is selected again.
    EXPECT_FALSE(Tree()->Find({ItemKind::Node, 1, 1}).IsOk());
    EXPECT_EQ(SelectedLabel(), "Ethernet");
}

TEST_F(ProjectViewTest, ProtocolChangeRebuildsOnlyItsOwnBranch) {
    ASSERT_NE(StartProgram(0), nullptr);
    for (int slot : {1, 2, 3}) {
        // Every subnet and its first node are expanded, to see which ones stay so.
        Expand({ItemKind::Subnet, slot, 0});
        Expand({ItemKind::Node, slot, 1});
    }
    Select({ItemKind::Subnet, 2, 0});
    // The protocol change asks for confirmation, and the prompt answers OK.
    prompt = ScriptedPrompt({PromptAnswer::Ok});
    ChooseInCell(0, "Modbus Slave");
    EXPECT_EQ(project().m_Config[2].m_strProtocol, "Modbus Slave");
    // The changed subnet is rebuilt without children.
    EXPECT_FALSE(Tree()->ItemHasChildren(Tree()->Find({ItemKind::Subnet, 2, 0})));
    // the other subnets stay open as the user left them
    for (int slot : {1, 3}) {
        EXPECT_TRUE(Expanded({ItemKind::Subnet, slot, 0})) << slot;
        EXPECT_TRUE(Expanded({ItemKind::Node, slot, 1})) << slot;
    }
    EXPECT_EQ(SelectedLabel(), "Subnet 2");
}

TEST_F(ProjectViewTest, ANewSelectionShowsItsPageFromTheTop) {
    MainFrame* frame = StartProgram(0);
    ASSERT_NE(frame, nullptr);
    frame->SetSize(1024, 720);
    PumpUntil([] { return false; }, std::chrono::milliseconds(100));
    Select({ItemKind::Subnet, 1, 0});
    // The grid stops at its last position, whatever the amount asked for.
    Grid()->Scroll(0, 1000);
    ASSERT_GT(Grid()->GetViewStart().y, 0) << "the grid must be able to scroll for this test";
    Select({ItemKind::Root, 0, 0});
    // A new page starts from the top, with its first row in sight.
    EXPECT_EQ(Grid()->GetViewStart(), wxPoint(0, 0));
    EXPECT_TRUE(Grid()->RowInView(0));
    EXPECT_TRUE(View()->ConfigButton()->IsShown());
}

TEST_F(ProjectViewTest, ConfigurationButtonStaysOnItsCellWhenTheGridScrolls) {
    MainFrame* frame = StartProgram(0);
    ASSERT_NE(frame, nullptr);
    frame->SetSize(1024, 720);
    PumpUntil([] { return false; }, std::chrono::milliseconds(100));
    wxButton* button = View()->ConfigButton();
    // The same placement as in the layout test, taken from the grid's current position, so it
    // holds at any scroll.
    const auto onCell = [&] {
        const wxRect cell = Grid()->CellRect(9, 1);
        const wxPoint grid = Grid()->GetPosition();
        return button->IsShown() && button->GetRect() == wxRect(grid.x + 1 + cell.x, grid.y + cell.y,
                                                                cell.width - 19, cell.height + 1);
    };
    ASSERT_TRUE(onCell());
    const int rowTop = Grid()->CellRect(9, 1).y;

    Grid()->Scroll(0, 2);  // a little: row 9 is still in sight, higher up
    // The button follows the scroll on later events, hence the pumping until it is back on its
    // cell.
    PumpUntil(onCell, std::chrono::milliseconds(500));
    EXPECT_TRUE(onCell());
    EXPECT_LT(button->GetPosition().y, Grid()->GetPosition().y + rowTop);

    Grid()->Scroll(0, 1000);  // row 9 is out of sight: no button over other rows
    PumpUntil([&] { return !button->IsShown(); }, std::chrono::milliseconds(500));
    EXPECT_FALSE(Grid()->RowInView(9));
    EXPECT_FALSE(button->IsShown());

    Grid()->Scroll(0, 0);
    // Scrolling back to the top shows the button on its cell again.
    PumpUntil(onCell, std::chrono::milliseconds(500));
    EXPECT_TRUE(onCell());
}

}  // namespace
