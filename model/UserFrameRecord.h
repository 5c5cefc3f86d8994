#pragma once

#include <cstdint>

#include "model/Config.h"

// Field offsets of the 63-byte User Config frame description. Both sides
// (request at 4, response at 33) share one layout; numbers are big-endian.
namespace UserFrame {
inline constexpr int Function = 0;
inline constexpr int Length = 1;  // always 60: bytes 2..61
inline constexpr int Slot = 2;
inline constexpr int Number = 3;
inline constexpr int Request = 4;
inline constexpr int Response = 33;
inline constexpr int Sum = 62;

inline constexpr std::uint8_t kDialogFunction = 0x17;
inline constexpr std::uint8_t kLengthValue = 0x3C;

// Offsets inside a side.
inline constexpr int HeaderLength = 0;
inline constexpr int Header = 1;
inline constexpr int MapAddress = 9;
inline constexpr int DataUnit = 11;
inline constexpr int DataCount = 12;
inline constexpr int BitOffset = 14;
inline constexpr int ConstantLength = 15;
inline constexpr int Constant = 16;
inline constexpr int Check = 24;
inline constexpr int TailLength = 25;
inline constexpr int Tail = 26;
inline constexpr int SideSize = 29;

inline constexpr int kMaxHeader = 8;
inline constexpr int kMaxConstant = 8;
inline constexpr int kMaxTail = 3;

enum DataUnitKind : std::uint8_t { NoData = 0, Bytes = 1, Bits = 2 };
enum CheckKind : std::uint8_t { NoCheck = 0, Crc = 1, Lrc = 2, SumCheck = 3 };
}  // namespace UserFrame

// Reads and writes the fields of a frame description held in an INSTRUCTION.
class UserFrameRecord {
public:
    explicit UserFrameRecord(FrameBytes& bytes) : m_bytes(bytes) {}

    std::uint16_t Word(int offset) const;
    void SetWord(int offset, std::uint16_t value);

    // side is UserFrame::Request or UserFrame::Response
    std::uint16_t MapAddress(int side) const { return Word(side + UserFrame::MapAddress); }
    void SetMapAddress(int side, std::uint16_t address) { SetWord(side + UserFrame::MapAddress, address); }
    std::uint8_t DataUnit(int side) const { return m_bytes[side + UserFrame::DataUnit]; }
    std::uint16_t DataCount(int side) const { return Word(side + UserFrame::DataCount); }
    std::uint8_t BitOffset(int side) const { return m_bytes[side + UserFrame::BitOffset]; }
    // Bytes the side's data field occupies in a data area (0 without a data field).
    int DataBytes(int side) const;

    static std::uint8_t ComputeSum(const FrameBytes& bytes);
    void UpdateSum() { m_bytes[UserFrame::Sum] = ComputeSum(m_bytes); }

private:
    FrameBytes& m_bytes;
};
