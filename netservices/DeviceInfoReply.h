#pragma once

#include <cstdint>
#include <optional>
#include <string>

#include "platform/Ipv4Text.h"
#include "platform/MacAddress.h"
#include "transfer/ByteOrder.h"

inline constexpr std::uint32_t DEVTYPE_THREE_SUBNET = 18001;  // QR850-XT-3SP
inline constexpr std::uint32_t DEVTYPE_TWO_SUBNET = 18101;    // QR850-XT-SP

// The 8-byte query to the gateway's device port: a packet header with command 3 and nothing behind it.
ByteVector BuildDeviceQueryRequest();

// The gateway's answer to the query: exactly 68 bytes whose header repeats command 3.
struct DeviceInfoReply {
    static constexpr std::size_t kSize = 68;

    std::uint32_t deviceType = 0;
    std::uint16_t firmwareMajor = 0;
    std::uint16_t firmwareMinor = 0;
    MacAddress mac{};
    std::uint8_t plcConnection = 0;  // 1: a PLC holds a connection to the device
    Ipv4Bytes ip{};
    bool remoteConfigAllowed = false;

    // nullopt for any other size or a wrong command echo.
    static std::optional<DeviceInfoReply> Decode(ByteView datagram);
    // The firmware version as shown: "%d.%d".
    std::string VersionText() const;

    bool operator==(const DeviceInfoReply&) const = default;
};
