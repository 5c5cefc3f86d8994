#include "transfer/FrameCodes.h"

#include <array>
#include <utility>

#include "model/ValueText.h"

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
        {ValueText::None, 0},
        {ValueText::Odd, 1},
        {ValueText::Even, 2},
        {ValueText::Mark, 3},
        {ValueText::Space, 4},
    }};
    return Lookup(kTable, text);
}

std::uint8_t StopBits(std::string_view text) {
    return text == "2" ? 1 : 0;
}

std::uint8_t TransmissionMode(std::string_view text) {
    return text == ValueText::Ascii ? 1 : 0;
}

std::uint8_t CheckMode(std::string_view text) {
    static constexpr std::array<std::pair<std::string_view, std::uint8_t>, 4> kTable{{
        {ValueText::None, 0},
        {ValueText::CrcCheck, 1},
        {ValueText::LrcCheck, 2},
        {ValueText::SumCheck, 3},
    }};
    return Lookup(kTable, text);
}

std::uint8_t OutputMode(std::string_view text) {
    static constexpr std::array<std::pair<std::string_view, std::uint8_t>, 4> kTable{{
        {ValueText::Cycle, 1},
        {ValueText::Forbidden, 2},
        {ValueText::ChangeOfValue, 3},
        {ValueText::PulseOutput, 4},
    }};
    return Lookup(kTable, text);
}

std::uint8_t ByteSwap(std::string_view text) {
    static constexpr std::array<std::pair<std::string_view, std::uint8_t>, 4> kTable{{
        {ValueText::NoSwap, 0},
        {ValueText::DoubleByteSwap, 1},
        {ValueText::FourByteRegisterSwap, 2},
        {ValueText::FourByteEndianSwap, 3},
    }};
    return Lookup(kTable, text);
}

std::uint8_t Enabled(std::string_view text) {
    return text == ValueText::Enable ? 1 : 0;
}

}  // namespace FrameCodes
