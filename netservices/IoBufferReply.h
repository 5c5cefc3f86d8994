#pragma once

#include <cstdint>
#include <optional>

#include "transfer/ByteOrder.h"

// The gateway's answers to the I/O monitor: byte 3 names the kind; an I/O buffer reply
// carries its number of data bytes n in byte 11 and the data from byte 12.

inline constexpr std::size_t kIoReplyLimit = 256;
inline constexpr std::uint8_t kReplyGatewayType = 0x01;
inline constexpr std::uint8_t kReplyStatus = 0x43;
inline constexpr std::uint8_t kReplyIoBuffer = 0xF0;

// The kind of a reply: kReplyGatewayType (byte 1 is 8), kReplyStatus (byte 1 is 5),
// kReplyIoBuffer (the header repeats command 0xF0), or 0 for anything else.
std::uint8_t CheckReply(ByteView reply);

// The data of an I/O buffer reply to a read of `requested` bytes; nullopt for another
// kind, a reply too short for its n, or an n above the count requested.
std::optional<ByteView> IoReplyData(ByteView reply, std::size_t requested);
