/*
 * Starts the desktop opener as a child process, with the address as its only argument, and briefly
 * waits for its verdict. A spawn failure maps through OpenerSpawnCode, and an exit within
 * verdictWait through OpenerExitCode. An opener still running at the deadline is taken as started.
 * Openers left running are kept in m_running and reaped without blocking at the next Open and in
 * the destructor.
 */
#include "platform/BrowserLauncher.h"

#include <spawn.h>
#include <sys/wait.h>

#include <cerrno>
#include <thread>

#include "platform/OpenUrlError.h"

extern char** environ;

namespace {

// xdg-open's exit statuses that name a reason of their own.
constexpr int kOpenerFileMissing = 2;
constexpr int kOpenerToolMissing = 3;

constexpr std::chrono::milliseconds kVerdictPoll{10};

}  // namespace

int OpenerExitCode(int status) {
    switch (status) {
        case 0:
            return kOpenUrlStarted;
        case kOpenerFileMissing:
            return kOpenUrlFileNotFound;
        case kOpenerToolMissing:
            return kOpenUrlNoAssociation;
        default:
            // The action failed, or the opener failed in a way it does not explain.
            return kOpenUrlBadAssociation;
    }
}

int OpenerSpawnCode(int error) {
    switch (error) {
        case ENOENT:
            return kOpenUrlNoAssociation;
        case EACCES:
        case EPERM:
            return kOpenUrlAccessDenied;
        case ENOEXEC:
            return kOpenUrlBadExecutable;
        case ENOMEM:
            return kOpenUrlOutOfMemory;
        case EAGAIN:
            return kOpenUrlOutOfResources;
        case ENOTDIR:
        case ELOOP:
        case ENAMETOOLONG:
            return kOpenUrlPathNotFound;
        default:
            return kOpenUrlBadAssociation;
    }
}

BrowserLauncher::BrowserLauncher(BrowserLaunchSettings settings) : m_settings(std::move(settings)) {}

BrowserLauncher::~BrowserLauncher() {
    ReapEnded();
}

void BrowserLauncher::ReapEnded() {
    // A pid leaves the list once waitpid reports that it ended or fails for it; a child still
    // running gives 0 and stays.
    std::erase_if(m_running, [](pid_t pid) { return ::waitpid(pid, nullptr, WNOHANG) != 0; });
}

int BrowserLauncher::Open(const std::string& url) {
    ReapEnded();
    std::string opener = m_settings.opener;
    std::string address = url;
    // argv needs mutable char pointers, so the opener and the address are copied into local
    // strings whose buffers outlive the spawn call.
    char* argv[] = {opener.data(), address.data(), nullptr};
    pid_t pid = 0;
    if (const int error = ::posix_spawnp(&pid, opener.c_str(), nullptr, nullptr, argv, environ))
        return OpenerSpawnCode(error);

    // Polls every 10 ms until the deadline; with the 2000 ms default that is at most about 200
    // checks before the opener is presumed to have launched the browser.
    const auto deadline = std::chrono::steady_clock::now() + m_settings.verdictWait;
    for (;;) {
        int status = 0;
        const pid_t ended = ::waitpid(pid, &status, WNOHANG);
        if (ended == pid) {
            if (WIFEXITED(status)) return OpenerExitCode(WEXITSTATUS(status));
            return kOpenUrlBadAssociation;  // ended by a signal
        }
        if (ended < 0 && errno != EINTR) return kOpenUrlStarted;  // reaped elsewhere: no verdict to wait for
        if (std::chrono::steady_clock::now() >= deadline) break;
        std::this_thread::sleep_for(kVerdictPoll);
    }
    // Kept so that a later Open or the destructor can reap the opener once it ends.
    m_running.push_back(pid);
    return kOpenUrlStarted;
}
