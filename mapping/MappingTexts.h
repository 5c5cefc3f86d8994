#pragma once

// String-table ids of the mapping messages (texts in res/strings/mapping.inc).
inline constexpr int IDS_AUTOMAP_DATA_COUNT_EMPTY = 41001;
inline constexpr int IDS_AUTOMAP_START_ADDRESS_EMPTY = 41002;
inline constexpr int IDS_MAPPING_OUT_OF_RANGE = 64025;
inline constexpr int IDS_AUTOMAP_DONE = 41004;
inline constexpr int IDS_AUTOMAP_BIT_OFFSET_INVALID = 41005;
inline constexpr int IDS_AUTOMAP_MAP_LENGTH_INVALID = 41006;

inline constexpr int IDS_DOWNLOAD_DATA_COUNT_NULL = 41010;
inline constexpr int IDS_DOWNLOAD_MAPPING_ADDRESS_NULL = 41011;
inline constexpr int IDS_MAPPING_CONFLICT = 41012;
inline constexpr int IDS_QR6X0_BYTES_TOO_MANY = 41013;

// The serial check joins the head, then a detail (or "Subnet 1 Node", the
// slave address and a detail) without separators.
inline constexpr int IDS_CONFIG_UNFINISHED = 41014;
inline constexpr int IDS_RESP_TIMEOUT_NOT_FILLED = 41015;
inline constexpr int IDS_POLL_DELAY_NOT_FILLED = 41016;
inline constexpr int IDS_OUTPUT_PULSE_NOT_FILLED = 41017;
inline constexpr int IDS_SCAN_RATE_NOT_FILLED = 41018;
inline constexpr int IDS_NODE_ADDRESS_NOT_FILLED = 41019;
inline constexpr int IDS_SUBNET1_NODE = 41020;
inline constexpr int IDS_START_ADDRESS_NOT_FILLED = 41021;
inline constexpr int IDS_DATA_COUNT_NOT_FILLED = 41022;
inline constexpr int IDS_MAP_ADDRESS_NOT_FILLED = 41023;
inline constexpr int IDS_BIT_OFFSET_NOT_FILLED = 41024;
