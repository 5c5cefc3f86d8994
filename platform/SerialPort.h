#pragma once

#include <termios.h>

#include <optional>
#include <string>

#include "platform/SerialLine.h"

// Line settings of a serial port. A value left empty keeps what the port had.
struct LineSettings {
    std::optional<unsigned> baudRate;
    std::optional<int> dataBits;  // 5 to 8
    int parity = 0;               // 0 none, 1 odd, 2 even, 3 mark, 4 space
    int stopBits = 1;             // 1 or 2
};

// Raw mode with the given settings over a port's current state: no echo, no line
// editing, no flow control, no character translation, reads that never block.
// False, with `state` unchanged, for a rate, size, parity or stop-bit count the
// port cannot take.
bool ApplyLineSettings(termios& state, const LineSettings& settings);

// Bits per second of a termios speed code; 0 for a code outside the table.
unsigned BaudRateOf(speed_t speed);

// A serial device (or pseudo-terminal) opened for reading and writing by this
// program alone: a second opener, in this process or another, is refused.
// Closed exactly once by its owner.
class SerialPort final : public SerialLine {
public:
    SerialPort() = default;
    ~SerialPort() override { Close(); }
    SerialPort(SerialPort&& other) noexcept;
    SerialPort& operator=(SerialPort&& other) noexcept;
    SerialPort(const SerialPort&) = delete;
    SerialPort& operator=(const SerialPort&) = delete;

    // nullopt when the device does not exist, is no terminal or is in use;
    // `error` then holds the errno.
    static std::optional<SerialPort> Open(const std::string& path, int* error = nullptr);

    bool IsOpen() const override { return m_fd >= 0; }
    void Close() override;
    int LastError() const { return m_error; }

    // Reads the port's current settings; false when the port gives none.
    bool ReadState();
    // Applies the settings over the state read last; false when the port refuses them.
    bool Configure(const LineSettings& settings);
    // Drops everything waiting in both directions.
    void Purge();

    bool Write(std::span<const std::uint8_t> bytes) override;
    long BytesWaiting() override;
    std::size_t Read(std::span<std::uint8_t> buffer) override;
    unsigned BaudRate() const override { return m_baud; }

private:
    explicit SerialPort(int fd) : m_fd(fd) {}
    bool Fail();

    int m_fd = -1;
    int m_error = 0;
    termios m_state{};
    bool m_haveState = false;
    unsigned m_baud = 0;
};
