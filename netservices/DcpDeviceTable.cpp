/*
 * A locked list of found devices, unique by MAC address. Each reader gets copies, so no reference
 * into the vector escapes the lock.
 */
#include "netservices/DcpDeviceTable.h"

#include <algorithm>

std::optional<int> DcpDeviceTable::Append(const DcpDevice& device) {
    std::lock_guard lock(m_mutex);
    // The size check comes first: with 100 rows every append fails, listed or not.
    if (static_cast<int>(m_devices.size()) >= kMaxDevices) return std::nullopt;
    const bool listed = std::any_of(m_devices.begin(), m_devices.end(),
                                    [&](const DcpDevice& d) { return d.mac == device.mac; });
    if (listed) return std::nullopt;
    m_devices.push_back(device);
    // The row is taken under the same lock as the push, e.g. the third append gets 2.
    return static_cast<int>(m_devices.size()) - 1;
}

void DcpDeviceTable::Clear() {
    std::lock_guard lock(m_mutex);
    m_devices.clear();
}

int DcpDeviceTable::Count() const {
    std::lock_guard lock(m_mutex);
    return static_cast<int>(m_devices.size());
}

std::optional<DcpDevice> DcpDeviceTable::At(int row) const {
    std::lock_guard lock(m_mutex);
    if (row < 0 || row >= static_cast<int>(m_devices.size())) return std::nullopt;
    return m_devices[static_cast<std::size_t>(row)];
}

std::vector<DcpDevice> DcpDeviceTable::Snapshot() const {
    std::lock_guard lock(m_mutex);
    return m_devices;
}

std::vector<DcpDevice> DcpDeviceTable::From(int first) const {
    std::lock_guard lock(m_mutex);
    // A first equal to the count gives an empty vector, e.g. From(3) on three rows.
    if (first < 0 || first >= static_cast<int>(m_devices.size())) return {};
    return {m_devices.begin() + first, m_devices.end()};
}
