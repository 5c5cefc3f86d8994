/*
 * Opens the PROFINET module dialog through the Configuration button of the running program's
 * Ethernet page, and checks that module changes made in it reach the byte totals on that page.
 * OnModuleDialog queues the work before PressConfiguration, because the button handler shows the
 * dialog modally and the queued action runs inside it. The action then ends the dialog with
 * Cancel.
 */
#include <wx/button.h>

#include "GuiDriver.h"
#include "editor/ui/ProjectView.h"
#include "mapping/ui/ModuleConfigDialog.h"
#include "platform/ui/FlexGrid.h"

namespace {

// The module dialog as the running program opens it from the Ethernet page.
class ProfinetConfigTest : public ShellTest {
protected:
    ProjectView* View() { return shell->Frame()->View(); }
    // Column 1 is the value column. Rows 7 and 8 are the input and output byte totals.
    std::string Value(int row) { return std::string(View()->Grid()->Text(row, 1).utf8_str()); }

    void PressConfiguration() {
        wxButton* button = View()->ConfigButton();
        ASSERT_TRUE(button->IsShown());
        wxCommandEvent click(wxEVT_BUTTON, ProjectView::IDC_CONFIG_BUTTON);
        click.SetEventObject(button);
        // Handled before ProcessEvent returns, so it comes back only after the module dialog has
        // closed.
        button->GetEventHandler()->ProcessEvent(click);
    }

    // Runs `work` on the module dialog once it is open and in front, then closes it.
    void OnModuleDialog(std::function<void(ModuleConfigDialog&)> work) {
        dialogs.Then([this, work](wxDialog& dialog) {
            auto* modules = dynamic_cast<ModuleConfigDialog*>(&dialog);
            EXPECT_NE(modules, nullptr);
            // Real clicks and keys need the dialog to be the active window.
            EXPECT_TRUE(input.Front(&dialog)) << "the dialog never became the active window";
            if (modules) work(*modules);
            dialog.EndModal(wxID_CANCEL);
        });
    }

    RealInput input;
};

TEST_F(ProfinetConfigTest, AddedModuleShowsInTheEthernetTotalsAfterClosing) {
    ASSERT_NE(StartProgram(), nullptr);
    // The example project: two input+output modules of 128 bytes.
    EXPECT_EQ(Value(7), "256");
    EXPECT_EQ(Value(8), "256");
    OnModuleDialog([this](ModuleConfigDialog& d) {
        EXPECT_EQ(d.ModuleGrid()->GetCellValue(2, 1), "input+output-128byte");
        // A real double-click on the catalogue's 16-byte input entry adds it as the next module
        // row.
        input.DoubleClick(TreeItemPoint(d.Tree(), d.CatalogueItem(ModuleInput, 16)));
        EXPECT_EQ(d.ModuleGrid()->GetCellValue(3, 1), "input-16byte");
        EXPECT_EQ(d.ModuleGrid()->GetCellValue(3, 2), "512");
    });
    PressConfiguration();
    EXPECT_EQ(dialogs.shown.back().id, ModuleConfigDialog::IDD_PROFINET_CONFIG);
    EXPECT_EQ(dialogs.shown.back().title, "PROFINET Configuration");
    // 256 + 16 = 272 input bytes; the added module has no outputs, so output stays at 256.
    EXPECT_EQ(Value(7), "272");
    EXPECT_EQ(Value(8), "256");
    EXPECT_TRUE(project().m_State.ConfigModified);
}

TEST_F(ProfinetConfigTest, DeleteAfterARowClickRemovesTheModule) {
    ASSERT_NE(StartProgram(), nullptr);
    OnModuleDialog([this](ModuleConfigDialog& d) {
        // Clicking a row selects its module and Delete removes it; the rows below move up.
        input.Click(GridCellPoint(d.ModuleGrid(), 1, 1));
        input.Key(WXK_DELETE);
        EXPECT_EQ(d.ModuleGrid()->GetCellValue(1, 1), "input+output-128byte");
        EXPECT_EQ(d.ModuleGrid()->GetCellValue(1, 2), "384");
        EXPECT_EQ(d.ModuleGrid()->GetCellValue(2, 1), "");
    });
    PressConfiguration();
    EXPECT_EQ(project().m_Modules.RowCount, 2);
    // One 128-byte input+output module is left, so both totals drop to 128.
    EXPECT_EQ(Value(7), "128");
    EXPECT_EQ(Value(8), "128");
}

}  // namespace
