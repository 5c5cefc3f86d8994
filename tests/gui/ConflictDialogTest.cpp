#include <gtest/gtest.h>
#include <wx/app.h>
#include <wx/modalhook.h>
#include <wx/utils.h>

#include <functional>
#include <memory>

#include "ConflictSample.h"
#include "GuiDriver.h"
#include "ScreenImage.h"
#include "editor/ProjectDefaults.h"
#include "mapping/ui/ConflictDialog.h"
#include "mapping/ui/ModuleConfigDialog.h"
#include "res/MappingText.h"
#include "support/ScriptedPrompt.h"

namespace {

wxColour Rgb(CellColour colour) {
    const auto rgb = ToRgb(colour);
    return wxColour(rgb.r, rgb.g, rgb.b);
}

// The dialog on the screen, driven by the real mouse.
class ConflictDialogGui : public ::testing::Test {
protected:
    void SetUp() override {
        FillConflictSample(project);
        dialog = new ConflictDialog(nullptr, project, prompt);
        dialog->Show();
        ASSERT_TRUE(input.Front(dialog)) << "the dialog never became the active window";
    }
    void TearDown() override {
        dialog->Destroy();
        FlushPendingDeletes();
    }

    // Clicks the check box of a list entry; `checked` is the state it must reach.
    void Toggle(int entry, bool checked) {
        wxCheckListBox* list = dialog->CommandList();
        ASSERT_NE(list->IsChecked(entry), checked);
        const wxPoint at = CheckBoxPoint(list, entry);
        ASSERT_TRUE(Reaches(list, at)) << "entry " << entry << " is not in sight";
        input.Click(at);
        ASSERT_EQ(list->IsChecked(entry), checked);
    }
    wxPoint CellPoint(wxGrid* grid, int row, int col) {
        const wxPoint at = GridCellPoint(grid, row, col);
        EXPECT_TRUE(Reaches(grid, at)) << "the grid is covered";
        return at;
    }
    void Press(wxGrid* grid, int row, int col) { input.Press(CellPoint(grid, row, col)); }
    void Release() { input.Release(); }
    wxColour Background(wxGrid* grid, int row, int col) { return grid->GetCellBackgroundColour(row, col); }

