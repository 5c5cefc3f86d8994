/*
 * Parses and prints IPv4 addresses. ParseIpv4Address takes the loose form: one to four parts, each
 * decimal, octal with a leading 0, or hex with 0x, where the last part fills every byte the others
 * leave. ParseDottedIpv4 takes only four plain decimal parts. Both refuse the all-ones address.
 */
#include "platform/Ipv4Text.h"

#include <vector>

namespace {

bool IsDigit(char c) {
    return c >= '0' && c <= '9';
}
bool IsHexDigit(char c) {
    return IsDigit(c) || (c >= 'a' && c <= 'f') || (c >= 'A' && c <= 'F');
}
bool IsSpace(char c) {
    return c == ' ' || c == '\t' || c == '\n' || c == '\r' || c == '\f' || c == '\v';
}
int HexValue(char c) {
    if (IsDigit(c)) return c - '0';
    // Setting bit 0x20 lowers 'A' to 'a', so both cases give 10 to 15; callers pass only
    // characters already checked as digits or hex digits.
    return (c | 0x20) - 'a' + 10;
}

}  // namespace

std::optional<Ipv4Bytes> ParseIpv4Address(std::string_view text) {
    // A C string ends at its first NUL.
    if (const auto nul = text.find('\0'); nul != std::string_view::npos) text = text.substr(0, nul);
    std::size_t i = 0;
    auto peek = [&]() { return i < text.size() ? text[i] : '\0'; };

    std::vector<std::uint64_t> parts;
    for (;;) {
        if (!IsDigit(peek())) return std::nullopt;
        std::uint64_t value = 0;
        int base = 10;
        if (peek() == '0') {
            ++i;
            if (peek() == 'x' || peek() == 'X') {
                base = 16;
                ++i;
            } else {
                base = 8;
            }
        }
        // A lone "0" is octal zero and valid, while "0x" with no hex digit after it leaves
        // `digits` false and is refused.
        bool digits = base == 8;  // the leading 0 is a digit
        for (;;) {
            const char c = peek();
            if (base == 16 ? IsHexDigit(c) : IsDigit(c)) {
                if (base == 8 && c > '7') return std::nullopt;
                value = value * static_cast<unsigned>(base) + static_cast<unsigned>(HexValue(c));
                // Checked after each digit, so the value never grows much past 32 bits before it
                // is refused.
                if (value > 0xFFFFFFFFu) return std::nullopt;
                digits = true;
                ++i;
            } else {
                break;
            }
        }
        if (!digits) return std::nullopt;
        parts.push_back(value);
        if (peek() != '.') break;
        // Only a part followed by a dot must fit in one byte, and a fourth dot is refused.
        if (parts.size() > 3 || value > 0xFF) return std::nullopt;
        ++i;
    }
    // Only white space may follow the address; nothing after the first white space character is
    // looked at.
    if (i < text.size() && !IsSpace(text[i])) return std::nullopt;

    // The last part fills the bytes that the earlier parts leave.
    const std::uint64_t lastLimit[] = {0xFFFFFFFFu, 0xFFFFFFu, 0xFFFFu, 0xFFu};
    const std::size_t n = parts.size();
    // "10.1" gives the parts 10 and 1; a last part of up to 0xFFFFFF fills the low three bytes, so
    // the address is 10.0.0.1.
    if (parts.back() > lastLimit[n - 1]) return std::nullopt;
    std::uint32_t address = static_cast<std::uint32_t>(parts.back());
    for (std::size_t k = 0; k + 1 < n; ++k) address |= static_cast<std::uint32_t>(parts[k] << (24 - 8 * k));
    // The all-ones address is refused in every spelling, such as "0xFFFFFFFF" or "255.0xFFFFFF".
    if (address == 0xFFFFFFFFu) return std::nullopt;
    return Ipv4Bytes{static_cast<std::uint8_t>(address >> 24), static_cast<std::uint8_t>(address >> 16),
                     static_cast<std::uint8_t>(address >> 8), static_cast<std::uint8_t>(address)};
}

std::optional<Ipv4Bytes> ParseDottedIpv4(std::string_view text) {
    Ipv4Bytes bytes{};
    std::size_t i = 0;
    for (std::size_t part = 0; part < bytes.size(); ++part) {
        if (part > 0) {
            if (i >= text.size() || text[i] != '.') return std::nullopt;
            ++i;
        }
        const std::size_t first = i;
        unsigned value = 0;
        // At most three digits are read per part; a fourth is left to fail the next dot or end
        // check, so "1.2.3.1234" is refused.
        while (i < text.size() && IsDigit(text[i]) && i - first < 3)
            value = value * 10 + static_cast<unsigned>(text[i++] - '0');
        const std::size_t digits = i - first;
        // A leading zero such as "01" is refused, but a lone "0" is allowed.
        if (digits == 0 || value > 255 || (digits > 1 && text[first] == '0')) return std::nullopt;
        bytes[part] = static_cast<std::uint8_t>(value);
    }
    if (i != text.size()) return std::nullopt;
    if (bytes == Ipv4Bytes{255, 255, 255, 255}) return std::nullopt;
    return bytes;
}

std::string FormatIpv4(const Ipv4Bytes& address) {
    return std::to_string(address[0]) + "." + std::to_string(address[1]) + "." + std::to_string(address[2]) +
           "." + std::to_string(address[3]);
}
