#pragma once

#include "transfer/SerialTexts.h"

// String ids of the Ethernet download and upload.
namespace EthernetText {

// Shared with the device services and the serial transfers.
inline constexpr int InvalidNodeAddress = SerialText::InvalidNodeAddress;  // 205
inline constexpr int ConnectionFailed = 370;
inline constexpr int SendFailure = 62012;
inline constexpr int DownloadFailedStatus = SerialText::DownloadFailed;
inline constexpr int UploadFailedStatus = SerialText::UploadFailed;

// Download.
inline constexpr int Downloading = 372;  // "Download configuration ... \nDo not power off!"
inline constexpr int DownloadCompleted = 373;
inline constexpr int RestartQuestion = 374;
inline constexpr int ClickToDownload = 63710;
inline constexpr int ModuleRangeQuestion = 63712;
inline constexpr int TooManyNodes = 63713;
inline constexpr int OtherModel = 63714;
inline constexpr int NoDataBits7 = 63715;
inline constexpr int PortLayoutQuestion = 63716;
inline constexpr int DownloadPlcQuestion = 63717;
inline constexpr int NoProfinetBytes = 63718;
inline constexpr int WriteFailure = 63719;
inline constexpr int NodeAddressMissing = 63720;  // "Node address motian!"
inline constexpr int TypeReplyMissing = 63721;
inline constexpr int EraseRefused = 63722;
inline constexpr int CommandRefused = 63723;
inline constexpr int UserEraseRefused = 63724;
inline constexpr int UserCommandRefused = 63725;
inline constexpr int BatchRefused = 63726;  // "Download failed!"
inline constexpr int DemotionWriteFailed = 63727;
inline constexpr int RestartFailed = 63728;

// Upload.
inline constexpr int Uploading = 376;  // "Upload configuration ... \nDo not power off!"
inline constexpr int UploadCompleted = 377;
inline constexpr int ClickToUpload = 63711;
inline constexpr int UploadPlcQuestion = 63730;
inline constexpr int ReadConfigurationFailed = 63731;
inline constexpr int GatewayTypeFailed = 63732;
inline constexpr int SubnetSendFailure = 63733;
inline constexpr int SubnetReadFailed = 63734;
inline constexpr int CommandCountFailed = 63735;  // "Read moudbos command fails"
inline constexpr int UploadFailed = 63736;        // "Upload failed!"
inline constexpr int DemotionReadFailed = 63737;

}  // namespace EthernetText
