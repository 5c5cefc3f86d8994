#pragma once

#include <string>
#include <vector>

#include "support/HexBytes.h"

// Identify responses written out by hand, for the parser and the capture loop tests.
// Device 02-42-52-4B-00-10 "gw-01" at 192.168.0.20/255.255.255.0, gateway 192.168.0.1,
// vendor 0B1E, device 0301 (the gateway family).
namespace dcpframes {

inline constexpr const char* kTo = "02 00 00 00 00 01";
inline constexpr const char* kFrom = "02 42 52 4B 00 10";
inline constexpr const char* kTag = "81 00 00 00";
inline constexpr const char* kProfinet = "88 92";
// FrameID FE FF, Identify response, Xid, reserved.
inline constexpr const char* kDcpHeader = "FE FF 05 01 01 00 00 01 00 00";

inline constexpr const char* kVendorBlock =
    "02 01 00 0E 00 00 51 52 38 35 30 2D 58 54 2D 33 53 50";                      // 18 bytes
inline constexpr const char* kNameBlock = "02 02 00 07 00 00 67 77 2D 30 31 00";  // "gw-01", odd: padded, 12
inline constexpr const char* kDeviceIdBlock = "02 03 00 06 00 00 0B 1E 03 01";    // 10
inline constexpr const char* kRoleBlock = "02 04 00 04 00 00 02 00";              // 8
inline constexpr const char* kIpBlock = "01 02 00 0E 00 01 C0 A8 00 14 FF FF FF 00 C0 A8 00 01";  // 18
inline constexpr const char* kOptionsBlock = "02 05 00 0C 00 00 01 02 02 01 02 02 02 03 02 04";   // 16

// Tagged, 112 bytes plus an 8-byte trailer behind the DCP data: 120 bytes.
inline const std::string kTagged120 = std::string(kTo) + kFrom + kTag + kProfinet + kDcpHeader + "00 52" +
                                      kVendorBlock + kNameBlock + kDeviceIdBlock + kRoleBlock + kIpBlock +
                                      kOptionsBlock + "00 00 00 00 00 00 00 00";

// Ethernet header (tagged or not) and DCP header with the given data length, then the blocks.
inline std::vector<std::uint8_t> Response(bool tagged, const std::vector<std::string>& blocks,
                                          const std::string& trailer = "", const std::string& from = kFrom) {
    std::vector<std::uint8_t> data;
    for (const std::string& block : blocks) {
        const auto bytes = HexBytes(block);
        data.insert(data.end(), bytes.begin(), bytes.end());
    }
    auto frame = HexBytes(std::string(kTo) + from + (tagged ? kTag : "") + kProfinet + kDcpHeader);
    frame.push_back(static_cast<std::uint8_t>(data.size() >> 8));
    frame.push_back(static_cast<std::uint8_t>(data.size()));
    frame.insert(frame.end(), data.begin(), data.end());
    const auto tail = HexBytes(trailer);
    frame.insert(frame.end(), tail.begin(), tail.end());
    return frame;
}

inline std::vector<std::string> AllBlocks() {
    return {kVendorBlock, kNameBlock, kDeviceIdBlock, kRoleBlock, kIpBlock, kOptionsBlock};
}

}  // namespace dcpframes
