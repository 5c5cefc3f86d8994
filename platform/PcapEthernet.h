#pragma once

#include <chrono>

#include "platform/RawEthernet.h"

// Live adapters through libpcap: each open is one capture handle that can also send.
class PcapEthernet : public RawEthernet {
public:
    struct Options {
        int snapLength = 65536;
        // Each frame slot of the capture ring takes a whole snapshot length: this holds a
        // burst of more than a hundred answers.
        int bufferBytes = 8 * 1024 * 1024;
        bool promiscuous = true;
        std::chrono::milliseconds readTimeout{1000};
    };

    PcapEthernet() = default;
    explicit PcapEthernet(Options options) : m_options(options) {}
    RawOpenResult Open(const std::string& adapter) override;

private:
    Options m_options;
};
