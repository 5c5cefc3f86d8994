/*
 * Tests SplashCountdown from Start to close. After Start the count is 1 and the button reads
 * Skip(7s). Each Tick advances one second, and Tick returns true on the seventh, which closes the
 * splash. A tick after closing returns true again and leaves the text at Skip(1s).
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/SplashCountdown.h"

namespace {

TEST(SplashCountdown, CountsSevenSecondsDownAndClosesOnTheSeventhTick) {
    SplashCountdown countdown;
    countdown.Start();
    EXPECT_EQ(countdown.Elapsed(), 1);
    std::vector<std::string> texts = {countdown.ButtonText()};
    int ticks = 0;
    // Six false ticks take the text from 7s down to 1s. The seventh tick returns true, and ticks +
    // 1 counts it. The cap of 10 stops the loop if Tick never returns true.
    while (!countdown.Tick()) {
        texts.push_back(countdown.ButtonText());
        ASSERT_LT(++ticks, 10) << "never closes";
    }
    EXPECT_EQ(ticks + 1, 7);
    EXPECT_EQ(texts, (std::vector<std::string>{"Skip(7s)", "Skip(6s)", "Skip(5s)", "Skip(4s)", "Skip(3s)",
                                               "Skip(2s)", "Skip(1s)"}));
    EXPECT_EQ(countdown.Elapsed(), 7);
    // A late tick closes again and changes nothing.
    EXPECT_TRUE(countdown.Tick());
    EXPECT_EQ(countdown.ButtonText(), "Skip(1s)");
}

}  // namespace
