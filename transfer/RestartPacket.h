#pragma once

#include <optional>
#include <string_view>

#include "transfer/ByteOrder.h"

// Command 0x0A, length 8, the eight-letter restart guard word; the gateway does not answer.
inline constexpr std::size_t kRestartPacketSize = 16;

// nullopt when the word is not eight upper-case letters.
std::optional<ByteVector> BuildRestartPacket(std::string_view guardWord);
