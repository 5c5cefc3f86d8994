#include <wx/notebook.h>
#include <wx/odcombo.h>
#include <wx/textctrl.h>

#include <algorithm>
#include <functional>
#include <optional>
#include <ostream>
#include <string>
#include <vector>

#include "DockingInput.h"
#include "GuiDriver.h"
#include "KeyWalk.h"
#include "ScreenImage.h"
#include "ViewCellInput.h"
#include "WheelInput.h"
#include "app/BottomBar.h"
#include "editor/GridRowNames.h"
#include "editor/ui/ProjectTreeCtrl.h"
#include "editor/ui/ProjectView.h"
#include "platform/ui/FlexGrid.h"
#include "platform/ui/WxText.h"

namespace {

// Where the keyboard is after an in-place editor closes, from the main window as the program
// starts it, with the real keys, wheel and mouse under the window manager.
class EditorKeyboardTest : public StartedGridTest {
public:
    // For the table of ways an editor closes.
    using StartedGridTest::frame;
    using StartedGridTest::Grid;
    using StartedGridTest::input;

protected:
    bool KeysIn(const wxWindow* window) {
        return PumpUntil([&] { return IsWithin(wxWindow::FindFocus(), window); }, std::chrono::seconds(2));
    }

    std::string Focused() {
        const wxWindow* focus = wxWindow::FindFocus();
        if (!focus) return "no window";
        return std::string(wxString(focus->GetClassInfo()->GetClassName()).utf8_str()) +
               (focus->IsShownOnScreen() ? "" : " (hidden)");
    }

    // The user brings a page of the bar forward with a click on its tab.
    void ChoosePage(int index) {
        input.Click(TabPoint(Bar()->Tabs(), index));
        ASSERT_TRUE(
            PumpUntil([&] { return Bar()->Tabs()->GetSelection() == index; }, std::chrono::seconds(2)))
            << "the click on the tab left page " << Bar()->Tabs()->GetSelection() << " in front";
    }

