#pragma once

#include <cstddef>

#include "platform/MillisecondClock.h"
#include "platform/SerialLine.h"
#include "transfer/ByteOrder.h"
#include "transfer/TransferTiming.h"

// Room of the buffers the serial replies are read into.
inline constexpr std::size_t kSerialDownloadBuffer = 26;
inline constexpr std::size_t kSerialReplyBuffer = 256;
inline constexpr std::size_t kSerialPageBuffer = 244;  // 3 + 20 x 12 + 1
inline constexpr std::size_t kSerialGeneralBuffer = 128;

// Below this many waiting bytes an exchange with a short-reply wait waits once more.
inline constexpr long kSerialShortReply = 17;

struct SerialReply {
    bool timedOut = true;
    // What was read, stray bytes that were waiting before the request included.
    ByteVector bytes;
};

// One request and its reply: bytes waiting before the request stay at the front
// of the reply; the request is written once; then the first reply byte is awaited by polling
// until the time-out. Once it is there the rest of the frame is taken as it
// arrives, until the frame is whole by its length byte or its transfer time at the
// line's rate (plus the time-out) has passed, and never beyond `capacity` bytes.
// A closed or failed port, or a request that could not be written, times out.
SerialReply RunSerialExchange(SerialLine& line, MillisecondClock& clock, ByteView request,
                              const SerialExchangeTiming& timing, std::size_t capacity);
