#pragma once

#include <mutex>
#include <stop_token>
#include <string>

#include "netservices/IoBufferRequest.h"
#include "netservices/NetTiming.h"
#include "platform/UdpSocket.h"

// The I/O monitor's exchanges with the gateway: one UDP socket connected to the device
// port, each request tried up to kMonitorTries times (send, pause, one reply). The poll
// worker and the window's own thread share it, one exchange at a time. Replies that come
// late for an earlier request are drained before each send, so none is taken for the
// next request's answer.
class IoBufferClient {
public:
    enum class Outcome { Done, Failed, Stopped };
    struct ReadResult {
        Outcome outcome = Outcome::Failed;
        ByteVector data;  // Done: the bytes read, which belong at the request's location
    };

    explicit IoBufferClient(const NetTiming& timing) : m_timing(timing) {}

    // Creates the socket with its time-outs and connects it to the device port; false
    // when a step fails, and every exchange then fails at once.
    bool Connect(const std::string& deviceIp);
    bool Connected() const { return m_socket.IsOpen(); }

    // A read or write outside the area's bounds sends nothing and fails. A stop request
    // ends the tries within a fraction of a second.
    ReadResult ReadBuffer(const IoLocation& at, int count, std::stop_token stop = {});
    Outcome WriteBuffer(const IoLocation& at, ByteView data, std::stop_token stop = {});

private:
    // The tries of one exchange; `accept` judges a reply.
    template <typename Accept>
    Outcome Exchange(const ByteVector& request, std::stop_token stop, Accept accept);
    void Drain();
    // One reply within the socket's time-out; Stopped when a stop came first.
    std::optional<Outcome> Receive(std::span<std::uint8_t> buffer, std::size_t& size,
                                   const std::stop_token& stop);

    NetTiming m_timing;
    std::mutex m_exchange;
    UdpSocket m_socket;
};
