#pragma once

// String ids of the serial settings, download and upload.
namespace SerialText {

// Port set-up; the download's texts first, then the upload's.
inline constexpr int ReadStateFailedDownload = 203;  // "Error in reading the serial parameters!"
inline constexpr int SettingsFailedDownload = 204;   // "Error in Serial port settings!"
inline constexpr int ReadStateFailedUpload = 304;    // "Read the serial parameters error!"
inline constexpr int SettingsFailedUpload = 305;     // "Serial port settings error!"
inline constexpr int Port = 330;                     // "Port" + name + "Failed to open!"
inline constexpr int FailedToOpen = 331;
inline constexpr int NoSerialPort = 63701;  // the computer lists no serial port
inline constexpr int PortGone = 63702;      // the chosen entry is past the end of the list

// Download.
inline constexpr int InvalidNodeAddress = 205;
inline constexpr int ConflictQuestion = 206;
inline constexpr int Downloading = 207;
inline constexpr int PleaseWait = 208;
inline constexpr int DownloadTypeTimeout = 209;
inline constexpr int GatewayTypeMismatch = 210;
inline constexpr int DownloadError = 211;
inline constexpr int StepDeviceNet = 212;
inline constexpr int StepModbusParameters = 213;
inline constexpr int StepModbusCommands = 214;
inline constexpr int StepProfibus = 215;
// Configuration frames: "Subnet", the subnet's number, then one of these.
inline constexpr int Subnet = 240;
inline constexpr int SubnetFrameTimeout = 216;
inline constexpr int SubnetFrameFailed = 217;
inline constexpr int EraseCommandsTimeout = 218;
inline constexpr int EraseCommandsFailed = 219;
inline constexpr int CommandFrameTimeout = 220;
inline constexpr int CommandFrameFailed = 221;
inline constexpr int EraseUserCommandsTimeout = 222;
inline constexpr int EraseUserCommandsFailed = 223;
inline constexpr int UserCommandTimeout = 224;
inline constexpr int UserCommandFailed = 225;
inline constexpr int DownloadComplete = 227;
inline constexpr int DownloadFailed = 63703;

// Upload.
inline constexpr int Uploading = 340;
inline constexpr int UploadTypeTimeout = 341;
inline constexpr int UploadError = 342;
inline constexpr int SubnetTimeout = 344;
inline constexpr int ReadingSubnet = 345;
inline constexpr int SubnetFailed = 347;
inline constexpr int CommandCountTimeout = 348;
inline constexpr int CommandCountFailed = 349;
inline constexpr int CommandPageTimeout = 351;
inline constexpr int CommandList = 352;
inline constexpr int PageFailed = 354;
// General commands of subnets 1, 2 and 3.
inline constexpr int GeneralCountFailed[3] = {356, 357, 359};
inline constexpr int GeneralFrameFailed[3] = {355, 358, 360};
inline constexpr int UploadFinished = 361;
inline constexpr int UploadNodeName = 362;  // "Node-1"
inline constexpr int UploadFailed = 63704;

}  // namespace SerialText
