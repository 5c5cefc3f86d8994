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

// Base-address editor ("Block" + "%d" names the entries of its block lists).
inline constexpr int IDS_BLOCK = 63420;                        // "Block"
inline constexpr int IDS_ILLEGAL_BLOCK_NUMBER_INPUT = 63421;   // "Illegal block number(Input)"
inline constexpr int IDS_ILLEGAL_BLOCK_NUMBER_OUTPUT = 63422;  // "Illegal block number(Output)"
inline constexpr int IDS_ILLEGAL_BYTE_NUMBER = 63423;          // "Illegal Byte number"
inline constexpr int IDS_BYTES_INADEQUATE_INPUT = 63424;       // "Byte number inadequate (Input)"
inline constexpr int IDS_BYTES_INADEQUATE_OUTPUT = 63425;      // "Byte number inadequate (Output)"
inline constexpr int IDS_ILLEGAL_BASE_ADDRESS = 63426;         // "Illegal base address"
inline constexpr int IDS_BLOCKS_OVERLAP_INPUT = 63427;         // "Block addresses overlap (Input)"
inline constexpr int IDS_BLOCKS_OVERLAP_OUTPUT = 63428;        // "Block addresses overlap (Output)"
inline constexpr int IDS_MODULE_SIZES_DIFFER = 63429;  // an input+output module's two blocks differ in size
