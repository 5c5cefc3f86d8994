#pragma once

// String-table ids of the mapping subsystem's texts that have no id of their own
// elsewhere (module dialog and conflict detection).
inline constexpr int IDS_MODULE_LIMIT = 63401;           // "It allows you to enter a maximum of 32 blocks!"
inline constexpr int IDS_INPUT_BYTES_EXCEEDED = 63402;   // "Exceed the maximum number of bytes of input"
inline constexpr int IDS_OUTPUT_BYTES_EXCEEDED = 63403;  // "Exceed the maximum number of bytes of output"
inline constexpr int IDS_INVALID_ROW_VALUE = 63404;      // "Invalid Row Value"
inline constexpr int IDS_PROFINET_CONFIG_TITLE = 63405;  // "PROFINET Configuration"
inline constexpr int IDS_INPUT_BLOCK = 63406;            // "Input Block"
inline constexpr int IDS_OUTPUT_BLOCK = 63407;           // "Output Block"
inline constexpr int IDS_INPUT_OUTPUT_BLOCK = 63408;     // "Input and Output Block"
inline constexpr int IDS_STATUS_WORD_ITEM = 63411;       // 63411..63413: "Subnet1-Channel Status Word"...
inline constexpr int IDS_RECEIVE_ONLY_ITEM = 63414;      // 63414..63416: "Subnet1-Receiving Only Mode "...
inline constexpr int IDS_GENERAL_COMMAND_ITEM = 63417;   // "General Command%d"