    Project project;
    ScriptedPrompt prompt;
    ConflictDialog* dialog = nullptr;
    RealInput input;
};

TEST_F(ConflictDialogGui, OpensWithTheItemsTickedAndTheClashInRed) {
    EXPECT_EQ(dialog->GetTitle(), "Confict Detection");
    wxCheckListBox* list = dialog->CommandList();
    ASSERT_EQ(list->GetCount(), 6u);
    EXPECT_EQ(list->GetString(0), "Subnet1-Channel Status Word");
    EXPECT_EQ(list->GetString(1), "03 Read Holding Register");
    EXPECT_EQ(list->GetString(4), "06 Preset Single Register");
    for (unsigned i = 0; i < list->GetCount(); ++i) EXPECT_TRUE(list->IsChecked(i));

    wxGrid* in = dialog->InputGrid();
    EXPECT_EQ(in->GetNumberRows(), 1024);
    EXPECT_EQ(in->GetNumberCols(), 16);
    EXPECT_EQ(in->GetRowLabelValue(1023), "3ff0");
    EXPECT_EQ(dialog->OutputGrid()->GetRowLabelValue(0), "4000");
    EXPECT_EQ(Background(in, 0, 0), Rgb(CellColour::Red));
    EXPECT_EQ(Background(in, 0, 1), Rgb(CellColour::Red));
    EXPECT_EQ(Background(in, 0, 2), in->GetDefaultCellBackgroundColour());
    EXPECT_EQ(Background(in, 1, 2), Rgb(CellColour::Green));  // byte 0x12
    EXPECT_EQ(Background(in, 1, 3), Rgb(CellColour::Green));
    EXPECT_EQ(Background(dialog->OutputGrid(), 0, 0), Rgb(CellColour::Blue));
    EXPECT_EQ(Background(dialog->OutputGrid(), 0, 1), Rgb(CellColour::Red));
    EXPECT_EQ(Background(dialog->OutputGrid(), 0, 2), Rgb(CellColour::Blue));
    EXPECT_TRUE(project.m_State.ConflictFound);
}

TEST_F(ConflictDialogGui, UncheckingAnItemRecolours) {
    Toggle(1, false);  // the register read over the status words
    EXPECT_EQ(Background(dialog->InputGrid(), 0, 0), Rgb(CellColour::Green));
    EXPECT_EQ(Background(dialog->InputGrid(), 0, 1), Rgb(CellColour::Green));
    Toggle(0, false);
    EXPECT_EQ(Background(dialog->InputGrid(), 0, 0), dialog->InputGrid()->GetDefaultCellBackgroundColour());
    Toggle(3, false);  // the write at 0x4000
    EXPECT_EQ(Background(dialog->OutputGrid(), 0, 0), dialog->OutputGrid()->GetDefaultCellBackgroundColour());
    EXPECT_EQ(Background(dialog->OutputGrid(), 0, 1), Rgb(CellColour::Blue));
    EXPECT_TRUE(project.m_State.ConflictFound);
    EXPECT_TRUE(prompt.asked.empty());

    Toggle(5, false);  // a read without mapping address
    EXPECT_EQ(prompt.Ids(), (std::vector<int>{MappingText::InvalidRowValue}));
}

TEST_F(ConflictDialogGui, HoldingTheButtonShowsTheBits) {
    Press(dialog->InputGrid(), 1, 2);  // byte 0x12
    BitUsagePopup* popup = dialog->BitUsage();
    ASSERT_NE(popup, nullptr);
    EXPECT_EQ(popup->GetSize(), wxSize(165, 23));
    wxGrid* bits = popup->BitGrid();
    EXPECT_EQ(bits->GetId(), 1008);
    EXPECT_EQ(bits->GetNumberCols(), 8);
    for (int bit = 0; bit < 6; ++bit)
        EXPECT_EQ(bits->GetCellBackgroundColour(0, bit), bits->GetDefaultCellBackgroundColour()) << bit;
    EXPECT_EQ(bits->GetCellBackgroundColour(0, 6), Rgb(CellColour::Green));
    EXPECT_EQ(bits->GetCellBackgroundColour(0, 7), Rgb(CellColour::Green));
    Release();
    EXPECT_EQ(dialog->BitUsage(), nullptr);
    EXPECT_FALSE(dialog->InputGrid()->GetGridWindow()->HasCapture());

    Press(dialog->OutputGrid(), 0, 1);  // 0x4001: red
    ASSERT_NE(dialog->BitUsage(), nullptr);
    EXPECT_EQ(dialog->BitUsage()->BitGrid()->GetCellBackgroundColour(0, 0), Rgb(CellColour::Red));
    Release();
    EXPECT_EQ(dialog->BitUsage(), nullptr);
}

// A hand that moves a little while holding the button, or drags off the grid,
// still sees the bits until it lets go, and the grid selects nothing over the colours.
TEST_F(ConflictDialogGui, MovingWhileHoldingKeepsThePopupUntilTheRelease) {
    wxGrid* in = dialog->InputGrid();
    const wxPoint at = CellPoint(in, 1, 2);
    input.Press(at);
    ASSERT_NE(dialog->BitUsage(), nullptr);
    for (const wxPoint& step : {wxPoint(6, 0), wxPoint(30, 25), wxPoint(60, 50)}) {
        input.Move(at + step);
        EXPECT_NE(dialog->BitUsage(), nullptr) << step.x;
    }
    EXPECT_FALSE(in->IsSelection());
    input.Move(WindowPoint(dialog->CommandList(), wxPoint(20, 20)));
    input.Release();
    EXPECT_EQ(dialog->BitUsage(), nullptr);
    EXPECT_FALSE(in->GetGridWindow()->HasCapture());
    EXPECT_FALSE(in->IsSelection());
    EXPECT_EQ(Background(in, 1, 2), Rgb(CellColour::Green));

    input.Click(CellPoint(in, 0, 0));  // the next press still shows its popup
    EXPECT_EQ(dialog->BitUsage(), nullptr);
    input.Press(CellPoint(in, 0, 0));
    EXPECT_NE(dialog->BitUsage(), nullptr);
    input.Release();
}

TEST_F(ConflictDialogGui, RightClickShowsNoPopup) {
    input.Click(CellPoint(dialog->InputGrid(), 0, 0), wxMOUSE_BTN_RIGHT);
    EXPECT_EQ(dialog->BitUsage(), nullptr);
}

// Pictures of a window as the screen shows it, for what a grid's model cannot
// tell: whether a cell was actually redrawn.
class ScreenPicture {
public:
    explicit ScreenPicture(wxWindow* window) : m_window(window) {}

