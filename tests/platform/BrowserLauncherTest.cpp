/*
 * Tests the launcher that opens an address by running an opener program. Each case writes a small
 * shell script as the opener; the script records its arguments and then exits, gets killed or
 * sleeps. The test checks which open-URL code results. A missing opener means no association,
 * whether it is named by path or looked up on PATH. An opener still running when the wait ends
 * counts as started.
 */
#include <gtest/gtest.h>
#include <sys/stat.h>

#include "platform/BrowserLauncher.h"
#include "platform/OpenUrlError.h"
#include "support/TempDir.h"

namespace {

using namespace std::chrono_literals;

// An opener of our own: a shell script that notes its arguments and then runs `body`.
std::string Opener(const TempDir& dir, const std::string& body, mode_t mode = 0755) {
    const std::string path = dir.File("opener");
    // The script writes each argument followed by | into args beside itself. The test can then see
    // how many arguments arrived and whether spaces survived.
    TempDir::Write(path, "#!/bin/sh\nprintf '%s|' \"$@\" > \"$(dirname \"$0\")/args\"\n" + body + "\n");
    ::chmod(path.c_str(), mode);
    return path;
}

TEST(BrowserLauncher, TheOpenerGetsTheAddressAsItsOnlyArgument) {
    TempDir dir;
    BrowserLauncher launcher({Opener(dir, "exit 0"), 5s});
    // The address, with its space, ? and &, must arrive unchanged as a single argument.
    EXPECT_EQ(launcher.Open("http://www.example.com/a b?c=1&d"), kOpenUrlStarted);
    EXPECT_EQ(TempDir::Read(dir.File("args")), "http://www.example.com/a b?c=1&d|");
}

TEST(BrowserLauncher, EachFailureGivesItsOwnReason) {
    struct Case {
        const char* name;
        std::string body;
        mode_t mode;
        int code;
    } cases[] = {
        {"started", "exit 0", 0755, kOpenUrlStarted},
        {"address not found", "exit 2", 0755, kOpenUrlFileNotFound},
        {"no browser for the address", "exit 3", 0755, kOpenUrlNoAssociation},
        {"the browser failed", "exit 4", 0755, kOpenUrlBadAssociation},
        {"a status without a reason", "exit 1", 0755, kOpenUrlBadAssociation},
        {"ended by a signal", "kill -9 $$", 0755, kOpenUrlBadAssociation},
        {"not allowed to run", "exit 0", 0644, kOpenUrlAccessDenied},
    };
    // Exit 0 means started, 2 file not found and 3 no association. Exit 4, any other status, or
    // death by a signal means a bad association. Only kOpenUrlStarted counts as success.
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        TempDir dir;
        BrowserLauncher launcher({Opener(dir, c.body, c.mode), 5s});
        const int code = launcher.Open("http://www.example.com");
        EXPECT_EQ(code, c.code);
        EXPECT_EQ(OpenUrlSucceeded(code), c.code == kOpenUrlStarted);
    }
}

TEST(BrowserLauncher, WithoutAnOpenerNoApplicationIsAssociated) {
    TempDir dir;
    BrowserLauncher missing({dir.File("no-such-opener"), 5s});
    EXPECT_EQ(missing.Open("http://www.example.com"), kOpenUrlNoAssociation);
    // Looked up on PATH when the name has no folder.
    BrowserLauncher unknown({"brackwell-no-such-opener", 5s});
    EXPECT_EQ(unknown.Open("http://www.example.com"), kOpenUrlNoAssociation);
}

TEST(BrowserLauncher, AnOpenerThatWaitsForTheBrowserHasStartedIt) {
    TempDir dir;
    // The opener sleeps 2 s and would then exit 4. The launcher waits only 100 ms, reports
    // started, and must return well under 1.5 s.
    BrowserLauncher launcher({Opener(dir, "sleep 2; exit 4"), 100ms});
    const auto start = std::chrono::steady_clock::now();
    EXPECT_EQ(launcher.Open("http://www.example.com"), kOpenUrlStarted);
    EXPECT_LT(std::chrono::steady_clock::now() - start, 1500ms);
}

}  // namespace