    // The keyboard is on the grid with its cursor box on the row's value cell, wholly in sight,
    // and the next Down moves the box to the next row at once.
    void ExpectKeysOnGridAt(int row) {
        ASSERT_TRUE(KeysIn(Grid())) << "the keys are in " << Focused();
        EXPECT_EQ(Grid()->Row(), row);
        EXPECT_EQ(Grid()->Col(), 1);
        EXPECT_TRUE(Grid()->RowInView(row));
        input.Key(WXK_DOWN);
        EXPECT_TRUE(PumpUntil([&] { return Grid()->Row() == row + 1; }, std::chrono::seconds(2)))
            << "Down left the cursor on row " << Grid()->Row() << "; the keys are in " << Focused();
        EXPECT_TRUE(Grid()->RowInView(Grid()->Row()));
        EXPECT_FALSE(Editors().IsOpen());
    }
};

// A way of closing an open editor.
struct EditorClose {
    const char* name;
    std::function<void(EditorKeyboardTest&)> close;
    bool lands;  // the edited value goes into the model
};

void PrintTo(const EditorClose& c, std::ostream* out) {
    *out << c.name;
}

EditorClose ByKey(const char* name, int key, int modifiers, bool lands) {
    return {name, [key, modifiers](EditorKeyboardTest& t) { t.input.Key(key, modifiers); }, lands};
}

const EditorClose kEditBoxCloses[] = {
    ByKey("Return", WXK_RETURN, wxMOD_NONE, true),
    ByKey("Tab", WXK_TAB, wxMOD_NONE, true),
    ByKey("ShiftTab", WXK_TAB, wxMOD_SHIFT, true),
    ByKey("Up", WXK_UP, wxMOD_NONE, true),
    ByKey("Down", WXK_DOWN, wxMOD_NONE, true),
    {"WheelStep", [](EditorKeyboardTest& t) { ASSERT_TRUE(WheelAt(WindowPoint(t.Grid()), 1)); }, true},
    ByKey("F1", WXK_F1, wxMOD_NONE, true),
    {"BarCloseBox", [](EditorKeyboardTest& t) { t.input.Click(DockedCloseButtonPoint(t.frame->Docking())); },
     true},
    {"WindowResized", [](EditorKeyboardTest& t) { t.frame->SetSize(t.frame->GetSize() - wxSize(60, 40)); },
     true},
    ByKey("Escape", WXK_ESCAPE, wxMOD_NONE, false),
};

class EditBoxClose : public EditorKeyboardTest, public ::testing::WithParamInterface<EditorClose> {};

TEST_P(EditBoxClose, LeavesTheKeysOnTheGridAtTheEditedRow) {
    const EditorClose& way = GetParam();
    ClickTreeItem({ItemKind::Subnet, 1, 0});
    const int row = SubnetRow::RespTimeout;
    ASSERT_TRUE(cells->Click(row));
    ASSERT_TRUE(cells->Type("444"));
    way.close(*this);
    ASSERT_TRUE(PumpUntil([&] { return !Editors().IsOpen(); })) << "the edit box is still open";
    const std::string expected = way.lands ? "444" : "300";
    EXPECT_EQ(project().m_Config[1].m_master.m_strRespTimeout, expected);
    EXPECT_EQ(FromWx(Grid()->Text(row, 1)), expected);
    ExpectKeysOnGridAt(row);
}

INSTANTIATE_TEST_SUITE_P(Ways, EditBoxClose, ::testing::ValuesIn(kEditBoxCloses),
                         [](const ::testing::TestParamInfo<EditorClose>& param) { return param.param.name; });

// The Baud Rate list drops down on 19200; Down highlights 38400 before the list closes. A
// wheel step while the list is down goes to the list, as in any drop-down list.
const EditorClose kListCloses[] = {
    ByKey("Return", WXK_RETURN, wxMOD_NONE, true),  ByKey("Tab", WXK_TAB, wxMOD_NONE, true),
    ByKey("ShiftTab", WXK_TAB, wxMOD_SHIFT, true),  ByKey("F1", WXK_F1, wxMOD_NONE, false),
    ByKey("Escape", WXK_ESCAPE, wxMOD_NONE, false),
};

class ListClose : public EditorKeyboardTest, public ::testing::WithParamInterface<EditorClose> {};

TEST_P(ListClose, LeavesTheKeysOnTheGridAtTheEditedRow) {
    const EditorClose& way = GetParam();
    ClickTreeItem({ItemKind::Subnet, 1, 0});
    const int row = SubnetRow::BaudRate;
    ASSERT_TRUE(cells->Click(row));
    input.Key(WXK_DOWN);
    way.close(*this);
    ASSERT_TRUE(PumpUntil([&] { return !Editors().IsOpen(); })) << "the list is still open";
    const std::string expected = way.lands ? "38400" : "19200";
    EXPECT_EQ(project().m_Config[1].m_master.m_strBaudRate, expected);
    EXPECT_EQ(FromWx(Grid()->Text(row, 1)), expected);
    ExpectKeysOnGridAt(row);
}

INSTANTIATE_TEST_SUITE_P(Ways, ListClose, ::testing::ValuesIn(kListCloses),
                         [](const ::testing::TestParamInfo<EditorClose>& param) { return param.param.name; });

// One of the bar's two pages.
struct BarPage {
    const char* name;
    int index;
};

void PrintTo(const BarPage& p, std::ostream* out) {
    *out << p.name;
}

const BarPage kBarPages[] = {{"Info", BottomBar::InfoPage}, {"News", BottomBar::NewsPage}};

// The screen's pixels along the edges of `window`, as far as the screen shows them.
std::vector<wxImage::RGBValue> EdgePixels(const wxWindow* window) {
    const wxRect rect = window->GetScreenRect();
    const wxRect shown = rect.Intersect(wxRect(wxGetDisplaySize()));
    const wxImage image = shown.IsEmpty() ? wxImage() : ScreenImage(shown);
    std::vector<wxImage::RGBValue> pixels;
    if (!image.IsOk()) return pixels;
    const auto add = [&](int x, int y) {
        pixels.emplace_back(image.GetRed(x, y), image.GetGreen(x, y), image.GetBlue(x, y));
    };
    for (int x = 0; x < shown.width; ++x) {
        if (shown.GetTop() == rect.GetTop()) add(x, 0);
        if (shown.GetBottom() == rect.GetBottom()) add(x, shown.height - 1);
    }
    for (int y = 0; y < shown.height; ++y) {
        if (shown.GetLeft() == rect.GetLeft()) add(0, y);
        if (shown.GetRight() == rect.GetRight()) add(shown.width - 1, y);
    }
    return pixels;
}

// How many of the pixels look the same in both.
size_t SamePixels(const std::vector<wxImage::RGBValue>& a, const std::vector<wxImage::RGBValue>& b) {
    size_t same = 0;
    for (size_t i = 0; i < std::min(a.size(), b.size()); ++i)
        same += a[i].red == b[i].red && a[i].green == b[i].green && a[i].blue == b[i].blue;
    return same;
}

class BarPageKeys : public EditorKeyboardTest, public ::testing::WithParamInterface<BarPage> {};

// With no editor open, Tab and Shift+Tab go round the window's controls as in any window:
// the tree, the grid and the bottom bar's page, each showing on screen that it has the keys.
TEST_P(BarPageKeys, TabGoesRoundTheTreeTheGridAndTheBarsPage) {
    ChoosePage(GetParam().index);
    ClickTreeItem({ItemKind::Subnet, 1, 0});
    ASSERT_TRUE(KeysIn(View()->Tree())) << "the keys are in " << Focused();
    wxWindow* page = Bar()->Tabs()->GetCurrentPage();
    ASSERT_NE(page, nullptr);
    ExpectKeyRound(input, {View()->Tree(), Grid(), page});
    EXPECT_FALSE(Editors().IsOpen());

    // The page is framed all round while it has the keys, and only then.
    ASSERT_TRUE(KeysIn(View()->Tree())) << "the keys are in " << Focused();
    const std::vector<wxImage::RGBValue> without = EdgePixels(page);
    ASSERT_FALSE(without.empty());
    input.Key(WXK_TAB, wxMOD_SHIFT);
    ASSERT_TRUE(KeysShownIn(page));
    EXPECT_TRUE(
        PumpUntil([&] { return SamePixels(EdgePixels(page), without) == 0; }, std::chrono::seconds(2)))
        << SamePixels(EdgePixels(page), without) << " of " << without.size()
        << " pixels along the page's edges look as they did without the keys";
    input.Key(WXK_TAB);
    ASSERT_TRUE(KeysIn(View()->Tree())) << "the keys are in " << Focused();
    EXPECT_TRUE(PumpUntil([&] { return SamePixels(EdgePixels(page), without) == without.size(); },
                          std::chrono::seconds(2)))
        << "the page still looks as it did with the keys";
}

INSTANTIATE_TEST_SUITE_P(Pages, BarPageKeys, ::testing::ValuesIn(kBarPages),
                         [](const ::testing::TestParamInfo<BarPage>& param) { return param.param.name; });

// On the bar's page, as in any GTK notebook, Ctrl+Page Down and Ctrl+Page Up show the other
// page, the user's own choice, with the keys on it; Up, Down, Page Up and Page Down scroll a
// help text longer than the Info page.
TEST_F(EditorKeyboardTest, KeysOnTheBarsPageScrollItAndSwitchPages) {
    ChoosePage(BottomBar::InfoPage);
    std::string help;
    for (int line = 1; line <= 60; ++line) help += "Help line " + std::to_string(line) + "\n";
    ClickTreeItem({ItemKind::Subnet, 1, 0});
    Bar()->SetInfoText(help);
    input.Key(WXK_TAB, wxMOD_SHIFT);
    ASSERT_TRUE(KeysShownIn(Bar()->Tabs()->GetCurrentPage()));

    wxTextCtrl* info = Bar()->Info();
    ASSERT_TRUE(PumpUntil([&] {
        return info->GetScrollRange(wxVERTICAL) > info->GetScrollThumb(wxVERTICAL);
    })) << "the help text fits the page";
    const struct {
        const char* name;
        int key;
        int direction;  // +1 down the text, -1 up
    } scrolls[] = {{"Down", WXK_DOWN, 1},
                   {"Up", WXK_UP, -1},
                   {"Page Down", WXK_PAGEDOWN, 1},
                   {"Page Up", WXK_PAGEUP, -1}};
    for (const auto& s : scrolls) {
        const int before = info->GetScrollPos(wxVERTICAL);
        input.Key(s.key);
        EXPECT_TRUE(PumpUntil([&] { return (info->GetScrollPos(wxVERTICAL) - before) * s.direction > 0; },
                              std::chrono::seconds(2)))
            << s.name << " left the text at " << before << " (now " << info->GetScrollPos(wxVERTICAL) << ")";
    }

    // Both keys go round the two pages, from either page.
    const struct {
        const char* name;
        int key;
        int shown;
    } switches[] = {{"Ctrl+Page Down", WXK_PAGEDOWN, BottomBar::NewsPage},
                    {"Ctrl+Page Up", WXK_PAGEUP, BottomBar::InfoPage},
                    {"Ctrl+Page Up", WXK_PAGEUP, BottomBar::NewsPage},
                    {"Ctrl+Page Down", WXK_PAGEDOWN, BottomBar::InfoPage}};
    for (const auto& s : switches) {
        input.Key(s.key, wxMOD_CONTROL);
        EXPECT_TRUE(
            PumpUntil([&] { return Bar()->Tabs()->GetSelection() == s.shown; }, std::chrono::seconds(2)))
            << s.name << " left page " << Bar()->Tabs()->GetSelection() << " in front";
        EXPECT_EQ(Bar()->SelectedPage(), s.shown) << s.name;
        EXPECT_TRUE(KeysShownIn(Bar()->Tabs()->GetPage(s.shown))) << s.name;
    }
}

}  // namespace

