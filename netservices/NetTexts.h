#pragma once

// String-table ids of the device network services' texts.
inline constexpr int IDS_CONNECTION_FAILED = 370;
inline constexpr int IDS_SEND_FAILURE = 62012;
inline constexpr int IDS_COLUMN_IP_ADDRESS = 62027;
inline constexpr int IDS_COLUMN_MAC_ADDRESS = 62028;
inline constexpr int IDS_COLUMN_DEVICE_NAME = 62029;
inline constexpr int IDS_COLUMN_DEFAULT_GATEWAY = 62030;
inline constexpr int IDS_COLUMN_SUBNET_MASK = 62031;
inline constexpr int IDS_SELECT_A_DEVICE = 62032;
inline constexpr int IDS_SEARCHING = 62033;
inline constexpr int IDS_SEARCH_COMPLETED = 62034;
inline constexpr int IDS_ADAPTER_LIST_FAILED = 62035;
inline constexpr int IDS_NO_CAPTURE_ADAPTER = 62100;  // "%s": the program's path, for the setcap command
inline constexpr int IDS_VIEW = 64063;
inline constexpr int IDS_PLC_MAY_DISCONNECT = 64064;
inline constexpr int IDS_SEARCH_AGAIN_HINT = 64065;
inline constexpr int IDS_CONVERSION_FAILED = 64066;

// Device Search
inline constexpr int IDS_COLUMN_SERIAL_NUMBER = 448;  // the six column titles: 448 to 453
inline constexpr int IDS_REMOTE_CONFIG_ALLOWED = 454;
inline constexpr int IDS_REMOTE_CONFIG_DISABLED = 455;
inline constexpr int IDS_SEARCH_IS_COMPLETE = 456;
inline constexpr int IDS_SEARCH_SEARCHING = 457;
inline constexpr int IDS_OTHER_EQUIPMENT = 62026;

// Debug console
inline constexpr int IDS_FILL_IN_COMPLETE = 307;
inline constexpr int IDS_ILLEGAL_HEX_DATA = 308;
inline constexpr int IDS_DATA_FORMAT = 309;
inline constexpr int IDS_MAPPING_OUT_OF_RANGE = 310;
inline constexpr int IDS_SAVE_TO_DISK = 325;
inline constexpr int IDS_STOP_SAVING = 326;
inline constexpr int IDS_SAVE_CONTENT = 327;
inline constexpr int IDS_CONTINUE_DISPLAY = 328;
inline constexpr int IDS_PAUSE_DISPLAY = 329;
inline constexpr int IDS_LOG_FILE_FAILED = 62101;  // "%s": the file's path
