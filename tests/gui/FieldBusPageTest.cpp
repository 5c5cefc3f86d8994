#include <optional>
#include <string>

#include "GuiDriver.h"
#include "ViewCellInput.h"
#include "app/BottomBar.h"
#include "editor/GridRow.h"
#include "editor/GridRowNames.h"
#include "editor/ui/ProjectTreeCtrl.h"
#include "editor/ui/ProjectView.h"
#include "platform/ui/FlexGrid.h"
#include "platform/ui/WxText.h"
#include "res/CommandTable.h"

namespace {

// The "Field Bus" root of the other gateway families has no page: whatever the grid showed
// before (another item's page, or the page of the project open before) must not stand there
// as if it were this item's, with editors that take nothing.
class FieldBusPageTest : public StartedGridTest {
protected:
    void SetUp() override {
        StartedGridTest::SetUp();
        if (HasFatalFailure()) return;
        // The program starts on the Ethernet page, whose values the bus-3 file does not hold.
        ASSERT_EQ(FromWx(Grid()->Text(EthernetRow::InputBytes, 1)), "256");
        files.openPaths.push_back(std::string(TEST_DATA_DIR) + "/bus3-master.chg");
        Command(Cmd::FileOpen);
        ASSERT_EQ(project().m_State.BusType, 3);
        ASSERT_EQ(project().m_FieldBus.m_strInputBytes, "16");
    }

    void ExpectEmptyPage() {
        ASSERT_EQ(View()->Tree()->GetItemText(View()->Tree()->GetSelection()), "Field Bus");
        for (int row = 0; row < Grid()->Rows(); ++row)
            for (int col = 0; col < Grid()->Cols(); ++col) {
                EXPECT_EQ(FromWx(Grid()->Text(row, col)), "") << "row " << row << ", column " << col;
                EXPECT_EQ(Grid()->Background(row, col), *wxWHITE) << "row " << row << ", column " << col;
            }
        EXPECT_EQ(Bar()->InfoText(), "");
        EXPECT_FALSE(View()->ConfigButton()->IsShown());
    }

    // A click on a value cell of the empty page opens nothing.
    void ExpectNoEditorOn(int row) {
        ASSERT_TRUE(cells->Click(row));
        Spin(std::chrono::milliseconds(200));
        EXPECT_FALSE(View()->Editors().IsOpen()) << "row " << row;
        EXPECT_FALSE(cells->EditBox()->IsShown()) << "row " << row;
        EXPECT_FALSE(cells->Combo()->IsShown()) << "row " << row;
    }
};

TEST_F(FieldBusPageTest, AfterOpeningAFileTheGridIsEmptyAndOpensNothing) {
    ExpectEmptyPage();
    for (int row : {EthernetRow::ProtocolsMode, EthernetRow::InputBytes, EthernetRow::ProfinetConfig})
        ExpectNoEditorOn(row);
    EXPECT_EQ(project().m_FieldBus.m_strInputBytes, "16");
    EXPECT_FALSE(project().m_State.ConfigModified);
}

TEST_F(FieldBusPageTest, AfterAnotherItemsPageTheGridIsEmpty) {
    ClickTreeItem({ItemKind::Subnet, 0, 0});
    ASSERT_NE(FromWx(Grid()->Text(SubnetRow::Protocol, 1)), "");
    ClickTreeItem({ItemKind::Root, 0, 0});
    ExpectEmptyPage();
    ExpectNoEditorOn(SubnetRow::BaudRate);
}

}  // namespace
