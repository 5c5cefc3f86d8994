#pragma once

#include <optional>

#include "platform/MillisecondClock.h"
#include "transfer/ByteOrder.h"
#include "transfer/EthernetServices.h"
#include "transfer/EthernetTransferView.h"
#include "transfer/TransferTiming.h"

// One request and its reply at a time on a transfer link, as every Ethernet exchange
// goes: datagrams that came in unasked are dropped, the request is sent, the pause
// after a request follows, then the reply is awaited. Only a datagram that answers
// this request counts as its reply: it repeats the request's command (and mode word),
// its length field counts exactly the bytes behind the header, and the caller's check
// of what it carries takes it. Any other datagram (a late or doubled answer to an
// earlier request) is dropped and the wait goes on up to the link's time-out. Each
// request moves the gauge on by one.
class GatewayExchange {
public:
    GatewayExchange(TransferLink& link, MillisecondClock& clock, const TransferTiming& timing,
                    EthernetTransferView* view);

    struct Result {
        bool sent = false;  // the whole request went out
        std::optional<ByteVector> reply;
    };
    // `answers` sees only datagrams that repeat the request's header; without it each of
    // those is the reply.
    Result Request(ByteView packet, std::size_t replyLimit, const DatagramFilter& answers = {});
    // Sends without reading an answer; true when the whole packet went out.
    bool SendOnly(ByteView packet);

    void Pause(std::chrono::milliseconds duration) { m_clock.Sleep(duration); }
    // Exchanges still to come, for the gauge.
    void Plan(int exchanges);

    TransferLink& Link() { return m_link; }
    const TransferTiming& Timing() const { return m_timing; }

private:
    void Step();

    TransferLink& m_link;
    MillisecondClock& m_clock;
    const TransferTiming& m_timing;
    EthernetTransferView* m_view;
    int m_done = 0;
    int m_total = 0;
};

// The reply answers the request: same command, same mode word where both have one,
// and a length field that counts the bytes behind the header.
bool AnswersRequest(ByteView request, ByteView reply);