    // Lets the events run and takes pictures until `shows` holds for one, for at
    // most two seconds.
    bool Until(const std::function<bool(const ScreenPicture&)>& shows) {
        ExpectOnScreen(m_window);
        for (int attempt = 0; attempt < 40; ++attempt) {
            PumpUntil([] { return false; }, std::chrono::milliseconds(50));
            const wxRect rect = m_window->GetScreenRect();
            m_origin = rect.GetPosition();
            m_image = ScreenImage(rect);
            if (shows(*this)) return true;
        }
        return false;
    }

    // The colour in the middle of a cell of `grid`, which the window shows. Found
    // from the column and row sizes: asking the grid for a cell's rectangle would
    // make it look up that cell's colour.
    wxColour Cell(wxGrid* grid, int row, int col) const {
        wxPoint middle(grid->GetColSize(col) / 2, grid->GetRowSize(row) / 2);
        for (int c = 0; c < col; ++c) middle.x += grid->GetColSize(c);
        for (int r = 0; r < row; ++r) middle.y += grid->GetRowSize(r);
        const wxPoint at =
            grid->GetGridWindow()->ClientToScreen(grid->CalcScrolledPosition(middle)) - m_origin;
        if (!m_image.IsOk() || !wxRect(m_image.GetSize()).Contains(at)) return wxNullColour;
        return wxColour(m_image.GetRed(at.x, at.y), m_image.GetGreen(at.x, at.y),
                        m_image.GetBlue(at.x, at.y));
    }

private:
    wxWindow* m_window;
    wxPoint m_origin;
    wxImage m_image;
};

// Unticking an item repaints every cell of it at once, on the screen: the grid
// keeps the colour of the cell it last asked about, which must not outlive the
// toggle (it left cell 0000 or 4000 green or blue in the example project).
TEST(ConflictDialogScreen, UntickingRepaintsEveryCellOfTheItem) {
    Project project;
    ResetProject(project);
    ASSERT_TRUE(CreateDefaultProject(project).Passed());
    ScriptedPrompt prompt;
    const auto destroy = [](wxWindow* window) {
        window->Destroy();
        FlushPendingDeletes();
    };
    const std::unique_ptr<ConflictDialog, decltype(destroy)> dialog(
        new ConflictDialog(nullptr, project, prompt), destroy);
    dialog->Move(0, 0);
    dialog->Show();
    RealInput input;
    ASSERT_TRUE(input.Front(dialog.get())) << "the dialog never became the active window";
    wxCheckListBox* list = dialog->CommandList();
    ASSERT_EQ(list->GetString(0), "03 Read Holding Register");      // subnet 1: 16 bytes at 0
    ASSERT_EQ(list->GetString(1), "16 Preset Multiple Registers");  // subnet 1: 16 bytes at 4000
    const struct {
        wxGrid* grid;
        unsigned entry;
        wxColour used;
    } grids[] = {{dialog->InputGrid(), 0, Rgb(CellColour::Green)},
                 {dialog->OutputGrid(), 1, Rgb(CellColour::Blue)}};
    for (const auto& g : grids) {
        SCOPED_TRACE(g.entry);
        const wxColour blank = g.grid->GetDefaultCellBackgroundColour();
        // Row 0 belongs to the item, row 1 to subnet 2's command of the same kind.
        const auto rows = [&g](const wxColour& row0, const wxColour& row1) {
            return [&g, row0, row1](const ScreenPicture& picture) {
                for (int col = 0; col < 16; ++col)
                    if (picture.Cell(g.grid, 0, col) != row0 || picture.Cell(g.grid, 1, col) != row1)
                        return false;
                return true;
            };
        };
        ScreenPicture picture(g.grid->GetGridWindow());
        ASSERT_TRUE(picture.Until(rows(g.used, g.used)));

        input.Click(CheckBoxPoint(list, static_cast<int>(g.entry)));
        ASSERT_FALSE(list->IsChecked(g.entry));
        EXPECT_TRUE(picture.Until(rows(blank, g.used)));
        for (int col = 0; col < 16; ++col) EXPECT_EQ(g.grid->GetCellBackgroundColour(0, col), blank) << col;
    }
}

// Neither dialog has a Cancel button; the Escape key must still end it.
int ShowAndPressEscape(wxDialog& dialog) {
    RealInput input;
    return ShowModalAndRun(dialog, input, [&input] { input.Key(WXK_ESCAPE); });
}

TEST(ConflictDialogModal, EscapeCloses) {
    Project project;
    ScriptedPrompt prompt;
    ConflictDialog dialog(nullptr, project, prompt);
    EXPECT_EQ(dialog.CommandList()->GetCount(), 0u);
    EXPECT_EQ(ShowAndPressEscape(dialog), wxID_CANCEL);
    EXPECT_FALSE(project.m_State.ConflictFound);
}

// While the button holds a byte's bits up, the grid has the mouse and the keys pass the
// dialog's hook: Escape must close it all the same, as must the window manager's close
// (Alt+F4), and leave the mouse free.
TEST(ConflictDialogModal, ClosingWhileTheBitsAreUpFreesTheMouse) {
    for (const CloseKey& close : kCloseKeys) {
        SCOPED_TRACE(close.name);
        Project project;
        FillConflictSample(project);
        ScriptedPrompt prompt;
        RealInput input;
        bool shown = false;
        {
            ConflictDialog dialog(nullptr, project, prompt);
            EXPECT_EQ(ShowModalAndRun(dialog, input,
                                      [&] {
                                          input.Press(GridCellPoint(dialog.InputGrid(), 1, 2));
                                          shown = dialog.BitUsage() != nullptr;
                                          input.Key(close.key, close.modifiers);
                                      }),
                      wxID_CANCEL);
            EXPECT_EQ(dialog.BitUsage(), nullptr);
        }
        input.Release();
        EXPECT_TRUE(shown);
        EXPECT_EQ(wxWindow::GetCapture(), nullptr);
    }
}

TEST(ModuleConfigDialogModal, EscapeCloses) {
    Project project;
    ScriptedPrompt prompt;
    ModuleConfigDialog dialog(nullptr, project, prompt, [] {});
    EXPECT_EQ(ShowAndPressEscape(dialog), wxID_CANCEL);
}

}  // namespace

