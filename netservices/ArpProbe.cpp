/*
 * Runs one ARP probe on one adapter and reports whether it went out and which other host, if any,
 * answered for the address.
 */
#include "netservices/ArpProbe.h"

#include "netservices/ArpFrames.h"

ArpProbe::Result ArpProbe::FindHolder(const std::string& adapter, const MacAddress& source,
                                      const Ipv4Bytes& address, const MacAddress& ignore) {
    Result result;
    const RawOpenResult opened = m_raw.Open(adapter);
    // If opening, filtering or sending fails, sent stays false and holder stays empty.
    if (!opened.link || !opened.link->SetFilter(kArpCaptureFilter) ||
        !opened.link->Send(BuildArpProbe(source, address)))
        return result;
    result.sent = true;
    std::stop_source found;
    opened.link->ReceiveUntil(std::chrono::steady_clock::now() + m_timeout, found.get_token(),
                              [&](std::span<const std::uint8_t> captured) {
                                  // Frames after the first holder are dropped; request_stop ends
                                  // ReceiveUntil before the deadline.
                                  if (result.holder) return;
                                  const auto holder = ArpHolder(captured, address);
                                  // Our own probe comes back in the capture too.
                                  if (!holder || *holder == source || *holder == ignore) return;
                                  result.holder = holder;
                                  found.request_stop();
                              });
    return result;
}
