#include "transfer/FrameCodes.h"

#include <array>
#include <utility>

namespace {

template <std::size_t N>
std::uint8_t Lookup(const std::array<std::pair<std::string_view, std::uint8_t>, N>& table,
                    std::string_view text) {
    for (const auto& [name, code] : table)
        if (name == text) return code;
    return 0;
}

}  // namespace

namespace FrameCodes {

std::uint8_t BaudRate(std::string_view text) {
    static constexpr std::array<std::pair<std::string_view, std::uint8_t>, 10> kTable{{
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
    return Lookup(kTable, text);
}

std::uint8_t DataBits(std::string_view text) {
    return text == "7" ? 1 : 0;
}

std::uint8_t Parity(std::string_view text) {
    static constexpr std::array<std::pair<std::string_view, std::uint8_t>, 5> kTable{{
        {"None", 0},
        {"Odd", 1},
        {"Even", 2},
        {"Mark", 3},
        {"Space", 4},
    }};
    return Lookup(kTable, text);
}

std::uint8_t StopBits(std::string_view text) {
    return text == "2" ? 1 : 0;
}

std::uint8_t TransmissionMode(std::string_view text) {
    return text == "ASCII" ? 1 : 0;
}

std::uint8_t CheckMode(std::string_view text) {
    static constexpr std::array<std::pair<std::string_view, std::uint8_t>, 4> kTable{{
        {"None", 0},
        {"CRC Check", 1},
        {"LRC Check", 2},
        {"Sum Check", 3},
    }};
    return Lookup(kTable, text);
}

std::uint8_t OutputMode(std::string_view text) {
    static constexpr std::array<std::pair<std::string_view, std::uint8_t>, 4> kTable{{
        {"Cycle", 1},
        {"Forbidden", 2},
        {"Change of Value", 3},
        {"Pulse Output", 4},
    }};
    return Lookup(kTable, text);
}

std::uint8_t ByteSwap(std::string_view text) {
    static constexpr std::array<std::pair<std::string_view, std::uint8_t>, 4> kTable{{
        {"No Swap", 0},
        {"Double-byte Swap", 1},
        {"Four-byte Register Swap", 2},
        {"Four-byte Big-endian and Little-endian Swap", 3},
    }};
    return Lookup(kTable, text);
}

std::uint8_t Enabled(std::string_view text) {
    return text == "Enable" ? 1 : 0;
}

}  // namespace FrameCodes
