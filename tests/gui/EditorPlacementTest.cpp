#include <wx/odcombo.h>
#include <wx/textctrl.h>

#include <optional>
#include <ostream>
#include <sstream>
#include <string>

#include "GuiDriver.h"
#include "ViewCellInput.h"
#include "WheelInput.h"
#include "editor/GridRowNames.h"
#include "editor/ui/ProjectTreeCtrl.h"
#include "editor/ui/ProjectView.h"
#include "platform/ui/FlexGrid.h"
#include "platform/ui/WxText.h"

namespace {

// The right end of a value cell that an editor leaves free.
constexpr int kEditorRightGap = 19;

std::string Text(const wxRect& r) {
    std::ostringstream out;
    out << "(" << r.x << ", " << r.y << ", " << r.width << " x " << r.height << ")";
    return out.str();
}

// The in-place editors of the main window as the program builds and starts it, with the real
// mouse, wheel and keys and the window manager's own resizing: an editor opens over the whole of
// its cell inside the grid.
class EditorPlacementTest : public ShellTest {
protected:
    void SetUp() override {
        ShellTest::SetUp();
        frame = StartProgram();
        ASSERT_NE(frame, nullptr);
        ASSERT_TRUE(PumpUntil([&] { return frame->IsActive(); }))
            << "the display gives the window no keyboard";
        ASSERT_TRUE(OnScreen(Grid()));
        cells.emplace(View(), input);
    }

    ProjectView* View() { return frame->View(); }
    FlexGrid* Grid() { return View()->Grid(); }
    InPlaceEditors& Editors() { return View()->Editors(); }
    wxWindow* CellsWindow() { return Grid()->GetGridWindow(); }

    void Select(const ItemRef& ref) {
        const wxTreeItemId item = View()->Tree()->Find(ref);
        ASSERT_TRUE(item.IsOk());
        input.Click(TreeItemPoint(View()->Tree(), item));
        ASSERT_TRUE(PumpUntil([&] { return View()->Tree()->GetSelection() == item; }));
    }

    // The cells' window and a value cell on the screen, as the user sees them.
    wxRect CellsOnScreen() {
        return wxRect(CellsWindow()->ClientToScreen(wxPoint(0, 0)), CellsWindow()->GetClientSize());
    }
    wxRect CellOnScreen(int row) {
        const wxRect cell = Grid()->CellRect(row, 1);
        return wxRect(Grid()->ClientToScreen(cell.GetPosition()), cell.GetSize());
    }
    bool CutAtTop(int row) {
        const wxRect cell = CellOnScreen(row), sight = CellsOnScreen();
        return cell.GetTop() < sight.GetTop() && cell.GetBottom() >= sight.GetTop();
    }
    bool CutAtBottom(int row) {
        const wxRect cell = CellOnScreen(row), sight = CellsOnScreen();
        return cell.GetTop() <= sight.GetBottom() && cell.GetBottom() > sight.GetBottom();
    }
    std::string Where(int row) {
        return "cell " + Text(CellOnScreen(row)) + ", cells' window " + Text(CellsOnScreen());
    }

    // The grid's size once the toolkit has laid it out and it stays so for a while.
    wxSize SettledGridSize() {
        wxSize last;
        int same = 0;
        PumpUntil(
            [&] {
                const wxSize now = CellsWindow()->GetClientSize();
                same = now == last ? same + 1 : 0;
                last = now;
                return same >= 10;
            },
            std::chrono::seconds(10));
        return last;
    }

    // The editor that opened over `row` covers the whole cell but its right end, and all of it
    // lies in the cells' window: the row is wholly in sight.
    void ExpectOverItsWholeCell(int row, wxWindow* editor) {
        EXPECT_TRUE(Grid()->RowInView(row)) << "row " << row << " is not wholly in sight: " << Where(row);
        const auto placed = [&] {
            wxRect expected = CellOnScreen(row);
            expected.width -= kEditorRightGap;
            return editor->IsShown() && editor->GetScreenRect() == expected &&
                   CellsOnScreen().Contains(editor->GetScreenRect());
        };
        // The toolkit moves the window on screen when it next lays out.
        EXPECT_TRUE(PumpUntil(placed, std::chrono::seconds(3)))
            << "the editor stands at " << Text(editor->GetScreenRect()) << "; " << Where(row);
    }

