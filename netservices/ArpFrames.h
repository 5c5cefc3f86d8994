#pragma once

#include <optional>

#include "platform/Ipv4Text.h"
#include "platform/MacAddress.h"
#include "transfer/ByteOrder.h"

// ARP on Ethernet, for the probe that asks whether an IPv4 address is in use.

inline constexpr std::uint16_t ETHERTYPE_ARP = 0x0806;
inline constexpr std::size_t kArpFrameSize = 42;
inline constexpr const char* kArpCaptureFilter = "arp";

// A who-has request for `address`, broadcast from `source`. Its sender address is
// 0.0.0.0, as an address probe's is, so no host enters us into its neighbour cache.
ByteVector BuildArpProbe(const MacAddress& source, const Ipv4Bytes& address);

// The hardware address of a host that a captured ARP frame (reply, or a request of its
// own) shows holding `address`; nullopt for any other frame.
std::optional<MacAddress> ArpHolder(ByteView captured, const Ipv4Bytes& address);
