#pragma once

#include <cstdint>
#include <string_view>

// Where a command's data lie in the gateway's data areas and how many bytes
// they take. Automap, the range check, the download and the frame records use
// this one rule: registers take 2 bytes each, bits are packed from the bit
// offset of the first byte. Two places deliberately count differently and say
// so where they do: the pre-download conflict check (16 bits per register, n
// bits from the offset) and the conflict dialog (its data-filter rule).

enum class DataArea { None, Input, Output };

// Values beyond this are clamped before any arithmetic: no area is nearly this
// big, so a clamped value still lies outside every area, and sums cannot overflow.
inline constexpr std::int64_t kSpanValueLimit = std::int64_t{1} << 40;
std::int64_t ClampSpanValue(std::int64_t value);

// Bytes that `bits` bits starting `offset` bits into the first byte occupy:
// (bits + offset + 7) / 8.
std::int64_t BitRunBytes(std::int64_t bits, std::int64_t offset);

inline constexpr std::int64_t kBytesPerRegister = 2;

bool IsBitFunction(std::string_view functionCode);       // "1", "2", "5", "15"
bool IsRegisterFunction(std::string_view functionCode);  // "3", "4", "6", "16"
// The reading codes "1".."4": their data go to the input area.
bool IsReadFunction(std::string_view functionCode);

struct CommandSpan {
    DataArea area = DataArea::None;
    std::int64_t bytes = 0;
};

// Area and bytes of a Modbus command with `count` values (registers or bits)
// and, for the bit functions, the bit offset. Other function codes map nothing.
CommandSpan SpanOfModbusCommand(std::string_view functionCode, std::int64_t count, std::int64_t bitOffset);
