#pragma once

#include <string>
#include <vector>

// The program's string table: every text the user sees, by its resource id.
// An id without an entry gives an empty text, so a missing entry shows as a blank
// instead of stopping the program.
const std::string& LoadString(int id);
bool HasString(int id);
// Ids that two lists define with different texts (must be none).
std::vector<int> ConflictingStringIds();

inline constexpr int IDS_APP_TITLE = 57344;   // "Brackwell": caption of every message box
inline constexpr int IDS_READY = 57345;       // "Ready"
inline constexpr int IDS_UNTITLED = 61443;    // "Untitled"
inline constexpr int IDS_MAIN_CAPTION = 286;  // "Gateway Configuration Software Corvalis"
