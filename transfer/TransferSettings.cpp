/*
 * Turns the two profile texts into TransferSettings. Each text is checked on its own, so a
 * malformed erase guard still lets a valid restart guard word through, and the other way round; a
 * text that fails keeps its placeholder.
 */
#include "transfer/TransferSettings.h"

#include <algorithm>
#include <optional>
#include <sstream>
#include <string>

// Needs exactly kRestartGuardWordLength characters, each in A..Z, so an empty or lower-case word
// fails.
bool IsValidRestartGuardWord(std::string_view word) {
    return word.size() == TransferSettings::kRestartGuardWordLength &&
           std::all_of(word.begin(), word.end(), [](char c) { return c >= 'A' && c <= 'Z'; });
}

namespace {

std::optional<EraseGuardBytes> ParseEraseGuard(std::string_view text) {
    std::istringstream in{std::string(text)};
    EraseGuardBytes bytes{};
    std::string pair;
    std::size_t count = 0;
    while (in >> pair) {
        // Fails on a third pair, or on a pair longer than two characters; a one-character pair
        // such as "F" is accepted.
        if (count == bytes.size() || pair.empty() || pair.size() > 2) return std::nullopt;
        unsigned value = 0;
        for (char c : pair) {
            const bool digit = c >= '0' && c <= '9';
            const bool upper = c >= 'A' && c <= 'F';
            const bool lower = c >= 'a' && c <= 'f';
            if (!digit && !upper && !lower) return std::nullopt;
            // Accumulates hex digits, so "1F" gives 1*16 + 15 = 31.
            value = value * 16 + static_cast<unsigned>(digit ? c - '0' : (upper ? c - 'A' : c - 'a') + 10);
        }
        bytes[count++] = static_cast<std::uint8_t>(value);
    }
    // Fewer than two pairs also fail, an empty text included.
    if (count != bytes.size()) return std::nullopt;
    return bytes;
}

}  // namespace

TransferSettings TransferSettingsFromTexts(std::string_view eraseGuard, std::string_view restartGuardWord) {
    TransferSettings settings;
    if (const auto guard = ParseEraseGuard(eraseGuard)) settings.EraseGuard = *guard;
    if (IsValidRestartGuardWord(restartGuardWord)) settings.RestartGuardWord = restartGuardWord;
    return settings;
}