#include "mapping/ui/MappingDialogs.h"

namespace {

// Answers the next modal dialog by closing it once it is shown.
class CloseModal : public wxModalDialogHook {
public:
    CloseModal() { Register(); }
    ~CloseModal() override { Unregister(); }
    int shownId = wxID_NONE;

protected:
    int Enter(wxDialog* dialog) override {
        shownId = dialog->GetId();
        dialog->CallAfter([dialog] { dialog->EndModal(wxID_CANCEL); });
        return wxID_NONE;
    }
    void Exit(wxDialog*) override {}
};

TEST(MappingDialogs, RunConflictDetectionKeepsConflictFound) {
    Project project;
    project.m_Config[1].m_command[0] = fixture::MappedCommand("4", "10", "1");
    project.m_Config[1].m_command[1] = fixture::MappedCommand("4", "11", "1");
    project.m_Config[1].m_nCommandCount = 2;
    ScriptedPrompt prompt;
    CloseModal hook;
    RunConflictDetection(nullptr, project, prompt);
    EXPECT_EQ(hook.shownId, ConflictDialog::IDD_CONFLICT_DETECTION);
    EXPECT_TRUE(project.m_State.ConflictFound);
}

TEST(MappingDialogs, RunProfinetConfigShowsTheModuleDialog) {
    Project project;
    ScriptedPrompt prompt;
    int refreshes = 0;
    CloseModal hook;
    RunProfinetConfig(nullptr, project, prompt, [&] { ++refreshes; });
    EXPECT_EQ(hook.shownId, ModuleConfigDialog::IDD_PROFINET_CONFIG);
    EXPECT_EQ(refreshes, 0);  // nothing changed
}

}  // namespace
