#pragma once

#include <algorithm>
#include <chrono>
#include <cstdint>
#include <deque>
#include <vector>

#include "platform/MillisecondClock.h"
#include "platform/SerialLine.h"

// Virtual time: Sleep moves the clock on at once.
class VirtualClock : public MillisecondClock {
public:
    ms Now() override { return now; }
    void Sleep(ms duration) override {
        sleeps.push_back(duration);
        now += std::max(duration, ms::zero());
    }

    ms now{0};
    std::vector<ms> sleeps;
};

// A serial line on virtual time: each write is recorded, and bytes scheduled for
// a time after the write become waiting when the clock passes that time.
class FakeSerialLine : public SerialLine {
public:
    using ms = std::chrono::milliseconds;

    explicit FakeSerialLine(VirtualClock& clock) : m_clock(clock) {}

    // Bytes already in the input queue before the next request.
    void Waiting(std::vector<std::uint8_t> bytes) {
        m_queue.insert(m_queue.end(), bytes.begin(), bytes.end());
    }
    // Bytes that arrive `after` the next write.
    void ReplyAt(ms after, std::vector<std::uint8_t> bytes) { m_script.push_back({after, std::move(bytes)}); }

    bool IsOpen() const override { return open; }
    void Close() override { open = false; }
    bool Write(std::span<const std::uint8_t> bytes) override {
        writes.emplace_back(bytes.begin(), bytes.end());
        for (auto& [after, data] : m_script) m_pending.push_back({m_clock.now + after, data});
        m_script.clear();
        return writeSucceeds;
    }
    long BytesWaiting() override {
        if (failed) return -1;
        Arrive();
        return static_cast<long>(m_queue.size());
    }
    std::size_t Read(std::span<std::uint8_t> buffer) override {
        Arrive();
        const std::size_t n = std::min(buffer.size(), m_queue.size());
        std::copy_n(m_queue.begin(), n, buffer.begin());
        m_queue.erase(m_queue.begin(), m_queue.begin() + static_cast<std::ptrdiff_t>(n));
        return n;
    }
    unsigned BaudRate() const override { return baud; }

    bool open = true;
    bool writeSucceeds = true;
    bool failed = false;
    unsigned baud = 19200;
    std::vector<std::vector<std::uint8_t>> writes;

private:
    struct Delivery {
        ms at;
        std::vector<std::uint8_t> bytes;
    };
    void Arrive() {
        for (auto it = m_pending.begin(); it != m_pending.end();) {
            if (it->at <= m_clock.now) {
                m_queue.insert(m_queue.end(), it->bytes.begin(), it->bytes.end());
                it = m_pending.erase(it);
            } else {
                ++it;
            }
        }
    }

    VirtualClock& m_clock;
    std::deque<std::uint8_t> m_queue;
    std::vector<Delivery> m_script;
    std::vector<Delivery> m_pending;
};
