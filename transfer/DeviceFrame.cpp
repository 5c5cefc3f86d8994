/*
 * Encodes and decodes the function, length, data and sum frames used on both links.
 */
#include "transfer/DeviceFrame.h"

#include <algorithm>

ByteVector DeviceFrame::Encode() const {
    return MakeFrame(function, data);
}

std::optional<DeviceFrame> DeviceFrame::Decode(ByteView bytes) {
    if (bytes.size() < kOverhead) return std::nullopt;
    const std::size_t length = bytes[1];
    // Bytes after the frame's length + 3 are ignored, so a frame may be read from the start of a
    // longer buffer.
    if (bytes.size() < length + kOverhead) return std::nullopt;
    if (FrameSum(bytes.first(length + 2)) != bytes[length + 2]) return std::nullopt;
    DeviceFrame frame;
    frame.function = bytes[0];
    frame.data.assign(bytes.begin() + 2, bytes.begin() + 2 + static_cast<std::ptrdiff_t>(length));
    return frame;
}

ByteVector MakeFrame(std::uint8_t function, ByteView data) {
    // Data above 255 bytes is dropped, so the length byte and the sum agree with what is sent.
    const std::size_t length = std::min(data.size(), DeviceFrame::kMaxData);
    ByteVector out;
    out.reserve(length + DeviceFrame::kOverhead);
    out.push_back(function);
    out.push_back(static_cast<std::uint8_t>(length));
    out.insert(out.end(), data.begin(), data.begin() + static_cast<std::ptrdiff_t>(length));
    // For example, function 06 with data 01 gives 06 01 01 08.
    out.push_back(FrameSum(out));
    return out;
}

ByteVector MakeAck(std::uint8_t function) {
    // The sum of function and 0 is the function itself, so this is a valid frame with no data.
    return {function, 0x00, function};
}
