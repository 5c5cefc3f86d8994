/*
 * Polls a connectivity check on its own thread and reports when the result turns from false to
 * true. The thread waits firstDelay, then checks and pauses for period in a loop. Each pause waits
 * on the condition variable, so Stop ends it at once. m_stop is read and written only under the
 * mutex.
 */
#include "platform/InternetWatch.h"

InternetWatch::InternetWatch(Check check, CameOnline cameOnline, InternetWatchTiming timing)
    : m_check(std::move(check)), m_cameOnline(std::move(cameOnline)), m_timing(timing) {}

InternetWatch::~InternetWatch() {
    Stop();
}

void InternetWatch::Start() {
    if (m_thread.joinable()) return;
    {
        std::lock_guard lock(m_mutex);
        m_stop = false;
    }
    m_thread = std::thread([this] { Run(); });
}

void InternetWatch::Stop() {
    {
        std::lock_guard lock(m_mutex);
        m_stop = true;
    }
    m_wake.notify_all();
    if (m_thread.joinable()) m_thread.join();
}

bool InternetWatch::CheckOnce() {
    const bool now = m_check && m_check();
    // exchange stores the new result and returns the old one in one step, so only a change from
    // false to true calls m_cameOnline.
    const bool before = m_connected.exchange(now);
    if (!now || before) return false;
    if (m_cameOnline) m_cameOnline();
    return true;
}

void InternetWatch::Run() {
    if (!Pause(m_timing.firstDelay)) return;
    do {
        CheckOnce();
    } while (Pause(m_timing.period));
}

bool InternetWatch::Pause(std::chrono::milliseconds duration) {
    std::unique_lock lock(m_mutex);
    // The predicate also catches a Stop made before the wait began, and wait_for then returns
    // true.
    return !m_wake.wait_for(lock, duration, [this] { return m_stop; });
}
