#pragma once

#include <stop_token>
#include <string>
#include <thread>
#include <vector>

#include "netservices/DcpIdentifyResponse.h"
#include "netservices/DeviceSearchService.h"
#include "platform/AdapterList.h"
#include "platform/RawEthernet.h"

// The PROFINET DCP search: one capture per usable Ethernet adapter, each opened and
// filtered before its multicast Identify goes out with that adapter's own MAC address,
// then one thread per capture that enters the family's gateways into the table.
class DcpSearch : public DeviceSearchService {
public:
    struct AdapterFailure {
        std::string adapter;
        RawOpenError error;
        std::string message;
    };

    DcpSearch(RawEthernet& raw, AdapterList& adapters, const DcpFamily& family = kGatewayFamily);
    ~DcpSearch() override;
    DcpSearch(const DcpSearch&) = delete;
    DcpSearch& operator=(const DcpSearch&) = delete;

    // Searches only on the named adapter; empty for all.
    void LimitToAdapter(std::string name) { m_only = std::move(name); }

    SearchStart Start(FoundHandler onFound) override;
    void Stop() override;
    DcpDeviceTable& Table() override { return m_table; }

    // Waits until every capture has ended by itself (a savefile ran out).
    void Wait();
    // Why adapters of the last start could not capture.
    const std::vector<AdapterFailure>& Failures() const { return m_failures; }

private:
    void JoinAll();

    RawEthernet& m_raw;
    AdapterList& m_adapters;
    DcpFamily m_family;
    std::string m_only;
    DcpDeviceTable m_table;
    std::stop_source m_stop;
    std::vector<std::thread> m_threads;
    std::vector<AdapterFailure> m_failures;
};
