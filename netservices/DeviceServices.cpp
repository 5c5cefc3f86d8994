/*
 * Builds the host's network services: libpcap with the default capture read timeout, and a search
 * over it and the adapters.
 */
#include "netservices/DeviceServices.h"

namespace {

PcapEthernet::Options CaptureOptions(const NetTiming& timing) {
    PcapEthernet::Options options;
    options.readTimeout = timing.captureReadTimeout;
    return options;
}

}  // namespace

// Members initialize in declaration order, so m_raw and m_adapters exist before m_search takes
// references to them.
SystemDeviceServices::SystemDeviceServices()
    : m_raw(CaptureOptions(NetTiming{})),
      m_search(m_raw, m_adapters),
      m_services{m_search, m_raw, NetTiming{}} {}
