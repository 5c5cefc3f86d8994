#pragma once

#include <atomic>
#include <chrono>
#include <condition_variable>
#include <functional>
#include <mutex>
#include <thread>

struct InternetWatchTiming {
    std::chrono::milliseconds firstDelay{500};
    std::chrono::milliseconds period{1000};  // pause after each check
};

// Checks in the background whether the product site can be reached and reports
// each time the connection comes up. The result is readable from any thread.
class InternetWatch {
public:
    using Check = std::function<bool()>;
    // Runs on the watch thread; it must not touch windows (hand over with CallAfter).
    using CameOnline = std::function<void()>;

    InternetWatch(Check check, CameOnline cameOnline, InternetWatchTiming timing = {});
    ~InternetWatch();
    InternetWatch(const InternetWatch&) = delete;
    InternetWatch& operator=(const InternetWatch&) = delete;

    void Start();
    // Wakes the thread from its pause and waits for it to end; a check under way
    // finishes first.
    void Stop();

    bool Connected() const { return m_connected.load(); }

    // One check: stores the result and calls CameOnline on a change from not
    // connected to connected. Returns whether it called it. Used by the thread;
    // tests call it directly while no thread runs.
    bool CheckOnce();

private:
    void Run();
    // False when Stop() ended the wait.
    bool Pause(std::chrono::milliseconds duration);

    Check m_check;
    CameOnline m_cameOnline;
    InternetWatchTiming m_timing;
    std::atomic<bool> m_connected{false};
    std::mutex m_mutex;
    std::condition_variable m_wake;
    bool m_stop = false;
    std::thread m_thread;
};
