/*
 * Finds gateways by broadcasting the device query once per timer tick and collecting replies until
 * a tick hears any. When DirectQueryMode is set it instead asks one address directly. Replies are
 * kept in arrival order with 1-based row numbers. A click copies the chosen row's address and
 * firmware into the device state.
 */
#include "netservices/DeviceSearch.h"

#include <string_view>
#include <tuple>
#include <utility>

#include "model/NumberText.h"
#include "netservices/DeviceQuery.h"

namespace {

// The major and minor numbers of a firmware text "major.minor": "1.12" is 1 and 12,
// "10.3" is 10 and 3. A text without a dot has minor 0.
std::pair<std::int32_t, std::int32_t> FirmwareNumbers(std::string_view text) {
    const std::size_t dot = text.find('.');
    // Without a dot, substr(0, npos) is the whole text.
    const auto major = static_cast<std::int32_t>(ParseDecimal(text.substr(0, dot)));
    if (dot == std::string_view::npos) return {major, 0};
    return {major, static_cast<std::int32_t>(ParseDecimal(text.substr(dot + 1)))};
}

}  // namespace

DeviceSearch::DeviceSearch(DeviceState& device, const NetTiming& timing)
    : m_device(device),
      m_timing(timing),
      m_mode(device.DirectQueryMode ? SearchMode::Direct : SearchMode::Broadcast) {}

void DeviceSearch::Start() {
    if (m_mode == SearchMode::Direct) {
        // One try with no pause; m_searching stays false, so OnTick returns Idle in direct mode.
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
    // Counted before anything is sent, so the kSearchTicks-th tick ends the search without
    // broadcasting.
    if (++m_nSearchTicks >= kSearchTicks) {
        m_searching = false;
        return Tick::Completed;
    }
    if (!m_socket) return Tick::Searching;
    const ByteVector request = BuildDeviceQueryRequest();
    const Ipv4Endpoint everyone{m_timing.broadcastAddress, m_timing.devicePort};
    if (m_socket->SendTo(request, everyone) != static_cast<std::ptrdiff_t>(request.size()))
        return Tick::Searching;
    // Replies are read only after a send that went out whole in this tick.
    ReceiveReplies();
    if (m_found.empty()) return Tick::Searching;
    m_searching = false;
    // With m_searching false, later ticks return Idle until Refresh resets the counter.
    m_nSearchTicks = kSearchTicks - 1;
    return Tick::Found;
}

void DeviceSearch::ReceiveReplies() {
    std::uint8_t buffer[DeviceInfoReply::kSize];
    for (;;) {
        const ReceiveResult got = m_socket->Receive(buffer);
        // A longer datagram is no reply, but more may follow it.
        if (got.status == ReceiveStatus::Truncated) continue;
        // Any other status, such as the receive time-out, ends this tick's reading, so each tick
        // waits one broadcastReceiveTimeout after its last datagram.
        if (!got.Ok()) return;
        if (const auto reply = DeviceInfoReply::Decode(ByteView(buffer, got.size))) Enter(*reply);
    }
}

void DeviceSearch::Enter(const DeviceInfoReply& reply) {
    // Row numbers start at 1: the first reply entered is row 1.
    m_found.push_back(EnterFoundDevice(reply, m_mode, static_cast<int>(m_found.size()) + 1));
}

void DeviceSearch::Refresh() {
    if (m_mode == SearchMode::Direct) return;
    m_nSearchTicks = 0;
    // The socket opened by Start is kept; without one, the new search again runs out its ticks.
    m_found.clear();
    m_nSelectedRow = -1;
    m_searching = true;
}

bool DeviceSearch::OnClick(int row) {
    // An out-of-range row changes neither the selection nor the device state.
    if (row < 0 || row >= static_cast<int>(m_found.size())) return false;
    m_nSelectedRow = row;
    const FoundDevice& chosen = m_found[static_cast<std::size_t>(row)];
    m_device.DeviceIpAddress = chosen.ip;
    m_device.FirmwareText = chosen.firmware;
    std::tie(m_device.FirmwareMajor, m_device.FirmwareMinor) = FirmwareNumbers(chosen.firmware);
    return true;
}