    RealInput input;
    MainFrame* frame = nullptr;
    std::optional<ViewCellInput> cells;
};

// Rows that the wheel leaves cut off at the top, under the grid's caption.
struct TopCase {
    const char* name;
    int wheelSteps;
    int row;
    bool list;  // the row opens the combo's list, else the edit box
};

void PrintTo(const TopCase& c, std::ostream* out) {
    *out << c.name;
}

const TopCase kTopCases[] = {
    {"StopBitsList", 2, SubnetRow::StopBits, true},
    {"ScanRateEditBox", 5, SubnetRow::ScanRate, false},
};

class RowCutAtTheTop : public EditorPlacementTest, public ::testing::WithParamInterface<TopCase> {};

TEST_P(RowCutAtTheTop, ScrollsIntoSightAndOpensItsEditorInsideTheGrid) {
    const TopCase c = GetParam();
    Select({ItemKind::Subnet, 1, 0});
    ASSERT_TRUE(WheelAt(WindowPoint(Grid()), c.wheelSteps));
    ASSERT_TRUE(PumpUntil([&] { return CutAtTop(c.row); }))
        << "the wheel left row " << c.row << " uncut: " << Where(c.row);
    SettledGridSize();

    ASSERT_TRUE(cells->Click(c.row));
    ASSERT_TRUE(Editors().IsOpen());
    wxWindow* editor = c.list ? static_cast<wxWindow*>(cells->Combo()) : cells->EditBox();
    ExpectOverItsWholeCell(c.row, editor);
    input.Key(WXK_ESCAPE);
    EXPECT_TRUE(PumpUntil([&] { return !Editors().IsOpen(); }));
}

INSTANTIATE_TEST_SUITE_P(Rows, RowCutAtTheTop, ::testing::ValuesIn(kTopCases),
                         [](const ::testing::TestParamInfo<TopCase>& param) { return param.param.name; });

// The main window made just so high (through the window manager) that the grid ends halfway
// down a row: that row's edit box opens whole, not cut in half.
TEST_F(EditorPlacementTest, RowCutAtTheBottomScrollsIntoSightAndOpensItsEditorInsideTheGrid) {
    // The demotion rows come last on the page; they open their edit boxes once enabled.
    Select({ItemKind::Subnet, 2, 0});
    ASSERT_TRUE(cells->Click(MasterRow::AutoDemotion));
    ASSERT_TRUE(cells->Choose("Enable"));
    const int row = MasterRow::DemotionTime;

    const int rowHeight = Grid()->CellRect(row, 1).height;
    const int wanted = row * rowHeight + rowHeight / 2;  // cells' height that halves the row
    for (int attempt = 0; attempt < 5 && !CutAtBottom(row); ++attempt) {
        const int height = SettledGridSize().y;
        frame->SetSize(frame->GetSize() + wxSize(0, wanted - height));
        // The window manager answers in its own time.
        PumpUntil([&] { return CellsWindow()->GetClientSize().y != height; }, std::chrono::seconds(5));
        SettledGridSize();
    }
    ASSERT_TRUE(CutAtBottom(row)) << "the window could not be sized to cut row " << row << ": " << Where(row);

    ASSERT_TRUE(cells->Click(row));
    ASSERT_TRUE(Editors().IsOpen());
    ExpectOverItsWholeCell(row, cells->EditBox());
    input.Key(WXK_ESCAPE);
    EXPECT_TRUE(PumpUntil([&] { return !Editors().IsOpen(); }));
}

}  // namespace
