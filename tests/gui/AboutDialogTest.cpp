/*
 * Drives Help > About through the shell and checks the box it shows: its id, title, size, lines,
 * Close button, the site link with its colours and width, and the place of the logo. ShowAbout
 * starts the shell with the site address and program folder under test, queues a check to run on
 * the box once it shows, then sends the About command. Other tests move and click a real pointer
 * to watch the link's hover and visited colours. They also put failing openers on PATH, and load
 * the logo from a given folder.
 */
#include <sys/stat.h>
#include <wx/button.h>
#include <wx/hyperlink.h>
#include <wx/settings.h>
#include <wx/stattext.h>

#include "GuiDriver.h"
#include "app/AboutDialog.h"
#include "platform/BrowserLauncher.h"
#include "res/CommandTable.h"

namespace {

// The texts of the box's visible static lines, top to bottom.
std::vector<std::string> ShownTexts(wxWindow& dialog) {
    std::vector<std::string> texts;
    // Only direct children that are shown static texts count, in the order GetChildren gives them,
    // so a hidden line drops out of the list.
    for (wxWindow* child : dialog.GetChildren())
        if (auto* text = dynamic_cast<wxStaticText*>(child); text && text->IsShown())
            texts.push_back(std::string(text->GetLabel().utf8_str()));
    return texts;
}

wxGenericHyperlinkCtrl* LinkOf(wxWindow& dialog) {
    // Null when no control has that id or it is not the generic hyperlink control; the test
    // without a site relies on this.
    return dynamic_cast<wxGenericHyperlinkCtrl*>(dialog.FindWindow(AboutDialog::IDC_LINK));
}

// A point on the link's text.
wxPoint OnLink(wxGenericHyperlinkCtrl* link) {
    // Two pixels in from the left edge and halfway down; since the control is exactly as wide as
    // its label, this point lies on the text.
    return wxPoint(2, link->GetClientSize().y / 2);
}

class AboutDialogTest : public ShellTest {
protected:
    // Help > About with `check` run on the box while it shows; the box is closed with Close.
    void ShowAbout(const std::string& siteAddress, const std::string& folder,
                   const std::function<void(AboutDialog&)>& check) {
        // The fixture's default services, with only the site and folder changed for this box.
        ShellServices services = Services();
        services.siteAddress = siteAddress;
        services.programFolder = folder;
        // The Internet check stays off the network.
        services.internetCheck = [] { return false; };
        services.fetchPage = [](const std::string&) { return std::nullopt; };
        ASSERT_NE(Start(0, {}, services), nullptr);
        bool ran = false;
        // The handler ends by clicking the OK id, the Close button, to close the box. If the cast
        // fails, the assertion returns from the handler before ran is set, and the expectation
        // after the command reports it.
        dialogs.Then([&](wxDialog& dialog) {
            auto* about = dynamic_cast<AboutDialog*>(&dialog);
            ASSERT_NE(about, nullptr);
            check(*about);
            ran = true;
            DialogScript::Click(wxID_OK)(dialog);
        });
        Command(Cmd::AppAbout);
        EXPECT_TRUE(ran);
    }
};

TEST_F(AboutDialogTest, HelpAboutShowsProductVersionMakerAndTheSiteAsALink) {
    ShowAbout("https://www.example.com/some/page", kBesideFolder, [&](AboutDialog& about) {
        // The box keeps the dialog id 100.
        EXPECT_EQ(about.GetId(), 100);
        EXPECT_EQ(about.GetTitle(), "About Software Corvalis");
        // The size is given in dialog units and converted, so the check holds at any system font
        // size.
        EXPECT_EQ(about.GetClientSize(), about.ConvertDialogToPixels(wxSize(201, 118)));
        EXPECT_EQ(ShownTexts(about),
                  (std::vector<std::string>{"Gateway Configuration Software Corvalis", "Version 2.0.8",
                                            "Velmora Company", "Sales: sales@velmora.example",
                                            "Support: support@velmora.example",
                                            "More technical information, please visit:"}));
        auto* close = dynamic_cast<wxButton*>(about.FindWindow(wxID_OK));
        ASSERT_NE(close, nullptr);
        EXPECT_EQ(close->GetLabel(), "Close");
        EXPECT_EQ(about.GetDefaultItem(), close);

        wxGenericHyperlinkCtrl* link = LinkOf(about);
        ASSERT_NE(link, nullptr);
        EXPECT_TRUE(link->IsShown());
        // Text and address are the same: the site itself.
        EXPECT_EQ(link->GetLabel(), "https://www.example.com");
        EXPECT_EQ(link->GetURL(), "https://www.example.com");
        EXPECT_EQ(link->GetToolTipText(), "https://www.example.com");
        EXPECT_EQ(link->GetNormalColour(), wxColour(0, 0, 238));
        EXPECT_EQ(link->GetVisitedColour(), wxColour(85, 26, 139));
        EXPECT_EQ(link->GetHoverColour(), wxSystemSettings::GetColour(wxSYS_COLOUR_HIGHLIGHT));
        // Before any hover or visit the drawn colour is the normal one.
        EXPECT_EQ(link->GetForegroundColour(), wxColour(0, 0, 238));
        EXPECT_TRUE(link->GetFont().GetUnderlined());
        // The control is as wide as its text.
        EXPECT_EQ(link->GetSize().x, link->GetTextExtent(link->GetLabel()).x);

        wxWindow* logoPlace = about.FindWindow(AboutDialog::IDC_LOGO);
        ASSERT_NE(logoPlace, nullptr);
        // Position and size are given in dialog units, like the client size above.
        EXPECT_EQ(logoPlace->GetPosition(), about.ConvertDialogToPixels(wxPoint(122, 20)));
        EXPECT_EQ(logoPlace->GetSize(), about.ConvertDialogToPixels(wxSize(15, 15)));
    });
    EXPECT_EQ(dialogs.Titles().back(), "About Software Corvalis");
}

TEST_F(AboutDialogTest, LinkTakesTheVisitedColourAfterAnOpenAndTheHoverColourUnderTheMouse) {
    ShowAbout("http://www.example.com", kBesideFolder, [&](AboutDialog& about) {
        wxGenericHyperlinkCtrl* link = LinkOf(about);
        ASSERT_NE(link, nullptr);
        const wxColour normal(0, 0, 238), visited(85, 26, 139);
        const wxColour hover = wxSystemSettings::GetColour(wxSYS_COLOUR_HIGHLIGHT);
        wxWindow* beside = about.FindWindow(AboutDialog::IDC_LOGO);
        RealInput mouse;
        // Real pointer moves need the box to be the active window, or the hover events may go
        // elsewhere.
        ASSERT_TRUE(mouse.Front(&about)) << "the box never became the active window";
        // The colour changes only as events are handled, so each check pumps for up to three
        // seconds rather than reading at once.
        auto colourBecomes = [&](const wxColour& colour) {
            return PumpUntil([&] { return link->GetForegroundColour() == colour; }, std::chrono::seconds(3));
        };

        // Starting on the logo makes the next move enter the link from outside.
        mouse.Move(WindowPoint(beside));
        mouse.Move(WindowPoint(link, OnLink(link)));
        EXPECT_TRUE(colourBecomes(hover));
        mouse.Move(WindowPoint(beside));
        EXPECT_TRUE(colourBecomes(normal));

        mouse.Click(WindowPoint(link, OnLink(link)));
        // The click goes through the fixture's URL recorder; it opens the site once and asks
        // nothing.
        EXPECT_EQ(urls.opened, (std::vector<std::string>{"http://www.example.com"}));
        EXPECT_TRUE(link->GetVisited());
        EXPECT_TRUE(prompt.asked.empty());
        mouse.Move(WindowPoint(beside));
        // After a visit, leaving the link shows the visited colour, not the normal one.
        EXPECT_TRUE(colourBecomes(visited));

        mouse.Move(WindowPoint(link, OnLink(link)));
        // Hovering still wins over the visited colour.
        EXPECT_TRUE(colourBecomes(hover));
        mouse.Move(WindowPoint(beside));
        EXPECT_TRUE(colourBecomes(visited));
    });
}

// The program's own opener, with the desktop's opener (xdg-open) put in place by the test:
// a link that cannot be opened shows one box, ours, with the reason of that failure, and
// nothing through the toolkit's log.
TEST_F(AboutDialogTest, ALinkTheBrowserCannotOpenSaysWhyOnceAndStaysUnvisited) {
    // Each opener is a shell script body whose exit status is the failure; nullptr writes no
    // script, so PATH points at an empty folder.
    const struct {
        const char* name;
        const char* opener;  // nullptr: no opener on PATH
        const char* reason;
    } cases[] = {
        {"the browser fails", "exit 4", "The filename association is\nincomplete or invalid."},
        {"no browser for web addresses", "exit 3",
         "There is no application associated\nwith the given filename extension."},
        {"no opener", nullptr, "There is no application associated\nwith the given filename extension."},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        TempDir bin;
        if (c.opener) {
            TempDir::Write(bin.File("xdg-open"), std::string("#!/bin/sh\n") + c.opener + "\n");
            ::chmod(bin.File("xdg-open").c_str(), 0755);
        }
        // PATH holds only the temporary folder while this case runs and is restored when the case
        // ends.
        const ScopedEnvironment path("PATH", bin.path());
        // The opener fails at once; the wait for its verdict outlasts a busy machine's start of it.
        BrowserLauncher launcher({.verdictWait = std::chrono::seconds(30)});
        ShellServices services = Services();
        services.urls = &launcher;
        services.siteAddress = "http://www.example.com";
        ASSERT_NE(Start(0, {}, services), nullptr);
        // Messages and dialogs from starting the shell are set aside, so only what the click
        // causes is counted.
        prompt.asked.clear();
        const std::size_t dialogsBefore = dialogs.shown.size();
        RecordingLog log;
        dialogs.Then([&](wxDialog& dialog) {
            wxGenericHyperlinkCtrl* link = LinkOf(dialog);
            ASSERT_NE(link, nullptr);
            RealInput mouse;
            ASSERT_TRUE(mouse.Front(&dialog)) << "the box never became the active window";
            mouse.Click(WindowPoint(link, OnLink(link)));
            // Waiting gives a box of the toolkit's own time to appear; the count of dialogs
            // afterwards would show it.
            Spin(std::chrono::milliseconds(300));  // a box of the toolkit's would open now
            // A failed open leaves the link unvisited and in the normal colour.
            EXPECT_FALSE(link->GetVisited());
            EXPECT_EQ(link->GetForegroundColour(), wxColour(0, 0, 238));
            DialogScript::Click(wxID_OK)(dialog);
        });
        Command(Cmd::AppAbout);
        // Exactly one message, the fixed heading, a blank line and the case's reason; the last two
        // cases share a reason.
        EXPECT_EQ(Messages(),
                  std::vector<std::string>{std::string("Unable to open hyperlink:\n\n") + c.reason});
        EXPECT_EQ(log.warnings, std::vector<std::string>{});
        // One more dialog than before: the About box itself, and no second box.
        EXPECT_EQ(dialogs.shown.size(), dialogsBefore + 1) << "the About box only";
    }
}

TEST_F(AboutDialogTest, WithoutASiteTheLinkLineIsHidden) {
    // Both an empty address and one without a scheme count as no site.
    for (const char* site : {"", "www.example.com"}) {
        SCOPED_TRACE(site);
        ShowAbout(site, kBesideFolder, [&](AboutDialog& about) {
            EXPECT_EQ(LinkOf(about), nullptr);
            const std::vector<std::string> texts = ShownTexts(about);
            EXPECT_EQ(std::count(texts.begin(), texts.end(), "More technical information, please visit:"), 0);
            // Five lines remain: the six of the first test less the link's heading.
            EXPECT_EQ(texts.size(), 5u);
        });
    }
    // With no link shown, nothing was opened in any case.
    EXPECT_TRUE(urls.opened.empty());
}

TEST_F(AboutDialogTest, LogoComesFromTheFileBesideTheProgram) {
    ShowAbout("", kBesideFolder, [&](AboutDialog& about) {
        ASSERT_TRUE(about.Logo().IsOk());
        // The logo file beside the program loads as a 32 by 32 picture with an alpha channel.
        EXPECT_EQ(about.Logo().GetSize(), wxSize(32, 32));
        EXPECT_TRUE(about.Logo().HasAlpha());
    });
}

TEST_F(AboutDialogTest, AMissingOrBrokenLogoFileDrawsNoLogoAndSaysNothing) {
    TempDir folder;
    // An empty folder has no logo file at all.
    ShowAbout("", folder.path(), [&](AboutDialog& about) { EXPECT_FALSE(about.Logo().IsOk()); });

    // A file of that name holding bytes that are not a picture must fail to load in the same quiet
    // way.
    TempDir::Write(folder.File("VelmoraCompany.png"), "not a picture");
    ShowAbout("", folder.path(), [&](AboutDialog& about) { EXPECT_FALSE(about.Logo().IsOk()); });
    EXPECT_TRUE(prompt.asked.empty());
}

}  // namespace
