#pragma once

#include <mutex>
#include <optional>
#include <vector>

#include "model/DcpDevice.h"

// The devices that the current DCP search found; row i of the device list is entry i.
// Capture threads append to it while the user-interface thread reads it, so every
// operation takes the lock, and an append is one step: no two threads get the same row.
class DcpDeviceTable {
public:
    static constexpr int kMaxDevices = 100;

    // The row of the new device; nullopt when its MAC address is already listed or
    // the table is full.
    std::optional<int> Append(const DcpDevice& device);
    void Clear();

    // DcpDeviceCount: the number of devices found by the current search.
    int Count() const;
    std::optional<DcpDevice> At(int row) const;
    std::vector<DcpDevice> Snapshot() const;
    // Rows from `first` on.
    std::vector<DcpDevice> From(int first) const;

private:
    mutable std::mutex m_mutex;
    std::vector<DcpDevice> m_devices;
};
