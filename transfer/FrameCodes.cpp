/*
 * Converts the project's choice texts to the one-byte codes of the frames and back. Each table
 * pairs a text with its code; Lookup scans it for the text and TextOf scans it for the code, and
 * the first match wins. Settings with two choices skip the tables and compare one text.
 */
#include "transfer/FrameCodes.h"

#include <array>
#include <utility>

#include "model/ValueText.h"

namespace {

template <std::size_t N>
using CodeTable = std::array<std::pair<std::string_view, std::uint8_t>, N>;

// Codes follow table order except 4800, which comes last, so BaudRateText(9) gives "4800".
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
    {ValueText::None, 0},
    {ValueText::Odd, 1},
    {ValueText::Even, 2},
    {ValueText::Mark, 3},
    {ValueText::Space, 4},
}};

constexpr CodeTable<4> kCheckModes{{
    {ValueText::None, 0},
    {ValueText::CrcCheck, 1},
    {ValueText::LrcCheck, 2},
    {ValueText::SumCheck, 3},
}};

// No output mode uses 0, so the 0 that Lookup gives an unknown text maps back to nullopt in
// OutputModeText.
constexpr CodeTable<4> kOutputModes{{
    {ValueText::Cycle, 1},
    {ValueText::Forbidden, 2},
    {ValueText::ChangeOfValue, 3},
    {ValueText::PulseOutput, 4},
}};

constexpr CodeTable<4> kByteSwaps{{
    {ValueText::NoSwap, 0},
    {ValueText::DoubleByteSwap, 1},
    {ValueText::FourByteRegisterSwap, 2},
    {ValueText::FourByteEndianSwap, 3},
}};

template <std::size_t N>
std::uint8_t Lookup(const CodeTable<N>& table, std::string_view text) {
    for (const auto& [name, code] : table)
        if (name == text) return code;
    // In the tables that start at 0, an unknown text gets the code of the first entry:
    // BaudRate("250") and BaudRate("300") are both 0.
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
    // Only "7" gives 1; "8" and every other text give 0.
    return text == "7" ? 1 : 0;
}

std::uint8_t Parity(std::string_view text) {
    return Lookup(kParities, text);
}

std::uint8_t StopBits(std::string_view text) {
    // Only "2" gives 1; "1", "1.5" and every other text give 0.
    return text == "2" ? 1 : 0;
}

std::uint8_t TransmissionMode(std::string_view text) {
    return text == ValueText::Ascii ? 1 : 0;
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
    return text == ValueText::Enable ? 1 : 0;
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
