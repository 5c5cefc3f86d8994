/*
 * Starts the main frame through the shared shell fixture and checks its bottom bar. The bar has
 * two tabbed pages, with News in front at start, and a read-only multi-line info control. Its news
 * window renders a local HTML page from a folder beside the program, or an error page when that
 * folder lacks it. The last test checks that page selection ignores out-of-range indices and that
 * info text round-trips unchanged.
 */
#include <wx/html/htmlwin.h>
#include <wx/notebook.h>
#include <wx/textctrl.h>

#include "GuiDriver.h"
#include "app/BottomBar.h"

namespace {

using BottomBarTest = ShellTest;

TEST_F(BottomBarTest, InfoAndNewsPagesWithNewsInFront) {
    MainFrame* frame = Start();
    ASSERT_NE(frame, nullptr);
    BottomBar* bar = frame->GetBottomBar();
    wxNotebook* tabs = bar->Tabs();
    ASSERT_EQ(tabs->GetPageCount(), 2u);
    EXPECT_EQ(tabs->GetPageText(0), "Info");
    EXPECT_EQ(tabs->GetPageText(1), "News");
    EXPECT_TRUE(tabs->HasFlag(wxNB_BOTTOM));
    // The news page is the one selected when the frame first appears, even though Info is tab 0.
    EXPECT_EQ(bar->SelectedPage(), BottomBar::NewsPage);

    wxTextCtrl* info = bar->Info();
    EXPECT_EQ(info->GetId(), 1006);
    EXPECT_FALSE(info->IsEditable());
    EXPECT_TRUE(info->IsMultiLine());
    // The info control starts empty; text only arrives through SetInfoText.
    EXPECT_EQ(info->GetValue(), "");
    EXPECT_EQ(info->GetFont().GetPointSize(), 12);

    wxWindow* news = bar->NewsWindow();
    EXPECT_EQ(news->GetId(), ToolkitId(59648));
    EXPECT_EQ(news->GetParent()->GetId(), ToolkitId(65353));
    EXPECT_EQ(news->GetSize(), wxSize(1920, 200));
}

TEST_F(BottomBarTest, NewsShowsTheLocalPageBesideTheProgram) {
    MainFrame* frame = Start();
    ASSERT_NE(frame, nullptr);
    BottomBar* bar = frame->GetBottomBar();
    // The address is built from kBesideFolder, so the page is looked up in a subfolder next to the
    // program, not in the working directory.
    EXPECT_EQ(bar->CurrentAddress(), kBesideFolder + "/advertising_bottom/Corvalis.html");
    auto* html = dynamic_cast<wxHtmlWindow*>(bar->NewsWindow());
    ASSERT_NE(html, nullptr);
    EXPECT_TRUE(html->ToText().Contains("Gateway Configuration Software Corvalis")) << html->ToText();
}

TEST_F(BottomBarTest, AMissingLocalPageShowsAnErrorPageOnly) {
    ShellServices services = Services();
    // Pointing the program folder at the fixture's empty temporary directory guarantees the local
    // page is absent.
    services.programFolder = dir.path();
    MainFrame* frame = Start(0, {}, services);
    ASSERT_NE(frame, nullptr);
    auto* html = dynamic_cast<wxHtmlWindow*>(frame->GetBottomBar()->NewsWindow());
    EXPECT_TRUE(html->ToText().Contains("The page cannot be displayed."));
    // An absent page is shown as an error page only; the user is asked nothing.
    EXPECT_TRUE(prompt.asked.empty());
}

TEST_F(BottomBarTest, SelectPageAndInfoText) {
    MainFrame* frame = Start();
    ASSERT_NE(frame, nullptr);
    BottomBar* bar = frame->GetBottomBar();
    bar->SelectPage(BottomBar::InfoPage);
    EXPECT_EQ(bar->SelectedPage(), BottomBar::InfoPage);
    // Selecting the already selected page is harmless and keeps it selected.
    bar->SelectPage(BottomBar::InfoPage);
    EXPECT_EQ(bar->SelectedPage(), BottomBar::InfoPage);
    // Indices 2 and -1 are outside the two pages and are ignored, so InfoPage stays selected.
    bar->SelectPage(2);
    bar->SelectPage(-1);
    EXPECT_EQ(bar->SelectedPage(), BottomBar::InfoPage);

    // Help texts are the program's own, UTF-8.
    const std::string text = "Baud rate: 1200 to 115200 \xC2\xB5s\r\nsecond line";
    bar->SetInfoText(text);
    // The UTF-8 micro sign and the CRLF come back byte for byte.
    EXPECT_EQ(bar->InfoText(), text);
    // Setting help text does not mark the configuration as modified.
    EXPECT_FALSE(project().m_State.ConfigModified);
}

}  // namespace
