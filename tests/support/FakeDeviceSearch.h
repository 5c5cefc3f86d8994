#pragma once

#include <mutex>
#include <vector>

#include "netservices/DeviceSearchService.h"

// A device search that finds what the test tells it to, on the test's own thread.
class FakeDeviceSearch : public DeviceSearchService {
public:
    SearchStart next{1, 0};
    // Found by every search as it starts, as gateways that answer at once.
    std::vector<DcpDevice> answering;
    int starts = 0;
    int stops = 0;

    SearchStart Start(FoundHandler onFound) override {
        Stop();
        ++starts;
        m_table.Clear();
        {
            std::lock_guard lock(m_mutex);
            m_onFound = std::move(onFound);
            m_running = next.captures > 0;
        }
        for (const DcpDevice& device : answering) Find(device);
        return next;
    }
    void Stop() override {
        ++stops;
        std::lock_guard lock(m_mutex);
        m_running = false;
        m_onFound = {};
    }
    DcpDeviceTable& Table() override { return m_table; }

    bool Running() const {
        std::lock_guard lock(m_mutex);
        return m_running;
    }
    // As a capture thread would: appends and reports.
    void Find(const DcpDevice& device) {
        FoundHandler onFound;
        {
            std::lock_guard lock(m_mutex);
            if (!m_running) return;
            onFound = m_onFound;
        }
        if (m_table.Append(device) && onFound) onFound();
    }

private:
    mutable std::mutex m_mutex;
    DcpDeviceTable m_table;
    FoundHandler m_onFound;
    bool m_running = false;
};

inline DcpDevice FoundGateway(int n, const std::string& ip = "") {
    DcpDevice d;
    d.mac = {0x02, 0x42, 0x52, 0x4B, 0x00, static_cast<std::uint8_t>(n)};
    d.adapter = "eth0";
    d.adapterMac = {0x02, 0x00, 0x00, 0x00, 0x00, 0x01};
    d.ip = ip.empty() ? "192.168.0." + std::to_string(n) : ip;
    d.mask = "255.255.255.0";
    d.gateway = "192.168.0.1";
    d.stationName = "gw-" + std::to_string(n);
    return d;
}
