#pragma once

#include <wx/dialog.h>

#include <functional>
#include <memory>
#include <optional>
#include <string>

#include "platform/SplashCountdown.h"

struct ShellServices;
class PageBrowser;
class Ticker;
class wxButton;

// What the splash shows and uses.
struct SplashSources {
    std::string programFolder;  // where the local page is
    std::string siteAddress;    // the site of the on-line page
    // Whether the maker's server answers; empty means nothing is pinged.
    std::function<bool()> ping;
    std::function<std::optional<std::string>(const std::string& url)> fetchPage;
    Ticker* ticker = nullptr;  // the seconds' clock; none means the toolkit's timer
    SplashTiming timing;
};

// The real sources: the ping host and the site from the per-user profile.
SplashSources SplashSourcesFor(const ShellServices& services);

// A caption-less advertisement shown for seven seconds, with a Skip button counting
// them down. It shows the on-line page when the maker's server answers a ping, else
// the page beside the program.
class SplashDialog : public wxDialog {
public:
    static constexpr int IDD_ADVERTISE = 523;
    static constexpr int IDC_TITLE = 1107;
    static constexpr int IDC_BROWSER = 59648 - 0x8000;  // the toolkit's id of control 59648
    static constexpr const char* kLocalPage = "quelvarin.html";
    static const wxColour kBackground;

    SplashDialog(wxWindow* parent, SplashSources sources);
    ~SplashDialog() override;
    // The clock stops with the splash, however it ends.
    void EndModal(int code) override;

    bool Online() const { return m_online; }
    const SplashCountdown& Countdown() const { return m_countdown; }
    PageBrowser* Browser() const { return m_browser; }

private:
    void ShowPage(const SplashSources& sources);
    void OnTick();

    std::unique_ptr<Ticker> m_ownTicker;
    Ticker* m_ticker = nullptr;
    PageBrowser* m_browser = nullptr;
    wxButton* m_skip = nullptr;
    SplashCountdown m_countdown;
    bool m_online = false;
};
