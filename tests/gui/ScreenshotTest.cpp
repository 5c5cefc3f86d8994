#include <cstdlib>
#include <filesystem>

#include "GuiDriver.h"

namespace {

using ScreenshotTest = ShellTest;

// Writes main-window.png into the test's working folder (inside the build folder)
// for a look by eye; the check itself is only that the picture was taken.
TEST_F(ScreenshotTest, MainWindow) {
    if (std::system("command -v import >/dev/null 2>&1") != 0)
        GTEST_SKIP() << "ImageMagick's import is missing";
    CMainFrame* frame = Start();
    ASSERT_NE(frame, nullptr);
    frame->Move(0, 0);
    frame->Raise();
    PumpUntil([] { return false; }, std::chrono::milliseconds(700));
    const std::string file = (std::filesystem::current_path() / "main-window.png").string();
    std::filesystem::remove(file);
    const std::string command = "import -window root '" + file + "'";
    ASSERT_EQ(std::system(command.c_str()), 0);
    EXPECT_GT(std::filesystem::file_size(file), 1000u);
}

}  // namespace
