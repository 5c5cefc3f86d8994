#pragma once

#include <pcap/pcap.h>

#include "platform/RawEthernet.h"

// One open packet-capture handle, closed with the link.
class PcapLink : public RawLink {
public:
    // Takes the handle; `live` tells an adapter from a savefile.
    PcapLink(pcap_t* handle, bool live);
    ~PcapLink() override;
    PcapLink(const PcapLink&) = delete;
    PcapLink& operator=(const PcapLink&) = delete;

    bool SetFilter(const std::string& expression) override;
    bool Send(std::span<const std::uint8_t> frame) override;
    void ReceiveLoop(std::stop_token stop, const FrameHandler& onFrame) override;
    std::string LastError() const override { return m_error; }

protected:
    pcap_t* Handle() const { return m_handle; }

private:
    void LiveLoop(std::stop_token stop, const FrameHandler& onFrame);
    void SavefileLoop(std::stop_token stop, const FrameHandler& onFrame);
    void Fail();

    pcap_t* m_handle;
    bool m_live;
    std::string m_error;
};
