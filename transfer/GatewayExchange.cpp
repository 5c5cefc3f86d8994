/*
 * Runs request-and-reply exchanges on one TransferLink and keeps the gauge, where m_done counts
 * requests made and m_total counts exchanges planned.
 */
#include "transfer/GatewayExchange.h"

#include <algorithm>

#include "transfer/ConfigPacket.h"

GatewayExchange::GatewayExchange(TransferLink& link, MillisecondClock& clock, const TransferTiming& timing,
                                 EthernetTransferView* view)
    : m_link(link), m_clock(clock), m_timing(timing), m_view(view) {}

void GatewayExchange::Plan(int exchanges) {
    // A negative count adds nothing.
    m_total += std::max(exchanges, 0);
    if (m_view) m_view->SetProgress(m_done, m_total);
}

void GatewayExchange::Step() {
    ++m_done;
    // The total is raised when more requests ran than were planned, so done never exceeds total.
    m_total = std::max(m_total, m_done);
    if (m_view) m_view->SetProgress(m_done, m_total);
}

bool GatewayExchange::SendOnly(ByteView packet) {
    m_link.Drain();
    return m_link.Send(packet) == static_cast<std::ptrdiff_t>(packet.size());
}

GatewayExchange::Result GatewayExchange::Request(ByteView packet, std::size_t replyLimit,
                                                 const DatagramFilter& answers) {
    Result result;
    result.sent = SendOnly(packet);
    if (result.sent) {
        m_clock.Sleep(m_timing.requestPause);
        // A datagram is taken only when it passes both the header match and the caller's filter;
        // an empty filter takes every header match.
        result.reply = m_link.Receive(replyLimit, [&](ByteView reply) {
            return AnswersRequest(packet, reply) && (!answers || answers(reply));
        });
    }
    // Counted whether or not the request went out or a reply came.
    Step();
    return result;
}

bool AnswersRequest(ByteView request, ByteView reply) {
    const auto asked = PacketHeader::Decode(request);
    const auto answer = PacketHeader::Decode(reply);
    if (!asked || !answer || answer->command != asked->command || !PacketHeader::SizeMatches(reply))
        return false;
    // The mode words are compared only when both packets reach the payload offset; shorter packets
    // match on command and length alone.
    if (request.size() >= kPacketPayloadOffset && reply.size() >= kPacketPayloadOffset)
        return GetBe32(reply.data() + kPacketModeOffset) == GetBe32(request.data() + kPacketModeOffset);
    return true;
}
