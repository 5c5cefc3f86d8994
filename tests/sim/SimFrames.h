#pragma once

#include <cstddef>
#include <cstdint>

#include "sim/GatewaySim.h"

// The simulated gateway's frames and packets: how it builds its replies and spoils
// them on request, shared by its UDP and serial front ends.
namespace sim {

// Where a request may carry a frame.
enum class Context { WriteSingle, ReadSingle, DownloadBatch, UploadBatch };

// Reasons in the second error byte of a refusal.
enum Refusal : std::uint8_t {
    UnknownSubnet = 1,
    NotHere = 2,
    BadLength = 3,
    BadGuard = 4,
    IndexTooHigh = 5,
};

inline constexpr std::size_t kHeader = 8;
inline constexpr std::size_t kFrameAt = 12;
inline constexpr std::size_t kBatchFirstFrame = 18;  // frames of an upload batch answer
inline constexpr std::size_t kBatchStride = 66;
inline constexpr int kUploadBatchCommands = 8;
inline constexpr std::size_t kMaxBatch = 512;
inline constexpr int kMaxCommandIndex = 48;
inline constexpr int kMaxUserFrames = 30;
inline constexpr std::uint32_t kMaxModules = 32;
inline constexpr std::uint32_t kIoBufferCommand = 0xF0;
inline constexpr std::size_t kIoRequest = 16;  // a read; a write adds its data
inline constexpr std::size_t kMaxIoTransfer = 240;

Bytes Frame(std::uint8_t function, const Bytes& data);
Bytes Ack(std::uint8_t function);
Bytes Refuse(std::uint8_t function, Refusal why);
// A whole frame at the start of bytes, with its sum right.
bool WholeFrame(const std::uint8_t* bytes, std::size_t available);
Bytes Packet(std::uint32_t command, std::uint32_t mode, const Bytes& payload);
// Which functions a request may carry where.
bool Allowed(Context context, std::uint8_t function);
void FixSum(Bytes& reply, std::size_t at);
void FixLength(Bytes& reply);
// Spoils the reply frame that starts at `at` as the fault says; faults that are
// not about a frame leave it alone.
void SpoilFrame(Bytes& reply, std::size_t at, Fault fault);
// Makes a read of general command i, command page p or an upload batch of commands
// i.. a read of i - 1, p - 1 or i - 8.. (none below 0), its sums right again.
// `bare`: a serial frame; otherwise a UDP packet.
void AskForPrevious(Bytes& request, bool bare);

}  // namespace sim
