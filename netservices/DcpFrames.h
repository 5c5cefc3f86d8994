#pragma once

#include <cstdint>
#include <optional>
#include <string_view>

#include "platform/Ipv4Text.h"
#include "platform/MacAddress.h"
#include "transfer/ByteOrder.h"

// The PROFINET DCP requests the program sends as raw Ethernet frames: Ethernet header
// with a VLAN 0 tag, EtherType 0x8892, the DCP header (bytes 18-29), then the blocks.

inline constexpr std::uint16_t ETHERTYPE_PROFINET = 0x8892;
inline constexpr MacAddress DCP_MULTICAST_MAC{0x01, 0x0E, 0xCF, 0x00, 0x00, 0x00};

inline constexpr std::size_t kDcpRequestHeaderSize = 30;
inline constexpr std::size_t kDcpIdentifyRequestSize = 34;
inline constexpr std::size_t kDcpGetRequestSize = 34;
inline constexpr std::size_t kDcpSetIpRequestSize = 48;
// NameOfStation is at most 240 bytes in DCP.
inline constexpr std::size_t kMaxDcpStationName = 240;

// Captures Identify responses, tagged or not.
inline constexpr const char* kDcpCaptureFilter = "ether[12:2] == 0x8892 || ether[16:2] == 0x8892";

// Identify with the All selector: to DCP_MULTICAST_MAC for a search, or to one device
// before a Set.
ByteVector BuildDcpIdentifyAllRequest(const MacAddress& destination, const MacAddress& source);
// Get of the IP parameters and DHCP option 61.
ByteVector BuildDcpGetRequest(const MacAddress& destination, const MacAddress& source);
// Set of IP address, mask and gateway, stored permanently.
ByteVector BuildDcpSetIpRequest(const MacAddress& destination, const MacAddress& source, const Ipv4Bytes& ip,
                                const Ipv4Bytes& mask, const Ipv4Bytes& gateway);
// Set of the station name, stored permanently, then End Transaction. A name of odd
// length is followed by one padding byte, as DCP aligns every block to two bytes.
// nullopt for a name longer than kMaxDcpStationName.
std::optional<ByteVector> BuildDcpSetNameRequest(const MacAddress& destination, const MacAddress& source,
                                                 std::string_view name);
