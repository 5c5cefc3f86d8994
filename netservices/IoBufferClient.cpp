/*
 * Runs the gateway's I/O buffer exchanges over one connected UDP socket. ReadBuffer and
 * WriteBuffer build a request and hand Exchange a judge for the reply. Exchange holds m_exchange
 * for all its tries, and each try drains stale datagrams, sends, pauses, then lets Receive wait
 * for one reply in short slices so that a stop request is seen quickly. Connect swaps in the new
 * socket under the same lock.
 */
#include "netservices/IoBufferClient.h"

#include <algorithm>
#include <condition_variable>

#include "netservices/IoBufferReply.h"

namespace {

using Clock = std::chrono::steady_clock;
// How often a wait looks at the stop request.
constexpr std::chrono::milliseconds kStopSlice{50};

// False when a stop came before `duration` passed.
bool PauseUnlessStopped(const std::stop_token& stop, std::chrono::milliseconds duration) {
    std::mutex mutex;
    std::unique_lock lock(mutex);
    std::condition_variable_any wake;
    // Nothing notifies the condition variable, so the wait ends only by time-out or by the stop
    // token; the predicate is always false, so wait_for returns false either way and the stop
    // check tells the two apart.
    return !wake.wait_for(lock, stop, duration, [] { return false; }) && !stop.stop_requested();
}

}  // namespace

bool IoBufferClient::Connect(const std::string& deviceIp) {
    const auto device = Ipv4Endpoint::FromText(deviceIp, m_timing.devicePort);
    auto socket = UdpSocket::Open();
    if (!device || !socket || !socket->SetReceiveTimeout(m_timing.monitorSocketTimeout) ||
        !socket->SetSendTimeout(m_timing.monitorSocketTimeout) || !socket->Connect(*device))
        return false;
    std::lock_guard lock(m_exchange);
    m_socket = std::move(*socket);
    return true;
}

void IoBufferClient::Drain() {
    std::uint8_t scrap[kIoReplyLimit];
    // A 1 ms time-out makes each Receive return at once when no datagram is queued; Receive sets
    // its own time-out again before every wait.
    if (!m_socket.SetReceiveTimeout(std::chrono::milliseconds(1))) return;
    for (;;) {
        const ReceiveStatus status = m_socket.Receive(scrap).status;
        // Truncated datagrams count as drained too; the loop ends on the first time-out or error.
        if (status != ReceiveStatus::Ok && status != ReceiveStatus::Truncated) return;
    }
}

std::optional<IoBufferClient::Outcome> IoBufferClient::Receive(std::span<std::uint8_t> buffer,
                                                               std::size_t& size,
                                                               const std::stop_token& stop) {
    const auto deadline = Clock::now() + m_timing.monitorSocketTimeout;
    for (;;) {
        if (stop.stop_requested()) return Outcome::Stopped;
        // Rounded up so that a remainder below 1 ms still gets a wait; each slice is at most 50
        // ms, so with a 1000 ms time-out the loop checks the stop about 20 times.
        const auto left = std::chrono::ceil<std::chrono::milliseconds>(deadline - Clock::now());
        if (left.count() <= 0 || !m_socket.SetReceiveTimeout(std::min(left, kStopSlice)))
            return Outcome::Failed;
        const ReceiveResult got = m_socket.Receive(buffer);
        if (got.status == ReceiveStatus::TimedOut) continue;
        // A datagram too long for a reply is no reply.
        if (!got.Ok()) return Outcome::Failed;
        size = got.size;
        return std::nullopt;
    }
}

template <typename Accept>
IoBufferClient::Outcome IoBufferClient::Exchange(const ByteVector& request, std::stop_token stop,
                                                 Accept accept) {
    std::lock_guard lock(m_exchange);
    if (!m_socket.IsOpen()) return Outcome::Failed;
    std::uint8_t reply[kIoReplyLimit];
    for (int attempt = 0; attempt < kMonitorTries; ++attempt) {
        if (stop.stop_requested()) return Outcome::Stopped;
        Drain();
        const bool sent = m_socket.Send(request) == static_cast<std::ptrdiff_t>(request.size());
        // The pause runs even after a failed send, so every try takes at least
        // monitorRequestPause.
        if (!PauseUnlessStopped(stop, m_timing.monitorRequestPause)) return Outcome::Stopped;
        if (!sent) continue;
        std::size_t size = 0;
        if (const auto failed = Receive(reply, size, stop)) {
            if (*failed == Outcome::Stopped) return Outcome::Stopped;
            continue;
        }
        // A reply the judge refuses uses up this try; the next try drains and sends again.
        if (accept(ByteView(reply, size))) return Outcome::Done;
    }
    return Outcome::Failed;
}

IoBufferClient::ReadResult IoBufferClient::ReadBuffer(const IoLocation& at, int count, std::stop_token stop) {
    ReadResult result;
    const auto request = BuildIoReadRequest(at, count);
    if (!request) return result;
    // The judge stores data only from a reply holding at most count bytes, so result.data may be
    // shorter than count.
    result.outcome = Exchange(*request, std::move(stop), [&](ByteView reply) {
        const auto data = IoReplyData(reply, static_cast<std::size_t>(count));
        if (data) result.data.assign(data->begin(), data->end());
        return data.has_value();
    });
    return result;
}

IoBufferClient::Outcome IoBufferClient::WriteBuffer(const IoLocation& at, ByteView data,
                                                    std::stop_token stop) {
    const auto request = BuildIoWriteRequest(at, data);
    if (!request) return Outcome::Failed;
    return Exchange(*request, std::move(stop),
                    [](ByteView reply) { return CheckReply(reply) == kReplyIoBuffer; });
}
