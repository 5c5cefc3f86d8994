// The simulated gateway's serial front end: bare frames over a pseudo-terminal.
#include <fcntl.h>
#include <poll.h>
#include <pty.h>
#include <termios.h>
#include <unistd.h>

#include <cerrno>

#include "sim/GatewaySim.h"
#include "sim/SimFrames.h"

namespace sim {

bool GatewaySim::StartSerial() {
    char name[128] = {};
    // openpty opens both ends of the terminal and writes the slave's path into name, which becomes
    // SerialPath().
    if (::openpty(&m_serialMaster, &m_serialSlave, name, nullptr, nullptr) != 0) return false;
    // Raw from the start: nothing the gateway writes is echoed or translated.
    termios raw{};
    // If the attributes cannot be read, the line is left in its default mode.
    if (::tcgetattr(m_serialSlave, &raw) == 0) {
        ::cfmakeraw(&raw);
        ::tcsetattr(m_serialSlave, TCSANOW, &raw);
    }
    ::fcntl(m_serialMaster, F_SETFD, FD_CLOEXEC);
    ::fcntl(m_serialSlave, F_SETFD, FD_CLOEXEC);
    m_serialPath = name;
    // m_stop is cleared so that the loop also runs after an earlier Stop; the flag is shared with
    // the UDP thread.
    m_stop = false;
    m_serialThread = std::thread([this] { RunSerial(); });
    return true;
}

// Bytes collect in pending and are cut into frames by their length byte. Bytes that never form a
// valid frame are skipped one at a time, and a fragment that stays incomplete is discarded after a
// pause.
void GatewaySim::RunSerial() {
    // A request that stops short for this long is dropped, so the next one is read cleanly.
    constexpr auto kSilence = std::chrono::milliseconds(200);
    Bytes pending;
    auto last = std::chrono::steady_clock::now();
    std::uint8_t chunk[512];
    while (!m_stop) {
        pollfd ready{m_serialMaster, POLLIN, 0};
        // The 10 ms timeout keeps the loop checking m_stop and the silence timer even when no
        // bytes arrive.
        if (::poll(&ready, 1, 10) > 0 && (ready.revents & POLLIN)) {
            const ssize_t n = ::read(m_serialMaster, chunk, sizeof chunk);
            if (n > 0) {
                pending.insert(pending.end(), chunk, chunk + n);
                last = std::chrono::steady_clock::now();
            }
        }
        // A frame is its length byte plus 3 (function, length, sum): 16 02 s p sum has length 2
        // and takes 5 bytes. The loop takes every whole frame that one read delivered.
        while (pending.size() >= 3 && pending.size() >= pending[1] + 3u) {
            const std::size_t size = pending[1] + 3u;
            // Each skipped byte adds one to m_rejected, so one garbled 5-byte frame can count
            // several times; skipped bytes are not recorded as datagrams.
            if (!WholeFrame(pending.data(), size)) {
                // Not a frame: skip a byte and look again.
                std::lock_guard lock(m_mutex);
                ++m_rejected;
                pending.erase(pending.begin());
                continue;
            }
            const Bytes request(pending.begin(), pending.begin() + static_cast<std::ptrdiff_t>(size));
            pending.erase(pending.begin(), pending.begin() + static_cast<std::ptrdiff_t>(size));
            HandleSerial(request);
        }
        // last changes only when bytes arrive, so the 200 ms are measured from the latest byte.
        // The leftover fragment is recorded as an incoming datagram and counted once as rejected.
        if (!pending.empty() && std::chrono::steady_clock::now() - last > kSilence) {
            std::lock_guard lock(m_mutex);
            m_datagrams.push_back({Datagram::Direction::In, pending, {}, std::chrono::steady_clock::now()});
            ++m_rejected;
            pending.clear();
        }
    }
}

// Recording, fault planning and answering happen under the lock; spoiling, delays and writes
// happen outside it, so a Delay or Split does not block GetMemory and the other accessors.
void GatewaySim::HandleSerial(const Bytes& request) {
    Bytes reply;
    std::vector<Plan> plans;
    {
        std::lock_guard lock(m_mutex);
        m_datagrams.push_back({Datagram::Direction::In, request, {}, std::chrono::steady_clock::now()});
        Bytes asked = request;
        // NextPlans may rewrite asked (PreviousRequest); the recorded datagram stays the request
        // as it arrived.
        plans = NextPlans(asked, true);
        // m_replies rises even when the frame is refused, so reply numbers given to AddFault count
        // refused frames too.
        if (!AnswerFrame(asked.data(), reply, true)) ++m_rejected;
        ++m_replies;
    }
    // A negative delay means the reply is not split.
    std::chrono::milliseconds splitDelay{-1};
    for (const Plan& plan : plans) {
        switch (plan.fault) {
            case Fault::Drop:
                // Nothing is recorded as outgoing and nothing is written, and any later plans for
                // this reply are skipped.
                return;
            case Fault::Delay:
                // The serial thread sleeps, so further input waits in the terminal's buffer until
                // it wakes.
                std::this_thread::sleep_for(plan.delay);
                break;
            case Fault::StrayByte:
                reply.insert(reply.begin(), 0xEE);
                break;
            case Fault::Truncate:
                // A 5-byte reply keeps its first 2 bytes.
                reply.resize(reply.size() / 2);
                break;
            case Fault::Split:
                splitDelay = plan.delay;
                break;
            default:
                // A serial reply is a bare frame, so the frame to spoil starts at offset 0.
                SpoilFrame(reply, 0, plan.fault);
                break;
        }
    }
    {
        std::lock_guard lock(m_mutex);
        // The record holds the reply as spoiled, stray byte included, and as one entry even when
        // it goes out in two writes.
        m_datagrams.push_back({Datagram::Direction::Out, reply, {}, std::chrono::steady_clock::now()});
    }
    if (splitDelay.count() < 0) {
        WriteSerial(reply);
        return;
    }
    // A 5-byte reply goes out as 2 bytes and then 3.
    const auto half = static_cast<std::ptrdiff_t>(reply.size() / 2);
    WriteSerial(Bytes(reply.begin(), reply.begin() + half));
    std::this_thread::sleep_for(splitDelay);
    WriteSerial(Bytes(reply.begin() + half, reply.end()));
}

// Loops until every byte is written; EINTR, EAGAIN and a zero-byte write are retried at once, and
// any other error gives up silently.
void GatewaySim::WriteSerial(const Bytes& bytes) {
    std::size_t sent = 0;
    while (sent < bytes.size()) {
        const ssize_t n = ::write(m_serialMaster, bytes.data() + sent, bytes.size() - sent);
        if (n > 0) {
            sent += static_cast<std::size_t>(n);
        } else if (n < 0 && errno != EINTR && errno != EAGAIN) {
            return;
        }
    }
}

}  // namespace sim