namespace {

// F1 hides the bar whose Info page has the keys: they go back to the tree or the grid,
// whichever the user had last, never stay in the hidden page.
class HiddenInfoPage : public EditorKeyboardTest, public ::testing::WithParamInterface<bool> {};

TEST_P(HiddenInfoPage, GivesTheKeysBackToThePaneUsedLast) {
    const bool gridLast = GetParam();
    ClickTreeItem({ItemKind::Subnet, 1, 0});
    if (gridLast) {
        ASSERT_TRUE(cells->Click(SubnetRow::DataBits, 0));  // a label: help, no editor
    }
    wxWindow* pane = gridLast ? static_cast<wxWindow*>(Grid()) : View()->Tree();
    ASSERT_TRUE(KeysIn(pane)) << "the keys are in " << Focused();
    if (!Bar()->Info()->IsShownOnScreen()) input.Click(TabPoint(Bar()->Tabs(), BottomBar::InfoPage));
    input.Click(WindowPoint(Bar()->Info()));
    ASSERT_TRUE(KeysIn(Bar()->Info())) << "the keys are in " << Focused();
    input.Key(WXK_F1);
    ASSERT_TRUE(PumpUntil([&] { return !frame->IsBottomBarShown(); }));
    EXPECT_TRUE(KeysIn(pane)) << "the keys are in " << Focused();
    input.Key(WXK_DOWN);
    if (gridLast) {
        EXPECT_TRUE(PumpUntil([&] { return Grid()->Row() == SubnetRow::Parity; }));
    } else {
        EXPECT_TRUE(PumpUntil([&] {
            return View()->Tree()->SelectedRef() != ItemRef{ItemKind::Subnet, 1, 0};
        }));
    }
}

INSTANTIATE_TEST_SUITE_P(Panes, HiddenInfoPage, ::testing::Bool(),
                         [](const ::testing::TestParamInfo<bool>& param) {
                             return param.param ? "GridLast" : "TreeLast";
                         });

}  // namespace
