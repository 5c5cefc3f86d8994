#pragma once

#include <array>
#include <cstdint>
#include <optional>
#include <string>

#include "platform/MacAddress.h"
#include "transfer/ByteOrder.h"

// Vendor and device identifiers that a gateway of our family reports in its DeviceID block.
struct DcpFamily {
    std::array<std::uint16_t, 2> vendorIds;
    std::uint16_t deviceId;
};
inline constexpr DcpFamily kGatewayFamily{{0x0B1E, 0x0B1F}, 0x0301};

// Frames up to this captured length are never taken as an Identify response.
inline constexpr std::size_t kMinIdentifyResponseExclusive = 100;
// The block walk ends where a block would start beyond this byte.
inline constexpr std::size_t kLastBlockStart = 200;

// What an Identify response tells about one device.
struct DcpIdentifyResponse {
    MacAddress source{};
    std::string ip;  // "%d.%d.%d.%d"; empty when the IP parameter block is missing
    std::string mask;
    std::string gateway;
    std::string stationName;  // empty when missing
    std::optional<std::uint16_t> vendorId;
    std::optional<std::uint16_t> deviceId;

    bool operator==(const DcpIdentifyResponse&) const = default;
};

// Reads one captured frame (its captured bytes only). nullopt when it is not an Identify
// response (100 bytes or less, no FE FF frame id at 14 untagged or 18 tagged) or a
// block runs past the captured bytes.
std::optional<DcpIdentifyResponse> ParseDcpIdentifyResponse(ByteView captured);

// Entered in the device list only with IP address, mask, gateway and station name all
// present and the family's vendor and device identifiers.
bool IsFamilyGateway(const DcpIdentifyResponse& response, const DcpFamily& family = kGatewayFamily);
