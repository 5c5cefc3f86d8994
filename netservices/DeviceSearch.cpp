#include "netservices/DeviceSearch.h"

#include "model/NumberText.h"
#include "netservices/DeviceQuery.h"

namespace {

// The number in one character of a firmware text: a version 1.12 gives 1 and 2.
std::int32_t FirmwareDigit(char c) {
    return static_cast<std::int32_t>(ParseDecimal(std::string_view(&c, 1)));
}

}  // namespace

DeviceSearch::DeviceSearch(DeviceState& device, const NetTiming& timing)
    : m_device(device),
      m_timing(timing),
      m_mode(device.DirectQueryMode ? SearchMode::Direct : SearchMode::Broadcast) {}

void DeviceSearch::Start() {
    if (m_mode == SearchMode::Direct) {
        if (const auto reply = DeviceQuery(m_timing).Ask(m_device.DeviceIpAddress, 1)) Enter(*reply);
        return;
    }
    m_socket = OpenDeviceQuerySocket(m_timing);
    // Without a socket every tick's send fails: the search runs out its ticks and finds nothing.
    if (m_socket &&
        !(m_socket->SetBroadcast(true) && m_socket->SetReceiveTimeout(m_timing.broadcastReceiveTimeout)))
        m_socket.reset();
    m_searching = true;
}

DeviceSearch::Tick DeviceSearch::OnTick() {
    if (!m_searching) return Tick::Idle;
    if (++m_nSearchTicks >= kSearchTicks) {
        m_searching = false;
        return Tick::Completed;
    }
    if (!m_socket) return Tick::Searching;
    const ByteVector request = BuildDeviceQueryRequest();
    const Ipv4Endpoint everyone{m_timing.broadcastAddress, m_timing.devicePort};
    if (m_socket->SendTo(request, everyone) != static_cast<std::ptrdiff_t>(request.size()))
        return Tick::Searching;
    ReceiveReplies();
    if (m_found.empty()) return Tick::Searching;
    m_searching = false;
    m_nSearchTicks = kSearchTicks - 1;
    return Tick::Found;
}

void DeviceSearch::ReceiveReplies() {
    std::uint8_t buffer[DeviceInfoReply::kSize];
    for (;;) {
        const ReceiveResult got = m_socket->Receive(buffer);
        // A longer datagram is no reply, but more may follow it.
        if (got.status == ReceiveStatus::Truncated) continue;
        if (!got.Ok()) return;
        if (const auto reply = DeviceInfoReply::Decode(ByteView(buffer, got.size))) Enter(*reply);
    }
}

void DeviceSearch::Enter(const DeviceInfoReply& reply) {
    m_found.push_back(EnterFoundDevice(reply, m_mode, static_cast<int>(m_found.size()) + 1));
}

void DeviceSearch::Refresh() {
    if (m_mode == SearchMode::Direct) return;
    m_nSearchTicks = 0;
    m_found.clear();
    m_nSelectedRow = -1;
    m_searching = true;
}

bool DeviceSearch::OnClick(int row) {
    if (row < 0 || row >= static_cast<int>(m_found.size())) return false;
    m_nSelectedRow = row;
    const FoundDevice& chosen = m_found[static_cast<std::size_t>(row)];
    m_device.DeviceIpAddress = chosen.ip;
    m_device.FirmwareText = chosen.firmware;
    m_device.FirmwareMajor = FirmwareDigit(chosen.firmware.front());
    m_device.FirmwareMinor = FirmwareDigit(chosen.firmware.back());
    return true;
}
