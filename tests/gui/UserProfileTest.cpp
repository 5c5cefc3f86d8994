#include <sys/stat.h>

#include <filesystem>

#include "GuiDriver.h"
#include "app/UserProfile.h"
#include "editor/ui/ProjectTreeCtrl.h"
#include "editor/ui/ProjectView.h"

namespace {

constexpr const char* kVendor = "Local AppWizard-Generated Applications";

// The per-user profile as the program makes it, for a user whose home folder has no
// configuration folder yet: the test's own home, with or without XDG_CONFIG_HOME.
class UserProfileTest : public ShellTest {
protected:
    // A run of the program: a project opened by Ctrl+O, then the window closed by the window
    // manager's Alt+F4, and the profile written as the program ends.
    void RunOpeningAndClosing(const std::string& project) {
        auto profile = std::make_unique<UserProfile>("Brackwell", kVendor);
        ShellServices services = Services();
        services.config = profile.get();
        MainFrame* frame = Start(0, {}, services);
        ASSERT_NE(frame, nullptr);
        RealInput keys;
        ASSERT_TRUE(keys.Focus(frame->View()->Tree())) << "the display gives the window no keyboard focus";
        files.openPaths = {project};
        keys.Key('O', wxMOD_CONTROL);
        ASSERT_TRUE(PumpUntil([&] { return shell->History().GetCount() == 1; }));
        keys.Key(WXK_F4, wxMOD_ALT);
        ASSERT_TRUE(PumpUntil([&] { return shell->Frame() == nullptr; }))
            << "Alt+F4 did not close the window";
        Stop();
        profile.reset();
    }
};

TEST_F(UserProfileTest, TheMissingFolderIsMadeAndTheRecentFilesLast) {
    const struct {
        const char* name;
        const char* xdgConfigHome;  // under the home folder; nullptr: not set
        const char* file;           // under the home folder
    } cases[] = {
        {"no XDG_CONFIG_HOME", nullptr, ".config/Brackwell.conf"},
        {"XDG_CONFIG_HOME", "xdg/settings", "xdg/settings/Brackwell.conf"},
        {"a relative XDG_CONFIG_HOME", "", ".config/Brackwell.conf"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        TempDir home;
        const ScopedEnvironment homeVariable("HOME", home.path());
        const ScopedEnvironment xdgVariable(
            "XDG_CONFIG_HOME",
            c.xdgConfigHome
                ? std::optional<std::string>(*c.xdgConfigHome ? home.File(c.xdgConfigHome) : "relative")
                : std::nullopt);
        const std::string project = home.File("plant.chg");
        std::filesystem::copy_file(std::string(TEST_DATA_DIR) + "/sample.chg", project);
        RecordingLog log;

        RunOpeningAndClosing(project);

        const std::string file = home.File(c.file);
        const std::string written = TempDir::Read(file);
        EXPECT_NE(written.find("plant.chg"), std::string::npos) << file << ":\n" << written;
        struct stat folder {};
        ASSERT_EQ(::stat(std::filesystem::path(file).parent_path().c_str(), &folder), 0);
        EXPECT_EQ(folder.st_mode & 0777, 0700u);
        EXPECT_EQ(log.warnings, std::vector<std::string>{}) << "the toolkit spoke for the profile";

        // The next run finds the project in its recent files.
        UserProfile again("Brackwell", kVendor);
        ShellServices services = Services();
        services.config = &again;
        ASSERT_NE(Start(0, {}, services), nullptr);
        ASSERT_EQ(shell->History().GetCount(), 1u);
        EXPECT_EQ(std::string(shell->History().GetHistoryFile(0).fn_str()), project);
        Stop();
    }
}

// A profile that cannot be written (its folder's place is taken by a file) leaves the
// program running with its settings, and says nothing through the toolkit.
TEST_F(UserProfileTest, AProfileThatCannotBeWrittenSaysNothing) {
    TempDir home;
    const ScopedEnvironment homeVariable("HOME", home.path());
    const ScopedEnvironment xdgVariable("XDG_CONFIG_HOME", std::nullopt);
    TempDir::Write(home.File(".config"), "a file, not a folder");
    RecordingLog log;
    {
        UserProfile profile("Brackwell", kVendor);
        profile.Write("/Web/SiteAddress", "http://www.example.com");
        EXPECT_FALSE(profile.Flush());
        EXPECT_EQ(profile.Read("/Web/SiteAddress", ""), "http://www.example.com");
    }
    EXPECT_EQ(log.warnings, std::vector<std::string>{});
    EXPECT_EQ(TempDir::Read(home.File(".config")), "a file, not a folder");
}

}  // namespace
