/*
 * Provides a RawEthernet whose adapters are names mapped to pcap savefiles. Opening one reads its
 * file through the PcapLink savefile loop, and frames sent on it are appended to a shared record
 * under the owner's mutex instead of going out. Adapters can be marked so that their sends fail.
 * Each SavefileLink holds a reference to the owner, so the owner has to outlive every link it
 * opened. WritePcapFile makes such files from raw frames.
 */
#include "platform/PcapSavefile.h"

#include <pcap/pcap.h>

#include <algorithm>
#include <memory>

#include "platform/PcapLink.h"

namespace {

// The snapshot length written into the header of files from WritePcapFile.
constexpr int kSnapLength = 65536;

// A savefile capture whose sends go to the owner's record.
class SavefileLink : public PcapLink {
public:
    SavefileLink(pcap_t* handle, PcapSavefileEthernet& owner, std::string adapter)
        : PcapLink(handle, std::nullopt), m_owner(owner), m_adapter(std::move(adapter)) {}
    bool Send(std::span<const std::uint8_t> frame) override {
        // A failing adapter's sends are not recorded; the check and the record take the lock
        // separately.
        if (m_owner.SendFails(m_adapter)) return false;
        m_owner.RecordSend(m_adapter, frame);
        return true;
    }

private:
    PcapSavefileEthernet& m_owner;
    std::string m_adapter;
};

}  // namespace

void PcapSavefileEthernet::AddAdapter(const std::string& adapter, const std::string& savefile) {
    std::lock_guard lock(m_mutex);
    // Adding the same adapter name again replaces its file.
    m_files[adapter] = savefile;
}

void PcapSavefileEthernet::FailSends(const std::string& adapter) {
    std::lock_guard lock(m_mutex);
    // There is no call that clears the list; a name added twice changes nothing, since SendFails
    // only looks for one.
    m_failing.push_back(adapter);
}

bool PcapSavefileEthernet::SendFails(const std::string& adapter) const {
    std::lock_guard lock(m_mutex);
    return std::find(m_failing.begin(), m_failing.end(), adapter) != m_failing.end();
}

void PcapSavefileEthernet::RecordSend(const std::string& adapter, std::span<const std::uint8_t> frame) {
    std::lock_guard lock(m_mutex);
    // Copies the bytes, because the span points into the sender's buffer.
    m_sent.push_back({adapter, {frame.begin(), frame.end()}});
}

std::vector<PcapSavefileEthernet::SentFrame> PcapSavefileEthernet::Sent() const {
    std::lock_guard lock(m_mutex);
    // Returns a copy, so the caller can read it while links go on sending.
    return m_sent;
}

RawOpenResult PcapSavefileEthernet::Open(const std::string& adapter) {
    std::string file;
    {
        // Only the lookup is locked; the file is opened outside the lock with a copied name.
        std::lock_guard lock(m_mutex);
        const auto it = m_files.find(adapter);
        if (it == m_files.end()) return {nullptr, RawOpenError::NoSuchAdapter, adapter + ": no such adapter"};
        file = it->second;
    }
    char error[PCAP_ERRBUF_SIZE] = {};
    pcap_t* handle = pcap_open_offline(file.c_str(), error);
    if (!handle) return {nullptr, RawOpenError::Failed, error};
    if (pcap_datalink(handle) != DLT_EN10MB) {
        pcap_close(handle);
        return {nullptr, RawOpenError::NotEthernet, file + " does not hold Ethernet frames"};
    }
    RawOpenResult result;
    result.link = std::make_unique<SavefileLink>(handle, *this, adapter);
    return result;
}

// Each frame is stamped one second after the one before: three frames get 1, 2 and 3 seconds, so
// timestamps keep their order.
bool WritePcapFile(const std::string& path, const std::vector<std::vector<std::uint8_t>>& frames) {
    // A dead handle opens no adapter; it only gives the dumper its link type and snapshot length.
    const std::unique_ptr<pcap_t, decltype(&pcap_close)> dead(pcap_open_dead(DLT_EN10MB, kSnapLength),
                                                              &pcap_close);
    if (!dead) return false;
    const std::unique_ptr<pcap_dumper_t, decltype(&pcap_dump_close)> dumper(
        pcap_dump_open(dead.get(), path.c_str()), &pcap_dump_close);
    if (!dumper) return false;
    long seconds = 0;
    for (const auto& frame : frames) {
        pcap_pkthdr header{};
        header.ts.tv_sec = ++seconds;
        header.caplen = static_cast<bpf_u_int32>(frame.size());
        header.len = header.caplen;
        pcap_dump(reinterpret_cast<u_char*>(dumper.get()), &header, frame.data());
    }
    // Only the final flush is checked, since pcap_dump returns nothing; the dumper and handle are
    // closed by their unique_ptrs afterwards.
    return pcap_dump_flush(dumper.get()) == 0;
}
