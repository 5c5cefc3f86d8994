/*
 * The Skip button's countdown: Start shows 7 seconds, each Tick shows one less, and the seventh
 * Tick, after "Skip(1s)", reports the close.
 */
#include "platform/SplashCountdown.h"

void SplashCountdown::Start() {
    m_elapsed = 1;
    m_text = SkipText(kSeconds);
}

bool SplashCountdown::Tick() {
    if (m_elapsed >= kSeconds) return true;
    m_text = SkipText(kSeconds - m_elapsed);
    ++m_elapsed;
    return false;
}

std::string SplashCountdown::SkipText(int seconds) {
    return "Skip(" + std::to_string(seconds) + "s)";
}
