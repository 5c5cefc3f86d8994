/*
 * Runs the DCP search. Start stops any earlier search and clears the table, opens and filters a
 * capture on each chosen adapter, sends the multicast Identify, and starts one thread per capture.
 * Each thread parses frames and appends family gateways. Stop signals the shared stop_source and
 * joins; Wait only joins.
 */
#include "netservices/DcpSearch.h"

#include <memory>

#include "netservices/DcpFrames.h"
#include "platform/ProgramFolder.h"
#include "res/NetText.h"
#include "res/StringTable.h"
#include "res/TextFormat.h"

std::string SearchMessageText(int messageId) {
    if (messageId == NetText::NoCaptureAdapter) {
        const std::string program = GetProgramPath();
        // Only the no-adapter message takes an argument, the program path, or the fixed name when
        // the path is empty.
        return FormatText(LoadString(messageId), {program.empty() ? std::string("brackwell") : program});
    }
    return LoadString(messageId);
}

DcpSearch::DcpSearch(RawEthernet& raw, AdapterList& adapters, const DcpFamily& family)
    : m_raw(raw), m_adapters(adapters), m_family(family) {}

DcpSearch::~DcpSearch() {
    Stop();
}

SearchStart DcpSearch::Start(FoundHandler onFound) {
    // Stop joins the threads of an earlier start, so none still appends to the table being
    // cleared.
    Stop();
    m_table.Clear();
    m_failures.clear();
    const auto adapters = m_adapters.List();
    if (!adapters) return {0, NetText::AdapterListFailed};

    // A fresh stop_source, since the old one stays stopped once requested.
    m_stop = std::stop_source();
    for (const NetworkAdapter& adapter : *adapters) {
        if (!adapter.UsableForDcp() || (!m_only.empty() && adapter.name != m_only)) continue;
        RawOpenResult opened = m_raw.Open(adapter.name);
        if (!opened.link) {
            m_failures.push_back({adapter.name, opened.error, opened.message});
            continue;
        }
        if (!opened.link->SetFilter(kDcpCaptureFilter)) {
            m_failures.push_back({adapter.name, RawOpenError::Failed, opened.link->LastError()});
            continue;
        }
        // The capture is open before the request goes out, so no early response is lost.
        // A failed send is not reported: the capture runs all the same.
        opened.link->Send(BuildDcpIdentifyAllRequest(DCP_MULTICAST_MAC, adapter.mac));
        // The link moves into a shared_ptr so the thread lambda can hold it by copy.
        std::shared_ptr<RawLink> link = std::move(opened.link);
        m_threads.emplace_back(
            [this, link, name = adapter.name, mac = adapter.mac, onFound, stop = m_stop.get_token()] {
                link->ReceiveLoop(stop, [&](std::span<const std::uint8_t> captured) {
                    // A copy of exactly the captured bytes: a read past them cannot go unnoticed.
                    const ByteVector frame(captured.begin(), captured.end());
                    const auto response = ParseDcpIdentifyResponse(frame);
                    if (!response || !IsFamilyGateway(*response, m_family)) return;
                    const DcpDevice device{response->source,     name,           mac,
                                           response->ip,         response->mask, response->gateway,
                                           response->stationName};
                    // onFound runs on the capture thread, and only for a new row, never for a
                    // listed MAC or a full table.
                    if (m_table.Append(device) && onFound) onFound();
                });
            });
    }
    const int started = static_cast<int>(m_threads.size());
    // When no capture started, the message is NoCaptureAdapter and Failures() tells why.
    return {started, started > 0 ? 0 : NetText::NoCaptureAdapter};
}

void DcpSearch::Stop() {
    m_stop.request_stop();
    JoinAll();
}

void DcpSearch::Wait() {
    JoinAll();
}

void DcpSearch::JoinAll() {
    for (std::thread& thread : m_threads)
        if (thread.joinable()) thread.join();
    m_threads.clear();
}
