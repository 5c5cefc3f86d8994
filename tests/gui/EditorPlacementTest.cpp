#include <wx/odcombo.h>
#include <wx/textctrl.h>

#include <functional>
#include <optional>
#include <ostream>
#include <sstream>
#include <string>

#include "DockingInput.h"
#include "GuiDriver.h"
#include "ScreenImage.h"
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
// mouse, wheel and keys and the window manager's own resizing and moving: an editor opens over
// the whole of its cell inside the grid, and never stays behind when the grid moves under it.
class EditorPlacementTest : public StartedGridTest {
protected:
    wxWindow* CellsWindow() { return Grid()->GetGridWindow(); }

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
    ClickTreeItem({ItemKind::Subnet, 1, 0});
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
    ClickTreeItem({ItemKind::Subnet, 2, 0});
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

// What the window manager does to the main window while an editor is open.
struct WindowChange {
    const char* name;
    std::function<void(wxFrame&)> apply;
};

void PrintTo(const WindowChange& c, std::ostream* out) {
    *out << c.name;
}

const WindowChange kWindowChanges[] = {
    {"Resized", [](wxFrame& frame) { frame.SetSize(1000, 680); }},
    {"Moved", [](wxFrame& frame) { frame.Move(frame.GetPosition() + wxPoint(40, 30)); }},
};

class ListWhileTheWindowChanges : public EditorPlacementTest,
                                  public ::testing::WithParamInterface<WindowChange> {};

// The dropped-down list of a combo is a window of its own: when the main window is resized or
// moved under it, it closes without a change instead of staying where it was.
TEST_P(ListWhileTheWindowChanges, ClosesWithoutAChange) {
    ClickTreeItem({ItemKind::Subnet, 1, 0});
    const int row = SubnetRow::OutputMode;
    ASSERT_TRUE(cells->Click(row));
    ASSERT_TRUE(Editors().ListShown());
    input.Key(WXK_DOWN);  // another choice highlighted, not taken
    const Project before = project();
    const std::string cell = FromWx(Grid()->Text(row, 1));
    const wxRect window = frame->GetScreenRect();

    GetParam().apply(*frame);
    ASSERT_TRUE(PumpUntil([&] { return frame->GetScreenRect() != window; })) << "the window did not change";

    EXPECT_TRUE(PumpUntil([&] { return !Editors().IsOpen(); })) << "the list stayed open";
    wxWindow* popup = cells->Combo()->GetPopupWindow();
    ASSERT_NE(popup, nullptr);
    EXPECT_TRUE(PumpUntil([&] { return !Editors().ListShown() && !popup->IsShown(); }))
        << "the list stays at " << Text(popup->GetScreenRect()) << ", the combo at "
        << Text(cells->Combo()->GetScreenRect());
    EXPECT_FALSE(cells->Combo()->IsShown());
    EXPECT_TRUE(project() == before);
    EXPECT_EQ(FromWx(Grid()->Text(row, 1)), cell);
    EXPECT_TRUE(prompt.asked.empty());
    // The keys go back to the grid, as after Escape.
    EXPECT_TRUE(
        PumpUntil([&] { return wxWindow::FindFocus() == CellsWindow() || wxWindow::FindFocus() == Grid(); }));
}

INSTANTIATE_TEST_SUITE_P(Changes, ListWhileTheWindowChanges, ::testing::ValuesIn(kWindowChanges),
                         [](const ::testing::TestParamInfo<WindowChange>& param) {
                             return param.param.name;
                         });

enum class GridMove { Wheel, WindowResized };

void PrintTo(GridMove move, std::ostream* out) {
    *out << (move == GridMove::Wheel ? "Wheel" : "WindowResized");
}

class EditBoxWhileTheGridMoves : public EditorPlacementTest,
                                 public ::testing::WithParamInterface<GridMove> {};

// The edit box stands over its cell only while the cells stay where they are: the wheel over the
// grid or a resized window commits what was typed and closes it.
TEST_P(EditBoxWhileTheGridMoves, CommitsAndCloses) {
    ClickTreeItem({ItemKind::Subnet, 1, 0});
    const int row = SubnetRow::RespTimeout;
    ASSERT_TRUE(cells->Click(row));
    ASSERT_TRUE(cells->Type("1000"));
    const wxSize size = Grid()->GetSize();

    if (GetParam() == GridMove::Wheel) {
        // Over the labels, away from the edit box.
        ASSERT_TRUE(WheelAt(WindowPoint(CellsWindow(), wxPoint(10, size.y / 2)), 1));
        ASSERT_TRUE(PumpUntil([&] { return Grid()->GetViewStart().y > 0; })) << "the wheel did not scroll";
    } else {
        frame->SetSize(1000, 680);
        ASSERT_TRUE(PumpUntil([&] { return Grid()->GetSize() != size; })) << "the grid kept its size";
    }

    EXPECT_TRUE(PumpUntil([&] { return !Editors().IsOpen(); })) << "the edit box stayed open";
    EXPECT_FALSE(cells->EditBox()->IsShown());
    EXPECT_EQ(project().m_Config[1].m_master.m_strRespTimeout, "1000");
    EXPECT_EQ(FromWx(Grid()->Text(row, 1)), "1000");
}

INSTANTIATE_TEST_SUITE_P(Moves, EditBoxWhileTheGridMoves,
                         ::testing::Values(GridMove::Wheel, GridMove::WindowResized),
                         [](const ::testing::TestParamInfo<GridMove>& param) {
                             return param.param == GridMove::Wheel ? "Wheel" : "WindowResized";
                         });

// A narrow grid (the bar docked on the left, the window at its least size): a long name is
// cut at its own cell's border and never runs on into the empty, grey value cell beside it.
TEST_F(EditorPlacementTest, ANameStaysInItsOwnCell) {
    ASSERT_TRUE(DockByGripper(input, frame->Docking(), frame, DockSide::Left));
    frame->SetSize(frame->GetMinSize());
    SettledGridSize();
    ClickTreeItem({ItemKind::Subnet, 1, 0});
    const int row = SubnetRow::CharInterval;
    ASSERT_EQ(Grid()->Text(row, 1), "");
    ASSERT_EQ(Grid()->Background(row, 1), ProjectView::kReadOnlyColour);
    ASSERT_GT(Grid()->GetTextExtent(Grid()->Text(row, 0)).x, Grid()->CellRect(row, 0).width)
        << "the name fits its cell: nothing to show";
    ASSERT_TRUE(Grid()->RowInView(row));

    // Inside the cell's lines, every pixel shows the grey background.
    const wxRect inside = CellOnScreen(row).Deflate(2);
    const auto foreign = [&] {
        const wxImage image = ScreenImage(inside);
        if (!image.IsOk()) return -1;
        int count = 0;
        for (int y = 0; y < image.GetHeight(); ++y)
            for (int x = 0; x < image.GetWidth(); ++x)
                if (wxColour(image.GetRed(x, y), image.GetGreen(x, y), image.GetBlue(x, y)) !=
                    ProjectView::kReadOnlyColour)
                    ++count;
        return count;
    };
    // Drawn once the toolkit has painted the new page.
    EXPECT_TRUE(PumpUntil([&] { return foreign() == 0; }, std::chrono::seconds(3)))
        << foreign() << " pixels of the empty value cell are not its background";
}

}  // namespace
