#pragma once

#include <sys/types.h>

#include <chrono>
#include <string>
#include <vector>

#include "platform/UrlOpener.h"

struct BrowserLaunchSettings {
    // The desktop's opener of addresses, found on PATH unless the name holds a '/'.
    std::string opener = "xdg-open";
    // How long the opener has to report a failure; one still running then has started
    // the browser and waits for it.
    std::chrono::milliseconds verdictWait{2000};
};

// Opens addresses with the desktop's opener (xdg-open), which finds the user's browser,
// and tells why that failed in the codes of OpenUrlError.h: no opener or an opener that
// finds no browser gives kOpenUrlNoAssociation, an opener that may not run
// kOpenUrlAccessDenied, a browser that fails to start (or an opener that fails without
// saying why) kOpenUrlBadAssociation. It never shows anything itself.
class BrowserLauncher : public UrlOpener {
public:
    explicit BrowserLauncher(BrowserLaunchSettings settings = {});
    // Openers that outlived their verdict wait are reaped if they have ended; the rest
    // are left to end on their own.
    ~BrowserLauncher() override;
    BrowserLauncher(const BrowserLauncher&) = delete;
    BrowserLauncher& operator=(const BrowserLauncher&) = delete;

    int Open(const std::string& url) override;

private:
    void ReapEnded();

    BrowserLaunchSettings m_settings;
    std::vector<pid_t> m_running;
};

// The result code for an opener's exit status (xdg-open documents 0 to 4).
int OpenerExitCode(int status);
// The result code for an opener that could not be started (errno of the spawn).
int OpenerSpawnCode(int error);
