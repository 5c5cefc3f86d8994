/*
 * Fakes the host's adapters and raw Ethernet access for tests. FixedAdapters returns its fixed
 * list, or nullopt while fail is set. RecordingEthernet hands out Links that share its mutex and
 * counters: every send, on any link, takes the next number, is recorded on success and is queued
 * with any ARP replies in that link's own capture buffer. ReceiveUntil replays that buffer and
 * then waits out its deadline, while ReceiveLoop only blocks until stopped.
 */
#pragma once

#include <condition_variable>
#include <mutex>
#include <set>
#include <string>
#include <utility>
#include <vector>

#include "platform/AdapterList.h"
#include "platform/RawEthernet.h"
#include "support/ArpReply.h"

// Adapters of a made-up host.
class FixedAdapters : public AdapterList {
public:
    explicit FixedAdapters(std::vector<NetworkAdapter> adapters) : m_adapters(std::move(adapters)) {}
    bool fail = false;
    std::optional<std::vector<NetworkAdapter>> List() override {
        if (fail) return std::nullopt;
        return m_adapters;
    }

private:
    std::vector<NetworkAdapter> m_adapters;
};

inline NetworkAdapter EthernetAdapter(const std::string& name, std::uint8_t last) {
    NetworkAdapter a;
    a.name = name;
    a.mac = {0x02, 0x00, 0x00, 0x00, 0x00, last};
    a.ethernet = true;
    a.up = true;
    return a;
}

// Records every frame sent, fails the sends whose number (from 1) is listed, and
// captures nothing until a stop is requested. A capture that waits with a deadline sees
// its own frames and the answers of the ARP holders to the ARP requests it sent.
class RecordingEthernet : public RawEthernet {
public:
    struct Sent {
        std::string adapter;
        std::vector<std::uint8_t> bytes;
    };

    std::set<int> failingSends;
    // Hosts that answer an ARP request for their address, in this order.
    std::vector<std::pair<Ipv4Bytes, MacAddress>> arpHolders;
    std::set<std::string> unopenable;
    RawOpenError openError = RawOpenError::PermissionDenied;

    RawOpenResult Open(const std::string& adapter) override {
        std::lock_guard lock(m_mutex);
        ++m_opens;
        // Refused opens still count in Opens, and return no link with openError.
        if (unopenable.count(adapter)) return {nullptr, openError, "not permitted"};
        RawOpenResult result;
        result.link = std::make_unique<Link>(*this, adapter);
        return result;
    }

    std::vector<Sent> SentFrames() const {
        std::lock_guard lock(m_mutex);
        return m_sent;
    }
    int Opens() const {
        std::lock_guard lock(m_mutex);
        return m_opens;
    }
    int CapturesRunning() const {
        std::lock_guard lock(m_mutex);
        return m_running;
    }

private:
    class Link : public RawLink {
    public:
        Link(RecordingEthernet& owner, std::string adapter) : m_owner(owner), m_adapter(std::move(adapter)) {}
        bool SetFilter(const std::string&) override { return true; }
        bool Send(std::span<const std::uint8_t> frame) override {
            std::lock_guard lock(m_owner.m_mutex);
            // Numbers run across every link of this owner, and a failed send still uses one: with
            // failingSends {2}, the second frame sent on any adapter is neither recorded nor
            // captured.
            const int number = static_cast<int>(m_owner.m_sendNumber++) + 1;
            if (m_owner.failingSends.count(number)) return false;
            m_owner.m_sent.push_back({m_adapter, {frame.begin(), frame.end()}});
            std::vector<std::uint8_t> bytes(frame.begin(), frame.end());
            // The link captures its own frame first, then one reply per matching holder in
            // arpHolders order; only this link's buffer sees them.
            m_captured.push_back(bytes);
            for (const auto& [address, holder] : m_owner.arpHolders)
                if (IsArpRequestFor(bytes, address))
                    m_captured.push_back(ArpReplyFrame(holder, address, bytes.data()));
            return true;
        }
        void ReceiveLoop(std::stop_token stop, const FrameHandler&) override {
            std::unique_lock lock(m_owner.m_mutex);
            ++m_owner.m_running;
            std::condition_variable_any wake;
            // The predicate is never true, so the wait ends only on a stop request; the lock is
            // released meanwhile, and CapturesRunning counts the loops in this wait. The handler
            // is never called.
            wake.wait(lock, stop, [] { return false; });
            --m_owner.m_running;
        }
        void ReceiveUntil(std::chrono::steady_clock::time_point deadline, std::stop_token stop,
                          const FrameHandler& onFrame) override {
            // Taking the buffer empties it, so each frame is delivered once; frames left after a
            // stop request are dropped.
            for (const auto& frame : std::exchange(m_captured, {})) {
                if (stop.stop_requested()) return;
                onFrame(frame);
            }
            std::unique_lock lock(m_owner.m_mutex);
            std::condition_variable_any wake;
            // Then waits until the deadline or a stop request, with the lock released meanwhile.
            wake.wait_until(lock, stop, deadline, [] { return false; });
        }
        std::string LastError() const override { return {}; }

    private:
        RecordingEthernet& m_owner;
        std::string m_adapter;
        std::vector<std::vector<std::uint8_t>> m_captured;
    };

    mutable std::mutex m_mutex;
    std::vector<Sent> m_sent;
    std::size_t m_sendNumber = 0;
    int m_opens = 0;
    int m_running = 0;
};
