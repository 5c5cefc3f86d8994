/*
 * Implements the clock on std::chrono::steady_clock, truncating its time to whole milliseconds.
 */
#include "platform/MillisecondClock.h"

#include <thread>

MillisecondClock::ms SteadyMillisecondClock::Now() {
    return std::chrono::duration_cast<ms>(std::chrono::steady_clock::now().time_since_epoch());
}

void SteadyMillisecondClock::Sleep(ms duration) {
    // A zero or negative duration returns at once.
    if (duration > ms::zero()) std::this_thread::sleep_for(duration);
}
