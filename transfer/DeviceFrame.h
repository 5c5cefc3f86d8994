#pragma once

#include <cstdint>
#include <optional>

#include "model/ProjectState.h"
#include "transfer/ByteOrder.h"

// Function codes of the gateway's configuration frames.
inline constexpr std::uint8_t FN_READ_GATEWAY_TYPE = 0x01;
inline constexpr std::uint8_t FN_WRITE_SUBNET = 0x03;
inline constexpr std::uint8_t FN_READ_SUBNET = 0x04;
inline constexpr std::uint8_t FN_WRITE_DEMOTION = 0x05;
inline constexpr std::uint8_t FN_READ_DEMOTION = 0x06;
inline constexpr std::uint8_t FN_WRITE_COMMAND = 0x10;
inline constexpr std::uint8_t FN_ERASE_COMMANDS = 0x14;
inline constexpr std::uint8_t FN_READ_COMMAND_COUNT = 0x15;
inline constexpr std::uint8_t FN_READ_COMMAND_PAGE = 0x16;
inline constexpr std::uint8_t FN_ERASE_USER_COMMANDS = 0x17;
inline constexpr std::uint8_t FN_WRITE_USER_COMMAND = 0x18;
inline constexpr std::uint8_t FN_READ_USER_COMMAND_COUNT = 0x19;
inline constexpr std::uint8_t FN_READ_USER_COMMAND = 0x1A;
inline constexpr std::uint8_t FN_ERROR_FLAG = 0x80;

// A gateway reports its type as the project's bus type plus one.
constexpr std::int32_t GatewayTypeOf(std::int32_t busType) {
    return busType + 1;
}
constexpr std::int32_t BusTypeOfGateway(std::uint8_t gatewayType) {
    return static_cast<std::int32_t>(gatewayType) - 1;
}
inline constexpr std::uint8_t GATEWAY_TYPE_PROFINET = GatewayTypeOf(kBusTypeProfinet);

// One frame: function, length of the data, data, and the low 8 bits of the sum
// over all of them. The same frame goes bare over the serial line and inside UDP packets.
struct DeviceFrame {
    static constexpr std::size_t kOverhead = 3;
    static constexpr std::size_t kMaxData = 255;

    std::uint8_t function = 0;
    ByteVector data;

    // The wire bytes; data beyond 255 bytes is cut off, since the length byte cannot say more.
    ByteVector Encode() const;
    // Reads one whole frame from the start of bytes; nullopt when it is short or its sum is wrong.
    static std::optional<DeviceFrame> Decode(ByteView bytes);

    bool operator==(const DeviceFrame&) const = default;
};

// Sum byte of a frame whose bytes before the sum are given.
inline std::uint8_t FrameSum(ByteView withoutSum) {
    return Sum8(withoutSum);
}

ByteVector MakeFrame(std::uint8_t function, ByteView data);
// The gateway's acknowledgement of a write: function, 0, function.
ByteVector MakeAck(std::uint8_t function);
