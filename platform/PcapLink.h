#pragma once

#include <pcap/pcap.h>

#include <chrono>
#include <optional>

#include "platform/RawEthernet.h"

// One open packet-capture handle, closed with the link.
class PcapLink : public RawLink {
public:
    // Takes the handle. An adapter's link waits for frames at most `liveWait` at a time
    // before it looks at the stop request again; a savefile's link has none.
    PcapLink(pcap_t* handle, std::optional<std::chrono::milliseconds> liveWait);
    ~PcapLink() override;
    PcapLink(const PcapLink&) = delete;
    PcapLink& operator=(const PcapLink&) = delete;

    bool SetFilter(const std::string& expression) override;
    bool Send(std::span<const std::uint8_t> frame) override;
    void ReceiveLoop(std::stop_token stop, const FrameHandler& onFrame) override;
    void ReceiveUntil(std::chrono::steady_clock::time_point deadline, std::stop_token stop,
                      const FrameHandler& onFrame) override;
    std::string LastError() const override { return m_error; }

protected:
    pcap_t* Handle() const { return m_handle; }

private:
    using Deadline = std::optional<std::chrono::steady_clock::time_point>;
    void Loop(std::stop_token stop, const FrameHandler& onFrame, Deadline deadline);
    void LiveLoop(std::stop_token stop, const FrameHandler& onFrame, Deadline deadline);
    void SavefileLoop(std::stop_token stop, const FrameHandler& onFrame);
    void Fail();

    pcap_t* m_handle;
    std::optional<std::chrono::milliseconds> m_liveWait;
    std::string m_error;
};
