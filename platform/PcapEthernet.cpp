/*
 * Opens a named live adapter as a libpcap capture handle configured from the options, and wraps
 * the activated handle in a PcapLink that owns it from then on. The handle is refused unless it
 * delivers Ethernet frames. Each failure closes any handle already made and sorts the error into a
 * RawOpenError kind with a message.
 */
#include "platform/PcapEthernet.h"

#include <pcap/pcap.h>

#include "platform/PcapLink.h"

namespace {

// Builds a result that carries no link, only the error kind and its text.
RawOpenResult Failure(RawOpenError error, std::string message) {
    RawOpenResult result;
    result.error = error;
    result.message = std::move(message);
    return result;
}

}  // namespace

RawOpenResult PcapEthernet::Open(const std::string& adapter) {
    char error[PCAP_ERRBUF_SIZE] = {};
    // libpcap writes its reason into `error` only when it returns no handle.
    pcap_t* handle = pcap_create(adapter.c_str(), error);
    if (!handle) return Failure(RawOpenError::Failed, error);
    // Immediate mode: each frame is handed over as it arrives, so found devices show at once.
    pcap_set_snaplen(handle, m_options.snapLength);
    // These settings only take effect when made between pcap_create and pcap_activate.
    pcap_set_buffer_size(handle, m_options.bufferBytes);
    pcap_set_promisc(handle, m_options.promiscuous ? 1 : 0);
    pcap_set_timeout(handle, static_cast<int>(m_options.readTimeout.count()));
    pcap_set_immediate_mode(handle, 1);
    // Only negative results are errors; positive ones are warnings and leave the handle usable.
    const int activated = pcap_activate(handle);
    if (activated < 0) {
        RawOpenError kind = RawOpenError::Failed;
        if (activated == PCAP_ERROR_PERM_DENIED || activated == PCAP_ERROR_PROMISC_PERM_DENIED)
            kind = RawOpenError::PermissionDenied;
        else if (activated == PCAP_ERROR_NO_SUCH_DEVICE)
            kind = RawOpenError::NoSuchAdapter;
        RawOpenResult result = Failure(kind, pcap_geterr(handle));
        pcap_close(handle);
        return result;
    }
    // DLT_EN10MB is libpcap's link type for Ethernet; any other type is closed and refused.
    if (pcap_datalink(handle) != DLT_EN10MB) {
        pcap_close(handle);
        return Failure(RawOpenError::NotEthernet, adapter + " is not an Ethernet adapter");
    }
    RawOpenResult result;
    // The read time-out becomes the link's live wait: the longest single wait before the stop
    // request is looked at again.
    result.link = std::make_unique<PcapLink>(handle, m_options.readTimeout);
    return result;
}
