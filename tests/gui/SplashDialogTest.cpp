/*
 * Tests SplashDialog: its fixed layout, the countdown on its Skip button, and the choice between
 * an online page and the local page. Sources() points the dialog at the folder beside the program
 * and at a FakeTicker, so a test fires each second by hand. DialogScript runs a queued action
 * while the splash is modal, which is where ticks and clicks happen. Ping and page fetching are
 * swapped for lambdas, so no network is used.
 */
#include <wx/button.h>
#include <wx/stattext.h>

#include "GuiDriver.h"
#include "app/SplashDialog.h"
#include "platform/Ticker.h"
#include "platform/ui/PageBrowser.h"
#include "support/FakeTicker.h"

namespace {

using namespace std::chrono_literals;

const std::string kLocalPage = kBesideFolder + "/quelvarin.html";

class SplashDialogTest : public ::testing::Test {
protected:
    SplashSources Sources() {
        SplashSources s;
        s.programFolder = kBesideFolder;
        s.ticker = &ticker;
        return s;
    }

    // The label of the wxID_OK button, Skip, as UTF-8.
    static std::string SkipText(wxDialog& splash) {
        return std::string(splash.FindWindow(wxID_OK)->GetLabel().utf8_str());
    }

    FakeTicker ticker;
    DialogScript dialogs;
};

TEST_F(SplashDialogTest, LayoutOfTheSplash) {
    SplashDialog splash(nullptr, Sources());
    EXPECT_EQ(splash.GetId(), 523);
    EXPECT_FALSE(splash.HasFlag(wxCAPTION));
    EXPECT_EQ(splash.GetTitle(), "");
    EXPECT_EQ(splash.GetSize(), wxSize(500, 430));
    EXPECT_EQ(splash.GetBackgroundColour(), wxColour(25, 76, 140));

    PageBrowser* browser = splash.Browser();
    EXPECT_EQ(browser->GetId(), SplashDialog::IDC_BROWSER);
    EXPECT_EQ(browser->GetRect(), wxRect(0, 0, 500, 400));

    const wxSize client = splash.GetClientSize();
    wxWindow* skip = splash.FindWindow(wxID_OK);
    ASSERT_NE(skip, nullptr);
    // Skip is 70x25 in the bottom-right corner of the client area; the title sits 17 pixels above
    // the bottom, centred in a 300-wide band.
    EXPECT_EQ(skip->GetRect(), wxRect(client.x - 70, client.y - 24, 70, 25));
    EXPECT_EQ(SkipText(splash), "Skip(7s)");

    auto* title = dynamic_cast<wxStaticText*>(splash.FindWindow(SplashDialog::IDC_TITLE));
    ASSERT_NE(title, nullptr);
    EXPECT_EQ(title->GetLabel(), "    Gateway Configuration Software Corvalis");
    EXPECT_EQ(title->GetRect(), wxRect(100, client.y - 17, 300, 25));
    EXPECT_EQ(title->GetForegroundColour(), *wxWHITE);

    // Escape leaves as Cancel; that button is not seen.
    wxWindow* cancel = splash.FindWindow(wxID_CANCEL);
    ASSERT_NE(cancel, nullptr);
    EXPECT_FALSE(cancel->IsShown());
}

// The label reads 7s before any tick, and each Fire takes one second off. After six fires the
// dialog is still modal and reads 1s; the seventh closes it with wxID_OK and stops the ticker.
TEST_F(SplashDialogTest, SkipCountsDownAndTheSplashClosesOnTheSeventhSecond) {
    SplashDialog splash(nullptr, Sources());
    EXPECT_TRUE(ticker.running);
    EXPECT_EQ(ticker.period, 1000ms);
    std::vector<std::string> texts;
    dialogs.Then([&](wxDialog& dialog) {
        texts.push_back(SkipText(dialog));
        for (int second = 1; second <= 6; ++second) {
            ticker.Fire();
            texts.push_back(SkipText(dialog));
            ASSERT_TRUE(dialog.IsModal()) << "closed after " << second << " s";
        }
        ticker.Fire();
    });
    EXPECT_EQ(splash.ShowModal(), wxID_OK);
    EXPECT_EQ(texts, (std::vector<std::string>{"Skip(7s)", "Skip(6s)", "Skip(5s)", "Skip(4s)", "Skip(3s)",
                                               "Skip(2s)", "Skip(1s)"}));
    EXPECT_FALSE(ticker.running);
}

// One tick and then a click on Skip end the dialog at once with wxID_OK, and the ticker is
// stopped.
TEST_F(SplashDialogTest, SkipClosesAtOnce) {
    SplashDialog splash(nullptr, Sources());
    dialogs.Then([&](wxDialog& dialog) {
        ticker.Fire();
        DialogScript::Click(wxID_OK)(dialog);
    });
    EXPECT_EQ(splash.ShowModal(), wxID_OK);
    EXPECT_EQ(splash.Countdown().Elapsed(), 2);
    EXPECT_FALSE(ticker.running);
}

// With no ticker given, the dialog uses the toolkit's timer at a 10 ms tick. The empty action
// leaves it to close by itself, which takes at least six ticks.
TEST_F(SplashDialogTest, WithTheToolkitsTimerTheSplashClosesByItself) {
    SplashSources sources = Sources();
    sources.ticker = nullptr;
    sources.timing.tick = 10ms;
    SplashDialog splash(nullptr, sources);
    dialogs.Then([](wxDialog&) {});
    const auto start = std::chrono::steady_clock::now();
    EXPECT_EQ(splash.ShowModal(), wxID_OK);
    EXPECT_GE(std::chrono::steady_clock::now() - start, 6 * 10ms);
    EXPECT_EQ(splash.Countdown().Elapsed(), 7);
}

// A page is fetched only when the ping answers and the site is not empty. Online() follows the
// ping alone, but the browser shows the online page only if the fetch also returns text. In the
// "page does not come" case, for example, Online() is true while the address stays kLocalPage.
TEST_F(SplashDialogTest, OnlinePageOnlyWhenTheServerAnswersAndThePageComes) {
    const std::string site = "http://127.0.0.1:8080";
    const std::string online = site + "/advertising_img/Pendralis.html";
    struct Case {
        const char* what;
        bool pinged;  // a ping function is there
        bool answers;
        const char* site;
        bool pageComes;
        bool online;
        std::string address;
    } cases[] = {
        {"server answers", true, true, site.c_str(), true, true, online},
        {"no answer", true, false, site.c_str(), true, false, kLocalPage},
        {"page does not come", true, true, site.c_str(), false, true, kLocalPage},
        {"no site", true, true, "", true, true, kLocalPage},
        {"nothing pinged", false, false, site.c_str(), true, false, kLocalPage},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        std::vector<std::string> fetched;
        SplashSources sources = Sources();
        sources.siteAddress = c.site;
        // With no ping function set, nothing is pinged and Online() is false. The lambdas capture
        // `c` and `fetched` by reference, which holds because each splash lives only within its
        // own iteration.
        if (c.pinged) sources.ping = [&c] { return c.answers; };
        sources.fetchPage = [&](const std::string& url) -> std::optional<std::string> {
            fetched.push_back(url);
            if (!c.pageComes) return std::nullopt;
            return std::string("<html><body>on-line</body></html>");
        };
        SplashDialog splash(nullptr, sources);
        EXPECT_EQ(splash.Online(), c.online);
        EXPECT_EQ(splash.Browser()->Address(), c.address);
        const bool asked = c.answers && *c.site;
        EXPECT_EQ(fetched, asked ? std::vector<std::string>{online} : std::vector<std::string>{});
        const std::string shown(splash.Browser()->ToText().utf8_str());
        // The local page is recognised by marker text in its contents; the online page is the
        // fetched body reduced to text.
        if (c.address == kLocalPage)
            EXPECT_NE(shown.find("QR850"), std::string::npos) << shown;
        else
            EXPECT_EQ(shown, "on-line");
    }
}

TEST_F(SplashDialogTest, WithTheProfilesDefaultsNothingIsPingedAndTheLocalPageShows) {
    ShellServices services;
    services.programFolder = kBesideFolder;
    // The default services give no ping host and no site, so the ping is false and any fetch
    // returns no page.
    SplashSources sources = SplashSourcesFor(services);
    sources.ticker = &ticker;
    // No ping host and no site: no answer, no page.
    EXPECT_FALSE(sources.ping());
    EXPECT_FALSE(sources.fetchPage("http://127.0.0.1/advertising_img/Pendralis.html"));
    SplashDialog splash(nullptr, sources);
    EXPECT_FALSE(splash.Online());
    EXPECT_EQ(splash.Browser()->Address(), kLocalPage);
}

}  // namespace
