#pragma once

#include <cstdint>
#include <functional>
#include <string>

#include "model/DeviceState.h"
#include "netservices/DcpDeviceTable.h"
#include "netservices/NetTiming.h"
#include "platform/RawEthernet.h"
#include "platform/UserPrompt.h"
#include "transfer/ByteOrder.h"

// The temporary station rename around an exchange with a gateway that a PLC is using:
// the device gets a new name, so the PLC releases it, and its own name back afterwards.
// One instance serves one exchange and acts on DeviceState::SelectedDevice; the name is
// restored only when this instance's rename sent its Set.
class StationRename {
public:
    // One draw of the random generator.
    using Random = std::function<std::uint32_t()>;
    static constexpr std::size_t kMaxTempName = 20;
    static constexpr int kMaxRetries = 200;
    static constexpr const char* kLongNameBase = "tco151";

    StationRename(RawEthernet& raw, const DcpDeviceTable& table, UserPrompt& prompt, const NetTiming& timing,
                  Random random = TimeSeeded());

    // 1 when the temporary name was sent, else 0 after a message.
    int RenameForExchange(const DeviceState& device);
    // 1 when the saved name was sent; 0 after a message, or at once when this instance
    // never sent a temporary name.
    int RestoreStationName(const DeviceState& device);
    // Sends the IP parameters the search found; 1 when they were sent, else 0.
    int RestoreIpParameters(const DeviceState& device);
    // The temporary name for the selected device; saves its current name.
    std::string MakeTempStationName(const DeviceState& device);

    const std::string& SavedStationName() const { return m_savedStationName; }
    int RenameRetryCount() const { return m_renameRetryCount; }
    bool Renamed() const { return m_renamed; }

    // A generator seeded from the current time.
    static Random TimeSeeded();

private:
    bool Send(const DcpDevice& target, ByteView frame);
    // Get, unicast Identify, the pause, then the Set of the name; 1 when the Set was
    // sent, else 0 after a message.
    int SendStationName(const DcpDevice& target, const std::string& name);
    std::string DrawName(const std::string& prefix);

    RawEthernet& m_raw;
    const DcpDeviceTable& m_table;
    UserPrompt& m_prompt;
    NetTiming m_timing;
    Random m_random;
    std::string m_savedStationName;
    int m_renameRetryCount = 0;
    bool m_renamed = false;
};
