/*
 * Tests of the main window, each built by the ShellTest fixture through Start or StartProgram and
 * then checked against the command table: size limits, menus, toolbar, status prompts, icon,
 * routing, the bottom bar, focus and the help and news links. Commands go in through Command(id),
 * and real keys and clicks go through RealInput once the frame is in front. The fixture's prompt
 * and urls members are read afterwards to see what was asked and what was opened. OnlineFrameTest
 * swaps in services with a fixed site address, a switchable internet check and a page fetch that
 * counts its calls.
 */
#include <wx/clipbrd.h>
#include <wx/menu.h>
#include <wx/statusbr.h>
#include <wx/textctrl.h>
#include <wx/toolbar.h>
#include <wx/uiaction.h>

#include "GuiDriver.h"
#include "ViewCellInput.h"
#include "app/BottomBar.h"
#include "editor/GridRowNames.h"
#include "editor/ui/InPlaceEditors.h"
#include "editor/ui/ProjectTreeCtrl.h"
#include "res/CommandTable.h"

namespace {

// Empty when the clipboard cannot be opened or holds no text, so a poll on it simply keeps waiting
// until the copy lands.
std::string ClipboardText() {
    wxClipboardLocker open;
    wxTextDataObject text;
    if (!open || !wxTheClipboard->GetData(text)) return {};
    return std::string(text.GetText().utf8_str());
}

class MainFrameTest : public ShellTest {
protected:
    RealInput input;
};

// Asking for 600 by 400, below the minimum, must leave the frame at least 1000 by 700.
TEST_F(MainFrameTest, SizeAndMinimumSize) {
    MainFrame* frame = Start();
    ASSERT_NE(frame, nullptr);
    EXPECT_EQ(frame->GetSize(), wxSize(1440, 768));
    EXPECT_EQ(frame->GetMinSize(), wxSize(1000, 700));
    frame->SetSize(600, 400);
    EXPECT_GE(frame->GetSize().x, 1000);
    EXPECT_GE(frame->GetSize().y, 700);
}

TEST_F(MainFrameTest, MenusFollowTheCommandTable) {
    MainFrame* frame = Start();
    ASSERT_NE(frame, nullptr);
    wxMenuBar* bar = frame->GetMenuBar();
    // Exactly four menus, so the loop below can pair each with its place and title by index.
    ASSERT_EQ(bar->GetMenuCount(), 4u);
    const MenuPlace places[] = {MenuPlace::File, MenuPlace::Edit, MenuPlace::Tool, MenuPlace::Help};
    const char* titles[] = {"&File", "&Edit", "&Tool", "&Help"};
    for (size_t m = 0; m < 4; ++m) {
        EXPECT_EQ(bar->GetMenuLabel(m), titles[m]);
        std::vector<int> ids;
        for (wxMenuItem* item : bar->GetMenu(m)->GetMenuItems()) {
            if (item->IsSeparator()) continue;
            // The item's toolkit id is turned back into the table's command id, which FindCommand
            // and MenuCommands both use.
            const int id = CommandIdOf(item->GetId());
            ids.push_back(id);
            EXPECT_EQ(item->GetItemLabel(), wxString(FindCommand(id)->menuText)) << id;
        }
        // Both the order and the set of entries must match, separators left out.
        EXPECT_EQ(ids, MenuCommands(places[m])) << titles[m];
    }
    // No recent-file entries and no print command in the File menu.
    EXPECT_EQ(bar->GetMenu(0)->GetMenuItemCount(), 6u);
}

TEST_F(MainFrameTest, ToolbarHasTheFourteenButtonsWithTheirTexts) {
    MainFrame* frame = Start();
    ASSERT_NE(frame, nullptr);
    wxToolBar* toolbar = frame->GetToolBar();
    ASSERT_NE(toolbar, nullptr);
    const std::vector<int> ids = ToolbarCommands();
    // Checked first so GetToolByPos below never runs past the last tool.
    ASSERT_EQ(toolbar->GetToolsCount(), ids.size());
    EXPECT_TRUE(toolbar->HasFlag(wxTB_TEXT));
    EXPECT_EQ(toolbar->GetToolBitmapSize(), wxSize(32, 32));
    for (size_t i = 0; i < ids.size(); ++i) {
        const wxToolBarToolBase* tool = toolbar->GetToolByPos(static_cast<int>(i));
        EXPECT_EQ(CommandIdOf(tool->GetId()), ids[i]);
        EXPECT_EQ(tool->GetLabel(), FindCommand(ids[i])->toolbarText);
        EXPECT_TRUE(tool->GetNormalBitmap().IsOk());
    }
}

TEST_F(MainFrameTest, TooltipsAndStatusPromptsComeFromTheStringOfTheSameId) {
    MainFrame* frame = Start();
    ASSERT_NE(frame, nullptr);
    wxToolBar* toolbar = frame->GetToolBar();
    for (int id : ToolbarCommands()) {
        const wxToolBarToolBase* tool = toolbar->FindById(ToolkitId(id));
        ASSERT_NE(tool, nullptr) << id;
        EXPECT_EQ(tool->GetShortHelp(), CommandTooltip(id)) << id;
        EXPECT_EQ(tool->GetLongHelp(), CommandPrompt(id)) << id;
    }
    // Two tooltips are pinned to their exact text as well, beyond matching CommandTooltip.
    EXPECT_EQ(toolbar->FindById(ToolkitId(Cmd::Automap))->GetShortHelp(), "Automap");
    EXPECT_EQ(toolbar->FindById(ToolkitId(Cmd::ConflictDetection))->GetShortHelp(), "Confilct Detection");

    // Pointing at a button or a menu entry, the context menu's included, shows its prompt in
    // the first pane; leaving it brings "Ready" back.
    wxStatusBar* status = frame->GetStatusBar();
    // Entering a tool's id shows its prompt; wxID_ANY, no tool, brings back "Ready".
    toolbar->OnMouseEnter(ToolkitId(Cmd::ExportExcel));
    EXPECT_EQ(status->GetStatusText(0), CommandPrompt(Cmd::ExportExcel));
    toolbar->OnMouseEnter(wxID_ANY);
    EXPECT_EQ(status->GetStatusText(0), "Ready");
    // Includes an entry of the context menu. The non-empty check stops an empty prompt from
    // passing by matching an empty table string.
    for (int id : {Cmd::Automap, Cmd::FileSaveAs, Cmd::ContextPasteNode}) {
        wxMenuEvent highlight(wxEVT_MENU_HIGHLIGHT, ToolkitId(id));
        frame->ProcessWindowEvent(highlight);
        EXPECT_EQ(status->GetStatusText(0), CommandPrompt(id)) << id;
        EXPECT_FALSE(status->GetStatusText(0).empty()) << id;
    }
    // Closing a menu resets the first pane just as leaving a tool does.
    wxMenuEvent closed(wxEVT_MENU_CLOSE);
    frame->ProcessWindowEvent(closed);
    EXPECT_EQ(status->GetStatusText(0), "Ready");
    // The menu bar's own help string for the entry holds the same prompt.
    EXPECT_EQ(frame->GetMenuBar()->GetHelpString(ToolkitId(Cmd::Automap)), CommandPrompt(Cmd::Automap));
}

TEST_F(MainFrameTest, TheWindowHasTheProgramIcon) {
    MainFrame* frame = Start();
    ASSERT_NE(frame, nullptr);
    const wxIconBundle& icons = frame->GetIcons();
    ASSERT_FALSE(icons.IsEmpty());
    // Drawn for the title bar and for the task switcher; something is drawn in each.
    for (int size : {16, 32, 48}) {
        const wxIcon icon = icons.GetIconOfExactSize(size);
        ASSERT_TRUE(icon.IsOk()) << size;
        const wxImage image = wxBitmap(icon).ConvertToImage();
        ASSERT_TRUE(image.HasAlpha()) << size;
        int opaque = 0;
        for (int i = 0; i < size * size; ++i) opaque += image.GetAlpha()[i] > 128;
        EXPECT_GT(opaque, size * size / 3) << size;
        EXPECT_LT(opaque, size * size) << size;  // transparent around the case
    }
}

TEST_F(MainFrameTest, StatusBarHasFourPanesReadyFirst) {
    MainFrame* frame = Start();
    ASSERT_NE(frame, nullptr);
    wxStatusBar* status = frame->GetStatusBar();
    ASSERT_EQ(status->GetFieldsCount(), 4);
    EXPECT_EQ(status->GetStatusText(0), "Ready");
}

TEST_F(MainFrameTest, EveryCommandReachesItsOwner) {
    MainFrame* frame = Start();
    ASSERT_NE(frame, nullptr);
    CommandRouter& router = frame->Router();
    // A command with no owner must have no handler and stay disabled; any other must be handled by
    // the owner the table names.
    for (const CommandInfo& c : CommandTable()) {
        if (c.owner == CommandOwner::None) {
            EXPECT_FALSE(router.HandlerOwner(c.id).has_value()) << c.id;
            EXPECT_FALSE(router.IsEnabled(c.id)) << c.id;
        } else {
            EXPECT_EQ(router.HandlerOwner(c.id), c.owner) << c.id;
        }
    }
    // Nothing sends these two; they stay disabled.
    EXPECT_FALSE(router.IsEnabled(Cmd::SerialSettings));
    EXPECT_FALSE(router.IsEnabled(Cmd::EthernetConfig));
    // One enabled command shows that IsEnabled does not simply report false for everything.
    EXPECT_TRUE(router.IsEnabled(Cmd::FileNew));
}

TEST_F(MainFrameTest, F1HidesAndShowsTheBottomBar) {
    MainFrame* frame = Start();
    ASSERT_NE(frame, nullptr);
    EXPECT_TRUE(frame->IsBottomBarShown());
    // Toggling twice must return the bar, so the command flips the state and does not only hide.
    Command(Cmd::HelpToggleBar);
    EXPECT_FALSE(frame->IsBottomBarShown());
    EXPECT_FALSE(frame->GetBottomBar()->IsShown());
    Command(Cmd::HelpToggleBar);
    EXPECT_TRUE(frame->IsBottomBarShown());
}

TEST_F(MainFrameTest, HidingTheBottomBarTakesTheFocusOutOfIt) {
    MainFrame* frame = Start();
    ASSERT_NE(frame, nullptr);
    wxTextCtrl* info = frame->GetBottomBar()->Info();
    // The test display runs a window manager: the window gets the keyboard.
    ASSERT_TRUE(input.Front(frame));
    // The focus starts in the bottom bar's info box, the place it must leave.
    ASSERT_TRUE(input.Focus(info));

    // Left in the hidden bar, the focus would swallow every key, F1 included.
    Command(Cmd::HelpToggleBar);
    ASSERT_FALSE(frame->IsBottomBarShown());
    // After the wait, the focus must still be in this frame and on no window whose ancestor is the
    // bottom bar.
    ASSERT_TRUE(PumpUntil([&] { return wxWindow::FindFocus() != info; }, std::chrono::seconds(2)));
    wxWindow* focus = wxWindow::FindFocus();
    ASSERT_NE(focus, nullptr);
    EXPECT_EQ(wxGetTopLevelParent(focus), frame);
    for (wxWindow* w = focus; w; w = w->GetParent()) EXPECT_NE(w, frame->GetBottomBar());
}

TEST_F(MainFrameTest, PrintAndPlaceholderCommandsChangeNothing) {
    MainFrame* frame = Start();
    ASSERT_NE(frame, nullptr);
    // Saved so the check afterwards shows these commands left the title, the prompts and the
    // modified flag alone.
    const std::string title = Title();
    for (int id : {Cmd::FilePrint, Cmd::AddNode, Cmd::DownloadConfig}) Command(id);
    EXPECT_EQ(Title(), title);
    EXPECT_TRUE(prompt.asked.empty());
    EXPECT_FALSE(project().m_State.ConfigModified);
}

TEST_F(MainFrameTest, ACommandFirstCommitsTheInPlaceEditAndTheGridTakesItsKeys) {
    MainFrame* frame = StartProgram();
    ASSERT_NE(frame, nullptr);
    // The window manager makes the new window the active one by itself.
    ASSERT_TRUE(PumpUntil([&] { return frame->IsActive(); }));
    ProjectView* view = frame->View();
    // Subnet 1 is shown so the grid's rows are its settings and the edit lands in m_Config[1].
    view->Tree()->SelectItem(view->Tree()->Find({ItemKind::Subnet, 1, 0}));
    ViewCellInput cells(view, input, ViewCellInput::Windows::AsLeft);
    // Opens the cell's in-place editor and types into it without committing.
    ASSERT_TRUE(cells.Click(SubnetRow::RespTimeout));
    ASSERT_TRUE(cells.Type("555"));
    // Print itself changes nothing, so any change to the setting must come from the commit that
    // runs before it.
    Command(Cmd::FilePrint);
    EXPECT_FALSE(view->Editors().IsOpen());
    EXPECT_EQ(project().m_Config[1].m_master.m_strRespTimeout, "555");
    // The grid takes the focus back and stays on the row that was edited.
    EXPECT_TRUE(PumpUntil([&] { return wxWindow::FindFocus() == view->Grid(); }));
    EXPECT_EQ(view->Grid()->Row(), SubnetRow::RespTimeout);
}

TEST_F(MainFrameTest, CutAndUndoKeysDoNothingInTheEditBoxWhileCopyAndPasteWork) {
    MainFrame* frame = Start();
    ASSERT_NE(frame, nullptr);
    // A text box carrying the in-place editor's id, holding 300.
    auto* edit = new wxTextCtrl(frame->Client(), InPlaceEditors::IDC_INPLACE_EDIT, "300");
    // The test display runs a window manager: the window gets the keyboard.
    ASSERT_TRUE(input.Front(frame));
    ASSERT_TRUE(input.Focus(edit));
    wxUIActionSimulator keys;
    // Everything is selected first, so a cut that worked would empty the box. The 200 ms wait with
    // a condition that is never true only pumps events.
    auto press = [&](int key) {
        edit->SelectAll();
        keys.Char(key, wxMOD_CONTROL);
        PumpUntil([] { return false; }, std::chrono::milliseconds(200));
    };

    press('X');
    EXPECT_EQ(edit->GetValue(), "300");
    press('Z');
    EXPECT_EQ(edit->GetValue(), "300");
    press('C');
    // The copy is on the clipboard before the box is emptied for the paste.
    EXPECT_TRUE(PumpUntil([] { return ClipboardText() == "300"; }));
    // Emptied here so that 300 can come back only through the paste.
    edit->ChangeValue("");
    keys.Char('V', wxMOD_CONTROL);
    EXPECT_TRUE(PumpUntil([&] { return edit->GetValue() == "300"; }));
    EXPECT_TRUE(prompt.asked.empty());
}

TEST_F(MainFrameTest, HelpContentOfflineSaysSo) {
    ASSERT_NE(Start(), nullptr);
    Command(Cmd::HelpContent);
    // Offline, the help command shows one prompt and opens no address.
    EXPECT_EQ(prompt.Ids(), std::vector<int>{64115});
    EXPECT_EQ(Messages().front(),
              "Failed to open the product link, please confirm whether the Internet is normal?");
    EXPECT_TRUE(urls.opened.empty());
}

class OnlineFrameTest : public ShellTest {
protected:
    RealInput input;
    // The fetch returns a fixed page and never goes to the network; it counts calls and keeps the
    // last address asked for.
    MainFrame* StartOnline(int model) {
        ShellServices s = Services();
        s.siteAddress = "http://www.example.invalid";
        s.internetCheck = [this] { return online.load(); };
        s.fetchPage = [this](const std::string& url) -> std::optional<std::string> {
            ++fetches;
            fetchedUrl = url;
            return std::string("<html><body>online page</body></html>");
        };
        return Start(model, {}, s);
    }
    std::atomic<bool> online{true};
    std::atomic<int> fetches{0};
    std::string fetchedUrl;
};

TEST_F(OnlineFrameTest, HelpContentOpensTheModelsPage) {
    MainFrame* frame = StartOnline(1);
    ASSERT_NE(frame, nullptr);
    // Waits for the frame's own check to see the switchable flag as on-line before asking for
    // help.
    ASSERT_TRUE(PumpUntil([&] { return frame->InternetConnected(); }));
    Command(Cmd::HelpContent);
    // Model 1 leads to this product page under the site address.
    EXPECT_EQ(urls.opened,
              std::vector<std::string>{
                  "http://www.example.invalid/Products/PROFINET/Modbus_to_PROFINET/QR850-XT-SP.html"});
    EXPECT_TRUE(prompt.asked.empty());

    // When opening the address fails this way, the same prompt as offline appears.
    urls.result = kOpenUrlNoAssociation;
    Command(Cmd::HelpContent);
    EXPECT_EQ(prompt.Ids(), std::vector<int>{64115});
}

TEST_F(OnlineFrameTest, TheNewsPageGoesOnlineOnceAndClicksOpenTheProducts) {
    MainFrame* frame = StartOnline(0);
    ASSERT_NE(frame, nullptr);
    BottomBar* bar = frame->GetBottomBar();
    // At first the address holds the page's path but not yet the site; the wait below sees it
    // switch to the site once on-line.
    EXPECT_NE(bar->CurrentAddress().find("/advertising_bottom/Corvalis.html"), std::string::npos);
    ASSERT_TRUE(PumpUntil([&] { return bar->CurrentAddress().rfind("http://", 0) == 0; }));
    EXPECT_EQ(bar->CurrentAddress(), "http://www.example.invalid/advertising_bottom/Corvalis.html");
    EXPECT_EQ(fetchedUrl, "http://www.example.invalid/advertising_bottom/Corvalis.html");
    // The 100 ms pause gives any further navigation a chance to happen before the count is
    // checked.
    PumpUntil([] { return false; }, std::chrono::milliseconds(100));
    EXPECT_EQ(fetches, 1);  // only the change to on-line navigates

    ASSERT_TRUE(input.Front(frame));
    // A real click on the news window opens the products page through urls.
    input.Click(WindowPoint(bar->NewsWindow()));
    EXPECT_EQ(urls.opened, std::vector<std::string>{"http://www.example.invalid/Products/PROFINET/"});
}

TEST_F(OnlineFrameTest, ClosingTheWindowStopsTheCheck) {
    MainFrame* frame = StartOnline(0);
    ASSERT_NE(frame, nullptr);
    ASSERT_TRUE(PumpUntil([&] { return frame->InternetConnected(); }));
    // Closing must succeed even with the check running, and once pending deletes are flushed the
    // shell holds no frame.
    EXPECT_TRUE(frame->Close());
    FlushPendingDeletes();
    EXPECT_EQ(shell->Frame(), nullptr);
}

TEST_F(MainFrameTest, ANewsClickOfflineDoesNothing) {
    MainFrame* frame = Start();
    ASSERT_NE(frame, nullptr);
    ASSERT_TRUE(input.Front(frame));
    // Offline, the same click opens nothing and asks nothing.
    input.Click(WindowPoint(frame->GetBottomBar()->NewsWindow()));
    EXPECT_TRUE(urls.opened.empty());
    EXPECT_TRUE(prompt.asked.empty());
}

}  // namespace
