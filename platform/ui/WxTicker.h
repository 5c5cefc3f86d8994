/*
 * Declares the Ticker backed by the toolkit's timer, which owns both the timer and the callback it
 * fires.
 */
#pragma once

#include <wx/timer.h>

#include "platform/Ticker.h"

// The toolkit's timer.
class WxTicker : public Ticker {
public:
    WxTicker();
    ~WxTicker() override;
    void Start(std::chrono::milliseconds period, std::function<void()> onTick) override;
    void Stop() override;

private:
    wxTimer m_timer;
    std::function<void()> m_onTick;
};
