#pragma once

#include <chrono>
#include <condition_variable>
#include <deque>
#include <functional>
#include <mutex>

// Tasks that worker threads hand to the "user-interface" thread; the test runs them on
// its own thread, as a window's event loop would.
class TaskQueue {
public:
    void Post(std::function<void()> task) {
        {
            std::lock_guard lock(m_mutex);
            m_tasks.push_back(std::move(task));
        }
        m_ready.notify_all();
    }

    // Waits until a task came (at most `limit`), then runs every queued task; false when none came.
    bool RunPosted(std::chrono::milliseconds limit = std::chrono::seconds(10)) {
        std::deque<std::function<void()>> tasks;
        {
            std::unique_lock lock(m_mutex);
            if (!m_ready.wait_for(lock, limit, [this] { return !m_tasks.empty(); })) return false;
            tasks.swap(m_tasks);
        }
        for (auto& task : tasks) task();
        return true;
    }

    std::function<void(std::function<void()>)> Poster() {
        return [this](std::function<void()> task) { Post(std::move(task)); };
    }

private:
    std::mutex m_mutex;
    std::condition_variable m_ready;
    std::deque<std::function<void()>> m_tasks;
};
