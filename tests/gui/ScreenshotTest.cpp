#include <filesystem>

#include "GuiDriver.h"
#include "ScreenShot.h"

namespace {

using ScreenshotTest = ShellTest;

// Writes main-window.png into the test's working folder (inside the build folder)
// for a look by eye; the check itself is only that the picture was taken.
TEST_F(ScreenshotTest, MainWindow) {
    MainFrame* frame = Start();
    ASSERT_NE(frame, nullptr);
    frame->Move(0, 0);
    frame->Raise();
    PumpUntil([] { return false; }, std::chrono::milliseconds(700));
    const std::string file = (std::filesystem::current_path() / "main-window.png").string();
    std::filesystem::remove(file);
    ASSERT_TRUE(SaveScreenPng(file));
    EXPECT_GT(std::filesystem::file_size(file), 1000u);
}

}  // namespace
