#pragma once

#include <chrono>

// Milliseconds since an arbitrary start, and sleeping; the serial exchanges time
// their waits with it, and tests put a virtual clock in.
class MillisecondClock {
public:
    using ms = std::chrono::milliseconds;

    virtual ~MillisecondClock() = default;
    virtual ms Now() = 0;
    virtual void Sleep(ms duration) = 0;
};

// The monotonic system clock.
class SteadyMillisecondClock : public MillisecondClock {
public:
    ms Now() override;
    void Sleep(ms duration) override;
};
