#pragma once

#include <cstdint>
#include <optional>
#include <string_view>

// Codes the frames use for the project's choice texts. Comparisons are exact and
// case-sensitive; a text outside a table gives 0.
namespace FrameCodes {

std::uint8_t BaudRate(std::string_view text);  // 4800 is 9, not 4
std::uint8_t DataBits(std::string_view text);
std::uint8_t Parity(std::string_view text);
std::uint8_t StopBits(std::string_view text);
std::uint8_t TransmissionMode(std::string_view text);
std::uint8_t CheckMode(std::string_view text);
std::uint8_t OutputMode(std::string_view text);
std::uint8_t ByteSwap(std::string_view text);
// 1 for "Enable", else 0.
std::uint8_t Enabled(std::string_view text);

// The other way, for what the gateway gives back: nullopt for a code outside the table.
std::optional<std::string_view> BaudRateText(std::uint8_t code);
std::optional<std::string_view> ParityText(std::uint8_t code);
std::optional<std::string_view> CheckModeText(std::uint8_t code);
std::optional<std::string_view> OutputModeText(std::uint8_t code);
std::optional<std::string_view> ByteSwapText(std::uint8_t code);

}  // namespace FrameCodes
