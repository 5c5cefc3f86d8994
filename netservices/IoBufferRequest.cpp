/*
 * Builds the big-endian I/O buffer read and write packets and maps monitor addresses to an area
 * and offset; both builders reject a count or range that Fits refuses before any bytes are laid
 * out.
 */
#include "netservices/IoBufferRequest.h"

#include <algorithm>

#include "transfer/ConfigPacket.h"

namespace {

constexpr std::uint16_t kOperationRead = 0;
constexpr std::uint16_t kOperationWrite = 1;
// Operation, area, offset and count behind the packet header.
constexpr std::uint32_t kRequestFields = 8;

// Example: offset 1000 with count 24 ends at 1024 and fits a 1024-byte area, while count 25 does
// not.
bool Fits(const IoLocation& at, std::size_t count) {
    return count >= 1 && count <= static_cast<std::size_t>(kIoMaxTransfer) && at.offset >= 0 &&
           static_cast<std::size_t>(at.offset) + count <= static_cast<std::size_t>(kIoAreaSize);
}

ByteVector Request(std::uint16_t operation, const IoLocation& at, ByteView data, std::size_t count) {
    // 16 bytes of header and fields, followed by any write data; a read passes no data, so its
    // packet is exactly 16 bytes.
    ByteVector request(kIoReadRequestSize + data.size(), 0);
    std::uint8_t* r = request.data();
    PacketHeader{PKT_IO_BUFFER, static_cast<std::uint32_t>(kRequestFields + data.size())}.EncodeTo(r);
    PutBe16(r + 8, operation);
    PutBe16(r + 10, static_cast<std::uint16_t>(at.area));
    PutBe16(r + 12, static_cast<std::uint32_t>(at.offset));
    PutBe16(r + 14, static_cast<std::uint32_t>(count));
    std::copy(data.begin(), data.end(), r + kIoReadRequestSize);
    return request;
}

}  // namespace

std::optional<IoLocation> MapMonitorAddress(std::int64_t address) {
    for (const IoArea area : {IoArea::Input, IoArea::Output}) {
        const std::int64_t offset = address - MonitorAddressOf(area);
        // Input is tried first; an address between the two areas matches neither and gives
        // nullopt.
        if (offset >= 0 && offset <= IoAreaLimit) return IoLocation{area, static_cast<int>(offset)};
    }
    return std::nullopt;
}

std::int64_t MonitorAddressOf(IoArea area) {
    return area == IoArea::Input ? kInputAreaStart : kOutputAreaStart;
}

std::optional<ByteVector> BuildIoReadRequest(const IoLocation& at, int count) {
    if (count < 0 || !Fits(at, static_cast<std::size_t>(count))) return std::nullopt;
    return Request(kOperationRead, at, {}, static_cast<std::size_t>(count));
}

std::optional<ByteVector> BuildIoWriteRequest(const IoLocation& at, ByteView data) {
    if (!Fits(at, data.size())) return std::nullopt;
    return Request(kOperationWrite, at, data, data.size());
}
