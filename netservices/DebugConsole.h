#pragma once

#include <chrono>
#include <cstdint>
#include <fstream>
#include <functional>
#include <optional>
#include <string>
#include <string_view>

#include "netservices/NetTiming.h"
#include "platform/UdpSocket.h"
#include "platform/UserPrompt.h"
#include "transfer/ByteOrder.h"

// The memory-mapping addresses the console's data may cover.
inline constexpr std::uint32_t kConsoleFirstAddress = 0x4000;
inline constexpr std::uint32_t kConsoleLastAddress = 0x406F;

// The 16-byte request that tells the gateway the console is leaving: a packet header
// with command 0x0E and length 8, our fixed marker and four zero bytes.
inline constexpr std::uint32_t PKT_CONSOLE_STOP = 0x0E;
ByteVector BuildConsoleStopRequest();

// The console's checks before Send, in order: both fields filled (data of blanks only
// is empty); data only of 0-9, a-f and blanks; data in pairs of two digits between
// blanks; the address a hex number from 0x4000 to 0x406F with the data's last byte
// there too. 0 when they pass, else the string id of the message.
int CheckConsoleFields(std::string_view data, std::string_view address);

// The debug console without its window: the display and logging toggles, the checks
// of Send, and Exit's stop request.
class DebugConsole {
public:
    // Two hex digit characters (0-9, a-f) as one byte; nullopt when either is anything else.
    static std::optional<std::uint8_t> HexPairToByte(char high, char low);

    // `device`: the console's connection to the gateway, when it holds one (the dialog opens
    // none: nothing it does sends data).
    DebugConsole(std::int32_t busType, const NetTiming& timing, UserPrompt& prompt,
                 std::optional<UdpSocket> device = std::nullopt);

    // Stop: pauses the display or resumes it (emptied, counting lines from 0 again).
    // The string id of the button's new caption.
    int OnStop();
    bool Paused() const { return m_paused; }
    std::int32_t LineCount() const { return m_nLineCount; }

    // Save: starts logging into a file that `chooseFile` names (empty: none was chosen)
    // after the user agreed, or ends it. The string id of the button's new caption.
    int OnSave(const std::function<std::string()>& chooseFile);
    bool Logging() const { return m_log.is_open(); }

    // Send: pauses, then checks the fields and shows the message of the first that fails.
    // Nothing is sent. True when the fields pass.
    bool OnSend(std::string_view data, std::string_view address);
    // The interval of the console's timer.
    std::chrono::milliseconds TimerInterval() const;

    // Exit: with bus type 4 and a connection, pauses, sends the stop request and closes it.
    void OnExit();
    bool Connected() const { return m_device.has_value(); }

private:
    std::int32_t m_busType;
    NetTiming m_timing;
    UserPrompt& m_prompt;
    std::optional<UdpSocket> m_device;
    std::ofstream m_log;
    bool m_paused = false;
    std::int32_t m_nLineCount = 0;
};
