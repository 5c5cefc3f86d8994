#include "transfer/FrameCodes.h"

#include <array>
#include <utility>

namespace {

template <std::size_t N>
using CodeTable = std::array<std::pair<std::string_view, std::uint8_t>, N>;

constexpr CodeTable<10> kBaudRates{{
    {"300", 0},
    {"600", 1},
    {"1200", 2},
    {"2400", 3},
    {"9600", 4},
    {"19200", 5},
    {"38400", 6},
    {"57600", 7},
    {"115200", 8},
    {"4800", 9},
}};

constexpr CodeTable<5> kParities{{
    {"None", 0},
    {"Odd", 1},
    {"Even", 2},
    {"Mark", 3},
    {"Space", 4},
}};

constexpr CodeTable<4> kCheckModes{{
    {"None", 0},
    {"CRC Check", 1},
    {"LRC Check", 2},
    {"Sum Check", 3},
}};

constexpr CodeTable<4> kOutputModes{{
    {"Cycle", 1},
    {"Forbidden", 2},
    {"Change of Value", 3},
    {"Pulse Output", 4},
}};

constexpr CodeTable<4> kByteSwaps{{
    {"No Swap", 0},
    {"Double-byte Swap", 1},
    {"Four-byte Register Swap", 2},
    {"Four-byte Big-endian and Little-endian Swap", 3},
}};

template <std::size_t N>
std::uint8_t Lookup(const CodeTable<N>& table, std::string_view text) {
    for (const auto& [name, code] : table)
        if (name == text) return code;
    return 0;
}

template <std::size_t N>
std::optional<std::string_view> TextOf(const CodeTable<N>& table, std::uint8_t code) {
    for (const auto& [name, value] : table)
        if (value == code) return name;
    return std::nullopt;
}

}  // namespace

namespace FrameCodes {

std::uint8_t BaudRate(std::string_view text) {
    return Lookup(kBaudRates, text);
}

std::uint8_t DataBits(std::string_view text) {
    return text == "7" ? 1 : 0;
}

std::uint8_t Parity(std::string_view text) {
    return Lookup(kParities, text);
}

std::uint8_t StopBits(std::string_view text) {
    return text == "2" ? 1 : 0;
}

std::uint8_t TransmissionMode(std::string_view text) {
    return text == "ASCII" ? 1 : 0;
}

std::uint8_t CheckMode(std::string_view text) {
    return Lookup(kCheckModes, text);
}

std::uint8_t OutputMode(std::string_view text) {
    return Lookup(kOutputModes, text);
}

std::uint8_t ByteSwap(std::string_view text) {
    return Lookup(kByteSwaps, text);
}

std::uint8_t Enabled(std::string_view text) {
    return text == "Enable" ? 1 : 0;
}

std::optional<std::string_view> BaudRateText(std::uint8_t code) {
    return TextOf(kBaudRates, code);
}

std::optional<std::string_view> ParityText(std::uint8_t code) {
    return TextOf(kParities, code);
}

std::optional<std::string_view> CheckModeText(std::uint8_t code) {
    return TextOf(kCheckModes, code);
}

std::optional<std::string_view> OutputModeText(std::uint8_t code) {
    return TextOf(kOutputModes, code);
}

std::optional<std::string_view> ByteSwapText(std::uint8_t code) {
    return TextOf(kByteSwaps, code);
}

}  // namespace FrameCodes
