#pragma once

#include "transfer/EthernetTexts.h"

// String-table ids of the device network services' texts; two are shared with the transfers.
inline constexpr int IDS_CONNECTION_FAILED = EthernetText::ConnectionFailed;
inline constexpr int IDS_SEND_FAILURE = EthernetText::SendFailure;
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
