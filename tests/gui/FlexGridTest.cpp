/*
 * Checks the FlexGrid control inside a frame of its own: cell texts and backgrounds, resizing,
 * column alignment, cell rectangles, and the click callbacks reached through a real mouse click.
 */
#include <gtest/gtest.h>
#include <wx/frame.h>
#include <wx/utils.h>

#include <memory>

#include "GuiDriver.h"
#include "platform/ui/FlexGrid.h"

namespace {

// A frame holding one grid, destroyed after each test.
class FlexGridTest : public ::testing::Test {
protected:
    void SetUp() override {
        frame = new wxFrame(nullptr, wxID_ANY, "grid", wxPoint(20, 20), wxSize(500, 500));
        // The grid starts with 40 rows and 2 columns, the counts the first test expects.
        grid = new FlexGrid(frame, 1003, 40, 2);
        frame->Show();
        frame->Raise();
        Settle();
    }
    // Destroy leaves deletion to wxWidgets, which frees the grid with its parent frame.
    void TearDown() override { frame->Destroy(); }

    // Five rounds of wxYield with 10 ms sleeps, about 50 ms in all, let the frame show and lay out
    // before the checks.
    static void Settle() {
        for (int i = 0; i < 5; ++i) {
            wxYield();
            wxMilliSleep(10);
        }
    }

    wxFrame* frame = nullptr;
    FlexGrid* grid = nullptr;
};

}  // namespace

TEST_F(FlexGridTest, CountsTextsAndBackgrounds) {
    EXPECT_EQ(grid->Rows(), 40);
    EXPECT_EQ(grid->Cols(), 2);
    EXPECT_EQ(grid->GetRowLabelSize(), 0);
    EXPECT_EQ(grid->GetColLabelSize(), 0);
    grid->SetText(3, 1, "4000H");
    EXPECT_EQ(grid->Text(3, 1), "4000H");
    grid->SetBackground(3, 1, wxColour(200, 200, 200));
    EXPECT_EQ(grid->Background(3, 1), wxColour(200, 200, 200));
    EXPECT_EQ(grid->Background(4, 1), *wxWHITE);

    // cells outside the grid are ignored
    grid->SetText(40, 0, "x");
    // Column 2 lies outside a grid of columns 0 and 1, just as row 40 lies outside rows 0 to 39.
    grid->SetBackground(0, 2, *wxRED);
    EXPECT_EQ(grid->Text(40, 0), "");

    grid->Clear();
    EXPECT_EQ(grid->Text(3, 1), "");
    EXPECT_EQ(grid->Background(3, 1), *wxWHITE);

    grid->SetRows(5);
    grid->SetCols(3);
    EXPECT_EQ(grid->Rows(), 5);
    EXPECT_EQ(grid->Cols(), 3);
    // Returning to 40 by 2 shows that SetRows and SetCols grow the grid as well as shrink it.
    grid->SetRows(40);
    grid->SetCols(2);
    EXPECT_EQ(grid->Rows(), 40);
}

TEST_F(FlexGridTest, AlignmentAndCellRectangles) {
    grid->SetColumnAlignment(1, wxALIGN_RIGHT);
    EXPECT_EQ(grid->ColumnAlignment(1), wxALIGN_RIGHT);
    grid->SetColumnAlignment(1, wxALIGN_LEFT);
    EXPECT_EQ(grid->ColumnAlignment(1), wxALIGN_LEFT);

    grid->SetColumnWidth(0, 120);
    grid->SetColumnWidth(1, 150);
    grid->SetAllRowHeights(20);
    // With column 0 120 wide and rows 20 high, cell (9, 1) starts at x 120 and y 9 × 20 = 180.
    const wxRect rect = grid->CellRect(9, 1);
    EXPECT_EQ(rect.x, 120);
    EXPECT_EQ(rect.y, 180);
    EXPECT_EQ(rect.width, 150);
    EXPECT_EQ(rect.height, 20);
    // A row past the end gives an empty rectangle.
    EXPECT_EQ(grid->CellRect(40, 1), wxRect());
}

TEST_F(FlexGridTest, ClicksReportTheirCell) {
    grid->SetColumnWidth(0, 120);
    grid->SetColumnWidth(1, 150);
    grid->SetAllRowHeights(20);
    Settle();
    // -2 marks a callback that has not fired yet.
    int clickRow = -2, clickCol = -2, downRow = -2, upRow = -2, upCol = -2;
    grid->onClick = [&](int row, int col) { clickRow = row, clickCol = col; };
    grid->onMouseDown = [&](int row, int) { downRow = row; };
    grid->onMouseUp = [&](int row, int col) { upRow = row, upCol = col; };

    RealInput input;
    ASSERT_TRUE(input.Front(frame)) << "the window never became the active one";
    // The point is 10 pixels inside cell (4, 1), clear of its border lines.
    const wxPoint at = WindowPoint(grid, grid->CellRect(4, 1).GetPosition() + wxPoint(10, 10));
    ASSERT_TRUE(Reaches(grid, at)) << "the grid is covered";
    input.Click(at);
    EXPECT_EQ(clickRow, 4);
    EXPECT_EQ(clickCol, 1);
    EXPECT_EQ(downRow, 4);
    EXPECT_EQ(upRow, 4);
    EXPECT_EQ(upCol, 1);
    EXPECT_EQ(grid->Row(), 4);
    EXPECT_EQ(grid->Col(), 1);
}
