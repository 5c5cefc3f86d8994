#pragma once

#include <optional>
#include <vector>

#include "model/DeviceState.h"
#include "netservices/FoundDevice.h"
#include "netservices/NetTiming.h"
#include "platform/UdpSocket.h"

// Device Search without its window: the gateways that answer the UDP device query, asked
// by broadcast every tick until the first tick that hears one (or the sixth), or, in
// direct mode, the one gateway at DeviceIpAddress. A click on a row makes that gateway
// the target. The dialog shows what this holds; tests drive it directly.
class DeviceSearch {
public:
    enum class Tick {
        Searching,  // nothing heard yet: the next tick broadcasts again
        Found,      // devices answered: the search is over
        Completed,  // the sixth tick: the search is over without a device
        Idle,       // no search is running
    };

    // The mode follows DirectQueryMode.
    DeviceSearch(DeviceState& device, const NetTiming& timing);

    // The dialog's opening. Direct mode asks the one gateway and is complete when this
    // returns; broadcast mode opens its socket and waits for the ticks.
    void Start();
    // One tick of the broadcast search (one broadcast and the replies to it).
    Tick OnTick();
    // Broadcast mode: forgets the devices and searches again from the first tick.
    void Refresh();
    // A click on row `row` of the list (-1 for none): true when it chose a device, which
    // then is the target of DeviceIpAddress, and whose firmware text sets FirmwareText,
    // FirmwareMajor (its first character) and FirmwareMinor (its last character).
    bool OnClick(int row);

    SearchMode Mode() const { return m_mode; }
    bool Searching() const { return m_searching; }
    const std::vector<FoundDevice>& Found() const { return m_found; }

    std::int32_t m_nSelectedRow = -1;
    std::int32_t m_nSearchTicks = 0;

private:
    void Enter(const DeviceInfoReply& reply);
    void ReceiveReplies();

    DeviceState& m_device;
    NetTiming m_timing;
    SearchMode m_mode;
    std::optional<UdpSocket> m_socket;
    std::vector<FoundDevice> m_found;
    bool m_searching = false;
};
