#pragma once

#include <cstdint>
#include <map>
#include <mutex>
#include <string>
#include <vector>

#include "platform/RawEthernet.h"

// Adapters whose captured frames come from pcap savefiles, so that the real capture
// loop can be fed recorded frames. A capture ends at the end of its file; frames
// sent on an adapter are kept in order for the caller to read back.
class PcapSavefileEthernet : public RawEthernet {
public:
    struct SentFrame {
        std::string adapter;
        std::vector<std::uint8_t> bytes;
        bool operator==(const SentFrame&) const = default;
    };

    void AddAdapter(const std::string& adapter, const std::string& savefile);
    // Sends on this adapter fail from now on.
    void FailSends(const std::string& adapter);
    RawOpenResult Open(const std::string& adapter) override;

    std::vector<SentFrame> Sent() const;
    void RecordSend(const std::string& adapter, std::span<const std::uint8_t> frame);
    bool SendFails(const std::string& adapter) const;

private:
    mutable std::mutex m_mutex;
    std::map<std::string, std::string> m_files;
    std::vector<std::string> m_failing;
    std::vector<SentFrame> m_sent;
};

// Writes Ethernet frames into a new pcap savefile; false when the file cannot be written.
bool WritePcapFile(const std::string& path, const std::vector<std::vector<std::uint8_t>>& frames);
