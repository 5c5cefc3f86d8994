#pragma once

#include <cstdint>
#include <ctime>
#include <string>
#include <vector>

#include "netservices/IoBufferRequest.h"

// The I/O monitor's texts: the rows of its list (16 bytes each) and the blocks Save Data
// appends to its file.

inline constexpr int kIoRowBytes = 16;
inline constexpr int kIoRows = kIoAreaSize / kIoRowBytes;
inline constexpr const char* kIoDataHeading = "00 01 02 03 04 05 06 07   08 09 0A 0B 0C 0D 0E 0F";

// "0x%.4X" of the row's address in the input area, "0x4%.3X" in the output area.
std::string FormatRowAddress(IoArea area, int row);
// The 16 bytes as "%.2X" separated by blanks, with three blanks after the eighth.
std::string FormatRowData(const std::uint8_t* bytes);

// One block of the data file: the local time, the title, the heading, the rows (each
// an address text, two blanks and a data text), then an empty line.
std::string DumpBlock(const std::tm& localTime, const std::vector<std::string>& rows);
