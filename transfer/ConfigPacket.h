#pragma once

#include <cstdint>
#include <optional>

#include "transfer/ByteOrder.h"

// Commands of the packet header.
inline constexpr std::uint32_t PKT_DEVICE_QUERY = 3;
inline constexpr std::uint32_t PKT_CONFIG_READ = 5;   // uploads, and every batch
inline constexpr std::uint32_t PKT_CONFIG_WRITE = 6;  // parameters, single frames, demotion
inline constexpr std::uint32_t PKT_RESTART = 0x0A;
inline constexpr std::uint32_t PKT_IO_BUFFER = 0xF0;

enum PacketMode : std::uint32_t {
    MODE_PARAMETERS = 0,
    MODE_SINGLE_FRAME = 1,
    MODE_BATCH = 2,
};

// The start of every datagram to and from the gateway: command and the length
// of the rest, both big-endian 32-bit. A reply repeats its request's command.
struct PacketHeader {
    static constexpr std::size_t kSize = 8;

    std::uint32_t command = 0;
    std::uint32_t length = 0;

    void EncodeTo(std::uint8_t* out) const;
    static std::optional<PacketHeader> Decode(ByteView packet);
    // The length field counts exactly the bytes behind the header.
    static bool SizeMatches(ByteView packet);

    bool operator==(const PacketHeader&) const = default;
};

// Header, mode word at byte 8, payload from byte 12.
inline constexpr std::size_t kPacketModeOffset = 8;
inline constexpr std::size_t kPacketPayloadOffset = 12;

ByteVector BuildConfigPacket(std::uint32_t command, PacketMode mode, ByteView payload);
// One device frame at byte 12: cmd 6 for downloads, cmd 5 for uploads.
ByteVector BuildSingleFramePacket(std::uint32_t command, ByteView frame);

// Bytes read for the reply of a single-frame exchange, by the request's function.
std::size_t SingleFrameReplyLimit(std::uint8_t function);

// The 16-byte parameter upload request; the answer is a ParameterBlock with command 5.
ByteVector BuildParameterUploadRequest();
inline constexpr std::size_t kParameterReplyLimit = 1276;
// The parameter download is answered by a short packet that repeats command 6.
inline constexpr std::size_t kParameterAckLimit = 16;
bool IsParameterAck(ByteView reply);
