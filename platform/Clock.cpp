/*
 * Millisecond readings of the steady clock, and sleeps that skip zero or negative durations.
 */
#include "platform/Clock.h"

#include <thread>

Clock::ms SteadyClock::Now() {
    return std::chrono::duration_cast<ms>(std::chrono::steady_clock::now().time_since_epoch());
}

void SteadyClock::Sleep(ms duration) {
    if (duration > ms::zero()) std::this_thread::sleep_for(duration);
}
