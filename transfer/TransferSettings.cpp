#include "transfer/TransferSettings.h"

#include <algorithm>

bool IsValidRestartGuardWord(std::string_view word) {
    return word.size() == TransferSettings::kRestartGuardWordLength &&
           std::all_of(word.begin(), word.end(), [](char c) { return c >= 'A' && c <= 'Z'; });
}
