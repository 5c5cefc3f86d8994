#pragma once

#include <cstdint>

#include "model/Config.h"
#include "model/ProjectState.h"
#include "transfer/ByteOrder.h"

// The normal form has 14 data bytes (17-byte frame), the extended form 23 (26 bytes).
enum class SubnetFrameForm { Normal, Extended };

inline constexpr std::size_t kSubnetFrameNormalSize = 17;
inline constexpr std::size_t kSubnetFrameExtendedSize = 26;
inline constexpr std::size_t kSubnetRecordNormalSize = 13;
inline constexpr std::size_t kSubnetRecordExtendedSize = 22;

// Protocol codes of byte 3.
inline constexpr std::uint8_t kProtocolMaster = 0;
inline constexpr std::uint8_t kProtocolSlave = 1;
inline constexpr std::uint8_t kProtocolCustom = 2;
inline constexpr std::uint8_t kProtocolUserPoll = 3;
inline constexpr std::uint8_t kProtocolUserTransmission = 4;  // only ever read back
inline constexpr std::uint8_t kProtocolUserReceiveOnly = 5;

// The serial path picks the form from the project; the UDP transfer always sends the normal form.
SubnetFrameForm SubnetFormFor(const ProjectState& state);

// The FN_WRITE_SUBNET frame of one subnet. busType decides whether User Config
// sends its own values (bus type 2) or code 3 with zeros in bytes 10..15.
ByteVector BuildSubnetFrame(const CONFIG& config, int slot, std::int32_t busType, SubnetFrameForm form);
