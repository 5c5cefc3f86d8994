/*
 * Builds the borderless splash: a page browser, a white Skip button at the lower right showing the
 * countdown, and a title from the string table. The constructor pings once, then shows either the
 * fetched on-line page or the file beside the program. A ticker, either supplied or owned here,
 * calls OnTick until the countdown ends, and then the dialog ends modally or hides. The ticker is
 * stopped at the countdown's end, in EndModal and in the destructor. SplashSourcesFor turns the
 * services' ping host and site address into the ping and fetch callbacks.
 */
#include "app/SplashDialog.h"

#include <wx/button.h>
#include <wx/stattext.h>

#include "app/AppShell.h"
#include "platform/Pinger.h"
#include "platform/ProgramFolder.h"
#include "platform/SiteAddress.h"
#include "platform/WebProbe.h"
#include "platform/ui/PageBrowser.h"
#include "platform/ui/WxText.h"
#include "platform/ui/WxTicker.h"
#include "res/AppText.h"
#include "res/StringTable.h"

namespace {

constexpr int kPingCount = 4;

// Sizes in pixels.
const wxSize kWindowSize(500, 430);
const wxSize kBrowserSize(500, 400);
const wxSize kSkipSize(70, 25);
constexpr int kSkipFromBottom = 24;
constexpr int kTitleLeft = 100;
constexpr int kTitleFromBottom = 17;
const wxSize kTitleSize(300, 25);

}  // namespace

const wxColour SplashDialog::kBackground(25, 76, 140);

SplashSources SplashSourcesFor(const ShellServices& services) {
    SplashSources sources;
    sources.programFolder = services.programFolder;
    sources.siteAddress = services.siteAddress;
    // The host is copied into the lambda, so the callback stays valid after the services go away.
    sources.ping = [host = services.pingHost] { return Pinger().Ping(kPingCount, host); };
    // The site is parsed once, when the sources are built. If the address does not parse,
    // fetchPage returns nullopt and the splash falls back to the local page.
    sources.fetchPage = [site = ParseSiteAddress(services.siteAddress)](const std::string& url) {
        return site ? FetchSitePage(*site, url) : std::nullopt;
    };
    return sources;
}

SplashDialog::SplashDialog(wxWindow* parent, SplashSources sources)
    : wxDialog(parent, IDD_ADVERTISE, wxEmptyString, wxDefaultPosition, wxDefaultSize, wxBORDER_NONE) {
    SetBackgroundColour(kBackground);
    SetSize(kWindowSize);
    const wxSize client = GetClientSize();

    m_browser = new PageBrowser(this, IDC_BROWSER, wxPoint(0, 0), kBrowserSize);

    // The button is placed from the client size. For a 500 x 430 client it sits at (430, 406).
    m_skip =
        new wxButton(this, wxID_OK, wxEmptyString,
                     wxPoint(client.x - kSkipSize.x, client.y - kSkipFromBottom), kSkipSize, wxBORDER_NONE);
    m_skip->SetBackgroundColour(kBackground);
    m_skip->SetForegroundColour(*wxWHITE);
    m_skip->SetDefault();
    // Escape still leaves as Cancel; the button itself is never seen.
    (new wxButton(this, wxID_CANCEL, "Cancel"))->Hide();

    auto* title =
        new wxStaticText(this, IDC_TITLE, "    " + ShownToWx(LoadString(AppText::MainCaption)),
                         wxPoint(kTitleLeft, client.y - kTitleFromBottom), kTitleSize, wxST_NO_AUTORESIZE);
    title->SetForegroundColour(*wxWHITE);

    // An empty ping counts as off-line, so no page fetch is tried.
    m_online = sources.ping && sources.ping();
    ShowPage(sources);

    // A ticker is owned only when none is supplied. The destructor body stops m_ticker before the
    // members, and with them the owned ticker, are destroyed.
    if (!sources.ticker) m_ownTicker = std::make_unique<WxTicker>();
    m_ticker = sources.ticker ? sources.ticker : m_ownTicker.get();
    m_countdown.Start();
    // The label is set before the first tick, so the button shows the count at once.
    m_skip->SetLabel(m_countdown.ButtonText());
    m_ticker->Start(sources.timing.tick, [this] { OnTick(); });
    m_skip->SetFocus();
    Centre();
}

SplashDialog::~SplashDialog() {
    m_ticker->Stop();
}

void SplashDialog::EndModal(int code) {
    m_ticker->Stop();
    wxDialog::EndModal(code);
}

void SplashDialog::ShowPage(const SplashSources& sources) {
    const std::optional<SiteAddress> site = ParseSiteAddress(sources.siteAddress);
    // The on-line page needs all three: a ping answer, a parsable site, and a fetch callback.
    if (m_online && site && sources.fetchPage) {
        const std::string url = SplashPageUrl(*site);
        if (std::optional<std::string> html = sources.fetchPage(url)) {
            m_browser->ShowText(url, *html);
            return;
        }
    }
    // The local file is also shown when the fetch returns nothing.
    m_browser->ShowFile(FileBesideProgram(sources.programFolder, kLocalPage));
}

void SplashDialog::OnTick() {
    if (m_countdown.Tick()) {
        m_ticker->Stop();
        // A splash shown modelessly is hidden instead, because EndModal applies only to a modal
        // dialog.
        if (IsModal())
            EndModal(wxID_OK);
        else
            Hide();
        return;
    }
    m_skip->SetLabel(m_countdown.ButtonText());
}
