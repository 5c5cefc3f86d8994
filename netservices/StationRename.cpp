/*
 * Renames a DCP device to a random unused temporary name and later sends the saved name back.
 * Frames go out one adapter opening at a time. RenameForExchange resets the state that
 * RestoreStationName needs, so a restore only follows this instance's own successful Set.
 * RestoreIpParameters reuses the search's address values.
 */
#include "netservices/StationRename.h"

#include <algorithm>
#include <chrono>
#include <memory>
#include <random>
#include <thread>

#include "netservices/DcpFrames.h"
#include "netservices/SendRawFrame.h"
#include "platform/Ipv4Text.h"
#include "res/NetText.h"

namespace {

constexpr int kTempCharacters = 8;

}  // namespace

StationRename::Random StationRename::TimeSeeded() {
    // A shared_ptr, so every copy of the returned function draws from one generator state. The
    // seed is the clock count cut to 32 bits.
    auto generator = std::make_shared<std::mt19937>(
        static_cast<std::uint32_t>(std::chrono::system_clock::now().time_since_epoch().count()));
    return [generator] { return static_cast<std::uint32_t>((*generator)()); };
}

StationRename::StationRename(RawEthernet& raw, const DcpDeviceTable& table, UserPrompt& prompt,
                             const NetTiming& timing, Random random)
    : m_raw(raw), m_table(table), m_prompt(prompt), m_timing(timing), m_random(std::move(random)) {}

bool StationRename::Send(const DcpDevice& target, ByteView frame) {
    return SendRawFrame(m_raw, target.adapter, frame);
}

std::string StationRename::DrawName(const std::string& prefix) {
    std::string name = prefix + "-";
    for (int i = 0; i < kTempCharacters; ++i) {
        // Two thirds letters, one third digits.
        if (m_random() % 3 < 2)
            name += static_cast<char>('a' + m_random() % 26);
        else
            name += static_cast<char>('0' + m_random() % 10);
    }
    return name;
}

std::string StationRename::MakeTempStationName(const DeviceState& device) {
    std::string base = device.SelectedDevice ? device.SelectedDevice->stationName : std::string();
    m_savedStationName = base;
    // The limit is 20: a saved name longer than 11 characters would overflow with "-" and 8 drawn
    // characters, so the fixed base is used. "gateway" stays and gives "gateway-" plus 8
    // characters.
    if (base.size() + 1 + kTempCharacters > kMaxTempName) base = kLongNameBase;
    const auto dash = base.find_last_of('-');
    // Keeps the text up to and including the last dash; a name without a dash is kept whole.
    const std::string prefix = dash == std::string::npos ? base : base.substr(0, dash + 1);

    std::vector<std::string> taken;
    for (const DcpDevice& d : m_table.Snapshot()) taken.push_back(d.stationName);
    std::string name = DrawName(prefix);
    // A name another device already has is drawn again, up to the limit.
    while (std::find(taken.begin(), taken.end(), name) != taken.end() && ++m_renameRetryCount <= kMaxRetries)
        name = DrawName(prefix);
    return name;
}

int StationRename::SendStationName(const DcpDevice& target, const std::string& name) {
    if (!Send(target, BuildDcpGetRequest(target.mac, target.adapterMac)) ||
        !Send(target, BuildDcpIdentifyAllRequest(target.mac, target.adapterMac))) {
        m_prompt.Message(NetText::SendFailure);
        return 0;
    }
    // The Set goes out only after the pause that follows the unicast Identify.
    std::this_thread::sleep_for(m_timing.dcpSetPause);
    const auto set = BuildDcpSetNameRequest(target.mac, target.adapterMac, name);
    // An empty result from the builder and a failed send both report ConversionFailed.
    if (!set || !Send(target, *set)) {
        m_prompt.Message(NetText::ConversionFailed);
        return 0;
    }
    return 1;
}

int StationRename::RenameForExchange(const DeviceState& device) {
    // Cleared first, so a failed rename leaves no restore pending.
    m_renamed = false;
    if (!device.SelectedDevice) {
        m_prompt.Message(NetText::SendFailure);
        return 0;
    }
    m_renameRetryCount = 0;
    const std::string temporary = MakeTempStationName(device);
    if (!SendStationName(*device.SelectedDevice, temporary)) return 0;
    m_renamed = true;
    return 1;
}

int StationRename::RestoreStationName(const DeviceState& device) {
    // Without a rename of our own, the saved name could belong to another exchange or
    // device: sending it would overwrite a good name.
    if (!m_renamed || !device.SelectedDevice) return 0;
    if (!SendStationName(*device.SelectedDevice, m_savedStationName)) return 0;
    // Cleared after success, so a second restore returns 0 without sending.
    m_renamed = false;
    return 1;
}

int StationRename::RestoreIpParameters(const DeviceState& device) {
    if (!device.SelectedDevice) return 0;
    const DcpDevice& target = *device.SelectedDevice;
    const auto ip = ParseIpv4Address(device.DeviceIpAddress);
    // An unreadable address returns 0 before anything is sent and shows no message.
    if (!ip) return 0;
    if (!Send(target, BuildDcpIdentifyAllRequest(target.mac, target.adapterMac))) {
        m_prompt.Message(NetText::SendFailure);
        return 0;
    }
    std::this_thread::sleep_for(m_timing.dcpSetPause);
    const auto mask = ParseIpv4Address(device.SelectedDeviceMask);
    const auto gateway = ParseIpv4Address(device.SelectedDeviceGateway);
    // Mask and gateway are parsed only after the Identify and the pause, so a bad value returns 0
    // silently after the Identify already went out.
    if (!mask || !gateway) return 0;
    return Send(target, BuildDcpSetIpRequest(target.mac, target.adapterMac, *ip, *mask, *gateway)) ? 1 : 0;
}
