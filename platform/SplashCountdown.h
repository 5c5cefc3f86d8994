#pragma once

#include <chrono>
#include <string>

struct SplashTiming {
    std::chrono::milliseconds tick{1000};
};

// The splash's seconds: the Skip button counts 7, 6, ..., 1 and the splash closes
// on the seventh tick.
class SplashCountdown {
public:
    static constexpr int kSeconds = 7;

    // SplashCountdown = 1, the button reads "Skip(7s)".
    void Start();
    // One tick of the timer; true when the splash closes now.
    bool Tick();

    const std::string& ButtonText() const { return m_text; }
    int Elapsed() const { return m_elapsed; }

private:
    static std::string SkipText(int seconds);

    int m_elapsed = 0;
    std::string m_text;
};
