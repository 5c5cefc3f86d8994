/*
 * Computes which data area a Modbus command's data fall in and how many bytes they take. Each
 * count and offset is clamped first, so the products and sums cannot overflow int64.
 */
#include "model/CommandSpan.h"

#include <algorithm>

std::int64_t ClampSpanValue(std::int64_t value) {
    return std::clamp(value, -kSpanValueLimit, kSpanValueLimit);
}

std::int64_t BitRunBytes(std::int64_t bits, std::int64_t offset) {
    // The sum is rounded up to whole bytes. For example, 10 bits starting at offset 3 give
    // (10+3+7)/8 = 2 bytes.
    return (ClampSpanValue(bits) + ClampSpanValue(offset) + 7) / 8;
}

bool IsBitFunction(std::string_view fc) {
    return fc == "1" || fc == "2" || fc == "5" || fc == "15";
}

bool IsRegisterFunction(std::string_view fc) {
    return fc == "3" || fc == "4" || fc == "6" || fc == "16";
}

bool IsReadFunction(std::string_view fc) {
    return fc == "1" || fc == "2" || fc == "3" || fc == "4";
}

CommandSpan SpanOfModbusCommand(std::string_view fc, std::int64_t count, std::int64_t bitOffset) {
    // For example, FC 3 with a count of 5 gives 10 bytes in the input area.
    if (fc == "3" || fc == "4") return {DataArea::Input, kBytesPerRegister * ClampSpanValue(count)};
    if (fc == "6" || fc == "16") return {DataArea::Output, kBytesPerRegister * ClampSpanValue(count)};
    if (fc == "1" || fc == "2") return {DataArea::Input, BitRunBytes(count, bitOffset)};
    if (fc == "5" || fc == "15") return {DataArea::Output, BitRunBytes(count, bitOffset)};
    // An unrecognised code gives area None with 0 bytes.
    return {};
}
