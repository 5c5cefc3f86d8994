/*
 * Wraps a wxTimer. Each tick calls the callback set by the last Start, and the destructor stops
 * the timer.
 */
#include "platform/ui/WxTicker.h"

WxTicker::WxTicker() {
    m_timer.Bind(wxEVT_TIMER, [this](wxTimerEvent&) {
        if (m_onTick) m_onTick();
    });
}

WxTicker::~WxTicker() {
    Stop();
}

void WxTicker::Start(std::chrono::milliseconds period, std::function<void()> onTick) {
    m_onTick = std::move(onTick);
    m_timer.Start(static_cast<int>(period.count()));
}

void WxTicker::Stop() {
    m_timer.Stop();
}
