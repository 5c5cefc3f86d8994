#pragma once

#include <cstdint>
#include <optional>

#include "model/MappingLimits.h"
#include "transfer/ByteOrder.h"

// The I/O monitor's requests to the gateway's two data areas: a packet header with command
// PKT_IO_BUFFER, then operation, area, offset and count (big-endian 16-bit each) and, for
// a write, the data.

enum class IoArea : std::uint16_t { Input = 0, Output = 1 };

inline constexpr int kIoAreaSize = IoAreaLimit + 1;
// Bytes of one read or write.
inline constexpr int kIoMaxTransfer = 240;
inline constexpr std::size_t kIoReadRequestSize = 16;

// A byte of one of the areas.
struct IoLocation {
    IoArea area = IoArea::Input;
    int offset = 0;

    bool operator==(const IoLocation&) const = default;
};

// Monitor addresses: 0x0000 to 0x03FF for the input area, 0x4000 to 0x43FF for the output area.
std::optional<IoLocation> MapMonitorAddress(std::int64_t address);
// The monitor address of an area's first byte.
std::int64_t MonitorAddressOf(IoArea area);

// nullopt for a count outside 1 to kIoMaxTransfer or bytes past the area's end: such a
// request is never sent.
std::optional<ByteVector> BuildIoReadRequest(const IoLocation& at, int count);
std::optional<ByteVector> BuildIoWriteRequest(const IoLocation& at, ByteView data);
