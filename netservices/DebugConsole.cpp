/*
 * Keeps the debug console's state apart from its window. OnStop and OnSave flip the display and
 * logging toggles and return the caption each button should show next. OnSend only validates the
 * data and address fields through CheckConsoleFields. OnExit sends the stop request when a gateway
 * connection is held. The console pause from NetTiming is slept before both Send's check and
 * Exit's request.
 */
#include "netservices/DebugConsole.h"

#include <algorithm>
#include <thread>

#include "model/ProjectState.h"
#include "res/NetText.h"
#include "res/StringTable.h"
#include "res/TextFormat.h"
#include "transfer/ConfigPacket.h"

namespace {

// Written straight after the packet header; the four bytes after it are zero padding added by
// BuildConsoleStopRequest's resize.
constexpr std::uint8_t kStopMarker[4] = {'B', 'K', 'W', 'L'};
constexpr std::uint32_t kStopBodyLength = 8;

// Lowercase only: 'A' gives -1, so uppercase data digits fail CheckConsoleFields as illegal hex,
// while addresses accept both cases through AddressDigit.
int HexDigit(char c) {
    if (c >= '0' && c <= '9') return c - '0';
    if (c >= 'a' && c <= 'f') return c - 'a' + 10;
    return -1;
}

int AddressDigit(char c) {
    return c >= 'A' && c <= 'F' ? c - 'A' + 10 : HexDigit(c);
}

bool IsBlank(char c) {
    return c == ' ';
}

// The address's value, or nullopt for a text that is not a hex number (either case) or
// is beyond every address.
std::optional<std::uint32_t> ParseAddress(std::string_view text) {
    // At most eight digits, so the shifts below never push bits past 32 and "FFFFFFFF" is the
    // largest value.
    if (text.empty() || text.size() > 8) return std::nullopt;
    std::uint32_t value = 0;
    for (char c : text) {
        const int digit = AddressDigit(c);
        if (digit < 0) return std::nullopt;
        value = value << 4 | static_cast<std::uint32_t>(digit);
    }
    return value;
}

}  // namespace

ByteVector BuildConsoleStopRequest() {
    ByteVector request(PacketHeader::kSize);
    PacketHeader{PKT_CONSOLE_STOP, kStopBodyLength}.EncodeTo(request.data());
    request.insert(request.end(), std::begin(kStopMarker), std::end(kStopMarker));
    // Pads the body with zeros after the marker up to kStopBodyLength bytes, so the header's
    // length field matches what follows it.
    request.resize(PacketHeader::kSize + kStopBodyLength, 0);
    return request;
}

std::optional<std::uint8_t> DebugConsole::HexPairToByte(char high, char low) {
    const int h = HexDigit(high);
    const int l = HexDigit(low);
    if (h < 0 || l < 0) return std::nullopt;
    return static_cast<std::uint8_t>(h << 4 | l);
}

int CheckConsoleFields(std::string_view data, std::string_view address) {
    const bool dataEmpty = std::all_of(data.begin(), data.end(), IsBlank);
    if (dataEmpty || address.empty()) return NetText::FillInComplete;
    if (!std::all_of(data.begin(), data.end(), [](char c) { return IsBlank(c) || HexDigit(c) >= 0; }))
        return NetText::IllegalHexData;
    std::uint64_t bytes = 0;
    // Counts the bytes: "12 ab" gives 2, while a run of three such as "123" and a lone digit such
    // as "1" both fail with DataFormat.
    for (std::size_t i = 0; i < data.size();) {
        if (IsBlank(data[i])) {
            ++i;
            continue;
        }
        // Every run of digits is one pair.
        if (i + 1 >= data.size() || !DebugConsole::HexPairToByte(data[i], data[i + 1]) ||
            (i + 2 < data.size() && !IsBlank(data[i + 2])))
            return NetText::DataFormat;
        ++bytes;
        i += 2;
    }
    const auto first = ParseAddress(address);
    // Summed in 64 bits so the end address cannot wrap. With 2 bytes, "406E" ends at 0x406F and
    // passes, while "406F" ends at 0x4070 and is out of range.
    if (!first || *first < kConsoleFirstAddress || std::uint64_t{*first} + bytes - 1 > kConsoleLastAddress)
        return NetText::MappingOutOfRange;
    return 0;
}

DebugConsole::DebugConsole(std::int32_t busType, const NetTiming& timing, UserPrompt& prompt,
                           std::optional<UdpSocket> device)
    : m_busType(busType), m_timing(timing), m_prompt(prompt), m_device(std::move(device)) {}

int DebugConsole::OnStop() {
    m_paused = !m_paused;
    if (m_paused) return NetText::ContinueDisplay;
    m_nLineCount = 0;
    return NetText::PauseDisplay;
}

int DebugConsole::OnSave(const std::function<std::string()>& chooseFile) {
    // Already logging, declined, or no file chosen: the log is closed (a no-op when it was not
    // open) and the button offers saving again. A file that fails to open is reported by its path
    // and ends the same way.
    if (!m_log.is_open() && m_prompt.Confirm(NetText::SaveToDisk)) {
        const std::string path = chooseFile ? chooseFile() : std::string();
        if (!path.empty()) {
            m_log.open(path, std::ios::out | std::ios::trunc | std::ios::binary);
            if (m_log.is_open()) return NetText::StopSaving;
            m_prompt.MessageText(FormatText(LoadString(NetText::DataFileFailed), {path}));
        }
    }
    m_log.close();
    return NetText::SaveContent;
}

bool DebugConsole::OnSend(std::string_view data, std::string_view address) {
    std::this_thread::sleep_for(m_timing.consolePause);
    const int message = CheckConsoleFields(data, address);
    if (message != 0) m_prompt.Message(message);
    return message == 0;
}

std::chrono::milliseconds DebugConsole::TimerInterval() const {
    return m_busType == kBusTypeEthernet ? m_timing.consoleTickFast : m_timing.consoleTick;
}

void DebugConsole::OnExit() {
    if (m_busType != kBusTypeEthernet || !m_device) return;
    std::this_thread::sleep_for(m_timing.consolePause);
    const ByteVector request = BuildConsoleStopRequest();
    m_device->Send(request);
    // Dropping the connection makes Connected false, so a second OnExit sends nothing.
    m_device.reset();
}
