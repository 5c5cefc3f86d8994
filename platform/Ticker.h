#pragma once

#include <chrono>
#include <functional>

// A periodic timer on the user-interface thread; tests put in a clock they advance
// themselves.
class Ticker {
public:
    virtual ~Ticker() = default;
    // Calls onTick every period until Stop; a second Start replaces the first.
    virtual void Start(std::chrono::milliseconds period, std::function<void()> onTick) = 0;
    virtual void Stop() = 0;
};
