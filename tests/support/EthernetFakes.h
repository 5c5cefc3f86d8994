#pragma once

#include <deque>
#include <mutex>
#include <optional>
#include <string>
#include <vector>

#include "platform/MillisecondClock.h"
#include "transfer/EthernetServices.h"
#include "transfer/EthernetTransferView.h"

// Stand-ins for what the Ethernet transfers reach through their interfaces. They share
// one log, so a test can check the order of pauses, renames and sends.
struct EventLog {
    void Add(std::string event) {
        std::lock_guard lock(m_mutex);
        m_events.push_back(std::move(event));
    }
    std::vector<std::string> Events() const {
        std::lock_guard lock(m_mutex);
        return m_events;
    }

private:
    mutable std::mutex m_mutex;
    std::vector<std::string> m_events;
};

// Virtual time: each pause is logged ("pause 500") and returns at once.
class LoggingClock : public MillisecondClock {
public:
    explicit LoggingClock(EventLog* log = nullptr) : m_log(log) {}
    ms Now() override { return m_now; }
    void Sleep(ms duration) override {
        {
            std::lock_guard lock(m_mutex);
            m_sleeps.push_back(duration);
            m_now += duration;
        }
        if (m_log) m_log->Add("pause " + std::to_string(duration.count()));
    }
    std::vector<ms> Sleeps() const {
        std::lock_guard lock(m_mutex);
        return m_sleeps;
    }
    ms Total() const {
        std::lock_guard lock(m_mutex);
        ms total{0};
        for (ms s : m_sleeps) total += s;
        return total;
    }

private:
    EventLog* m_log;
    mutable std::mutex m_mutex;
    ms m_now{0};
    std::vector<ms> m_sleeps;
};

// Keeps what a transfer last showed, and every status text in order.
class RecordingEthernetView : public EthernetTransferView {
public:
    void SetStatus(const std::string& text) override {
        std::lock_guard lock(m_mutex);
        statuses.push_back(text);
    }
    void SetProgress(int d, int t) override {
        std::lock_guard lock(m_mutex);
        done = d;
        total = t;
    }
    std::string Status() const {
        std::lock_guard lock(m_mutex);
        return statuses.empty() ? std::string() : statuses.back();
    }

    std::vector<std::string> statuses;
    int done = 0;
    int total = 0;

private:
    mutable std::mutex m_mutex;
};

// Answers the device query as a gateway of the given identity would, without the network.
class FakeDeviceQuery : public DeviceQueryService {
public:
    static constexpr std::uint32_t kThreeSubnets = 18001;
    static constexpr std::uint32_t kTwoSubnets = 18101;

    bool answers = true;
    std::uint32_t deviceType = kThreeSubnets;
    int major = 2;
    int minor = 0;
    int plc = 0;
    int calls = 0;
    EventLog* log = nullptr;

    int QueryDeviceInfo(ProjectState& project, DeviceState& device) override {
        ++calls;
        if (log) log->Add("query");
        device.FirmwareMajor = answers ? major : 0;
        device.FirmwareMinor = answers ? minor : 0;
        if (!answers) return 0;
        const bool three = deviceType == kThreeSubnets;
        const bool two = deviceType == kTwoSubnets;
        if (device.VerifyDeviceType) {
            if ((three && project.GatewayModel == kModelTwoSubnets) ||
                (two && project.GatewayModel == kModelThreeSubnets))
                device.DeviceTypeMismatch = true;
        } else if (three) {
            project.GatewayModel = kModelThreeSubnets;
        } else if (two) {
            project.GatewayModel = kModelTwoSubnets;
            project.PortLayout = major >= 2 ? 2 : 1;
        }
        return plc;
    }
};

// Records the rename calls; each one succeeds unless told otherwise.
class FakeStationRename : public StationRenameService {
public:
    explicit FakeStationRename(EventLog* log = nullptr) : m_log(log) {}
    int result = 1;
    int RenameForExchange(const DeviceState&) override { return Log("rename"); }
    int RestoreStationName(const DeviceState&) override { return Log("restore name"); }
    int RestoreIpParameters(const DeviceState&) override { return Log("restore ip"); }

private:
    int Log(const char* what) {
        if (m_log) m_log->Add(what);
        return result;
    }
    EventLog* m_log;
};

// A transport that logs every send of the links it opens ("send" and the packet's
// command and first frame byte) and can fail chosen sends (numbered from 1).
class LoggingTransport : public TransferTransport {
public:
    LoggingTransport(TransferTransport& inner, EventLog* log) : m_inner(inner), m_log(log) {}

    std::vector<int> failingSends;
    int opens = 0;

    std::unique_ptr<TransferLink> Open(const std::string& deviceIp) override {
        ++opens;
        if (m_log) m_log->Add("open");
        auto link = m_inner.Open(deviceIp);
        if (!link) return nullptr;
        return std::make_unique<Link>(*this, std::move(link));
    }

private:
    class Link : public TransferLink {
    public:
        Link(LoggingTransport& owner, std::unique_ptr<TransferLink> inner)
            : m_owner(owner), m_inner(std::move(inner)) {}
        std::ptrdiff_t Send(ByteView packet) override {
            const int number = ++m_owner.m_sends;
            if (m_owner.m_log) m_owner.m_log->Add("send");
            for (int failing : m_owner.failingSends)
                if (failing == number) return static_cast<std::ptrdiff_t>(packet.size()) - 1;
            return m_inner->Send(packet);
        }
        std::optional<ByteVector> Receive(std::size_t limit, const DatagramFilter& wanted) override {
            return m_inner->Receive(limit, wanted);
        }
        bool Drain() override { return m_inner->Drain(); }

    private:
        LoggingTransport& m_owner;
        std::unique_ptr<TransferLink> m_inner;
    };

    TransferTransport& m_inner;
    EventLog* m_log;
    int m_sends = 0;
};

// A link driven by the test: each send is kept, each receive takes the scripted
// datagrams in turn until one is wanted (nullopt: the time-out), and datagrams that
// came in unasked wait for a drain.
class ScriptedLink : public TransferLink {
public:
    std::vector<ByteVector> sent;
    std::deque<std::optional<ByteVector>> replies;
    std::deque<ByteVector> unasked;
    std::vector<int> shortSends;  // numbers of the sends that go out one byte short, from 1
    int drained = 0;

    std::ptrdiff_t Send(ByteView packet) override {
        sent.emplace_back(packet.begin(), packet.end());
        const int number = static_cast<int>(sent.size());
        for (int n : shortSends)
            if (n == number) return static_cast<std::ptrdiff_t>(packet.size()) - 1;
        return static_cast<std::ptrdiff_t>(packet.size());
    }
    std::optional<ByteVector> Receive(std::size_t limit, const DatagramFilter& wanted) override {
        for (;;) {
            std::optional<ByteVector> next;
            // A stale datagram that nobody drained is read first.
            if (!unasked.empty()) {
                next = unasked.front();
                unasked.pop_front();
            } else if (!replies.empty()) {
                next = replies.front();
                replies.pop_front();
            }
            if (!next) return std::nullopt;
            if (next->size() <= limit && wanted(*next)) return next;
        }
    }
    bool Drain() override {
        drained += static_cast<int>(unasked.size());
        unasked.clear();
        return true;
    }
};
