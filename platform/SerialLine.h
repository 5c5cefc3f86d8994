#pragma once

#include <cstddef>
#include <cstdint>
#include <span>

// A serial connection as the transfer engines use it: one request written at a
// time, the reply taken from the input queue as it arrives. The real port and
// the tests' stand-ins implement it.
class SerialLine {
public:
    virtual ~SerialLine() = default;

    virtual bool IsOpen() const = 0;
    virtual void Close() = 0;
    // True when every byte went out.
    virtual bool Write(std::span<const std::uint8_t> bytes) = 0;
    // Bytes waiting in the input queue, or -1 when the port failed (unplugged).
    virtual long BytesWaiting() = 0;
    // Takes at most buffer.size() waiting bytes without blocking; returns how many.
    virtual std::size_t Read(std::span<std::uint8_t> buffer) = 0;
    // Bits per second the line runs at; 0 when unknown.
    virtual unsigned BaudRate() const = 0;
};
