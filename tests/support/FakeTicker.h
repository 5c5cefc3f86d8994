/*
 * Stands in for a periodic ticker. Start stores the period and the callback and marks the ticker
 * running, Stop clears that flag, and Fire calls the callback only while the ticker is running.
 */
#pragma once

#include <chrono>
#include <functional>

#include "platform/Ticker.h"

// A clock the test advances by hand.
class FakeTicker : public Ticker {
public:
    void Start(std::chrono::milliseconds p, std::function<void()> tick) override {
        period = p;
        onTick = std::move(tick);
        running = true;
    }
    void Stop() override { running = false; }
    void Fire() {
        if (running) onTick();
    }

    std::chrono::milliseconds period{0};
    bool running = false;

private:
    std::function<void()> onTick;
};
