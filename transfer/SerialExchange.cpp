#include "transfer/SerialExchange.h"

#include <algorithm>

namespace {

// Bits on the line per byte: start, eight data bits, parity, stop.
constexpr unsigned kBitsPerByte = 11;
// Assumed when the line does not say its rate.
constexpr unsigned kFallbackBaud = 9600;

class ReplyReader {
public:
    ReplyReader(SerialLine& line, std::size_t capacity) : m_line(line), m_capacity(capacity) {
        m_bytes.reserve(capacity);
    }

    // Takes up to `waiting` bytes, never more than the room left.
    void Take(long waiting) {
        const std::size_t room = m_capacity - m_bytes.size();
        const std::size_t want = std::min(static_cast<std::size_t>(std::max(waiting, 0L)), room);
        if (want == 0) return;
        const std::size_t had = m_bytes.size();
        m_bytes.resize(had + want);
        m_bytes.resize(had + m_line.Read(std::span(m_bytes).subspan(had)));
    }

    bool Full() const { return m_bytes.size() >= m_capacity; }
    // The frame at the front is whole by its length byte (or cannot grow).
    bool Whole() const { return Full() || (m_bytes.size() >= 2 && m_bytes.size() >= m_bytes[1] + 3u); }
    std::size_t Missing() const {
        return m_bytes.size() >= 2 ? m_bytes[1] + 3u - m_bytes.size() : m_capacity;
    }
    ByteVector& Bytes() { return m_bytes; }

private:
    SerialLine& m_line;
    std::size_t m_capacity;
    ByteVector m_bytes;
};

}  // namespace

SerialReply RunSerialExchange(SerialLine& line, MillisecondClock& clock, ByteView request,
                              const SerialExchangeTiming& timing, std::size_t capacity) {
    SerialReply reply;
    if (!line.IsOpen()) return reply;
    // Bytes that were waiting before the request stay in front of the reply. They
    // are taken before the request goes out: a quick peer's reply may already be
    // waiting when the write returns, and it must count as the reply.
    ReplyReader reader(line, capacity);
    const long stale = line.BytesWaiting();
    if (stale < 0) return reply;
    reader.Take(stale);
    if (!line.Write(request)) return reply;
    const MillisecondClock::ms start = clock.Now();
    clock.Sleep(timing.firstWait);

    long waiting = line.BytesWaiting();
    const MillisecondClock::ms poll = std::max(timing.poll, MillisecondClock::ms(1));
    while (waiting == 0) {
        clock.Sleep(poll);
        waiting = line.BytesWaiting();
        if (waiting == 0 && clock.Now() - start > timing.timeout) return reply;
    }
    if (waiting < 0) return reply;
    if (timing.shortReplyWait > MillisecondClock::ms::zero() && waiting < kSerialShortReply) {
        clock.Sleep(timing.shortReplyWait);
        waiting = line.BytesWaiting();
    }
    reader.Take(waiting);

    // The rest of a frame that was still on its way.
    if (!reader.Whole()) {
        const unsigned baud = line.BaudRate() ? line.BaudRate() : kFallbackBaud;
        const auto transfer = MillisecondClock::ms(reader.Missing() * kBitsPerByte * 1000 / baud + 1);
        const MillisecondClock::ms deadline = clock.Now() + timing.timeout + transfer;
        while (!reader.Whole() && clock.Now() < deadline) {
            clock.Sleep(poll);
            waiting = line.BytesWaiting();
            if (waiting < 0) break;
            reader.Take(waiting);
        }
    }
    reply.timedOut = false;
    reply.bytes = std::move(reader.Bytes());
    return reply;
}
