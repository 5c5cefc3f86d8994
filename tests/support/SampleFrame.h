#pragma once

#include <algorithm>

#include "ByteBuilder.h"
#include "model/Config.h"

// A User Config frame worked out by hand: subnet 1; request header 01 03, data
// of 4 bytes from output address 4000, CRC; response header 01 03, 4 bytes to
// input address 0, CRC. Sum of bytes 0..61: 54 + 4C + 0C = AC.
inline constexpr const char* kSampleFrameHex =
    "17 3C 01 00 "
    "02 01 03 00 00 00 00 00 00  40 00  01  00 04  00  00  00 00 00 00 00 00 00 00  01  00  00 00 00 "
    "02 01 03 00 00 00 00 00 00  00 00  01  00 04  00  00  00 00 00 00 00 00 00 00  01  00  00 00 00 "
    "AC";

inline FrameBytes SampleFrame() {
    const auto bytes = ByteBuilder().Hex(kSampleFrameHex).bytes();
    FrameBytes frame{};
    std::copy_n(bytes.begin(), std::min<std::size_t>(bytes.size(), frame.size()), frame.begin());
    return frame;
}
