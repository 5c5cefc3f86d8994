#pragma once

#include "netservices/DcpSearch.h"
#include "netservices/DeviceSearchService.h"
#include "netservices/NetTiming.h"
#include "platform/AdapterList.h"
#include "platform/PcapEthernet.h"
#include "platform/RawEthernet.h"

// What the device dialogs and commands use of the network. The program makes the
// system's own; tests put in a search, raw Ethernet and timings of their own.
struct DeviceServices {
    DeviceSearchService& search;
    RawEthernet& raw;
    NetTiming timing;
};

// libpcap on the adapters of this host, with the default timings.
class SystemDeviceServices {
public:
    SystemDeviceServices();
    SystemDeviceServices(const SystemDeviceServices&) = delete;
    SystemDeviceServices& operator=(const SystemDeviceServices&) = delete;

    DeviceServices& Services() { return m_services; }

private:
    PcapEthernet m_raw;
    SystemAdapterList m_adapters;
    DcpSearch m_search;
    DeviceServices m_services;
};
