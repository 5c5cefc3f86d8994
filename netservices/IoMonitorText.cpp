/*
 * Formats the monitor's row texts and the time-stamped blocks that Save Data appends to its file.
 */
#include "netservices/IoMonitorText.h"

#include <cstdio>

#include "res/NetText.h"
#include "res/StringTable.h"

std::string FormatRowAddress(IoArea area, int row) {
    char text[16];
    // Example: row 5 is offset 0x50, shown as 0x0050 for input and 0x4050 for output, where the
    // literal 4 and three digits give the output area's 0x4000 base.
    const unsigned offset = static_cast<unsigned>(row * kIoRowBytes);
    if (area == IoArea::Input)
        std::snprintf(text, sizeof text, "0x%.4X", offset);
    else
        std::snprintf(text, sizeof text, "0x4%.3X", offset);
    return text;
}

std::string FormatRowData(const std::uint8_t* b) {
    char text[64];
    std::snprintf(text, sizeof text,
                  "%.2X %.2X %.2X %.2X %.2X %.2X %.2X %.2X   %.2X %.2X %.2X %.2X %.2X %.2X %.2X %.2X", b[0],
                  b[1], b[2], b[3], b[4], b[5], b[6], b[7], b[8], b[9], b[10], b[11], b[12], b[13], b[14],
                  b[15]);
    return text;
}

std::string DumpBlock(const std::tm& localTime, const std::vector<std::string>& rows) {
    char stamp[32];
    std::strftime(stamp, sizeof stamp, "%Y-%m-%d %H:%M:%S\t", &localTime);
    // The title says input data in both modes, as the file has always said.
    std::string block = stamp + LoadString(NetText::DataTitle) + "Address " + kIoDataHeading + "\n";
    for (const std::string& row : rows) block += row + "\n";
    // Rows end with a bare newline, while the block ends with a carriage return and newline.
    return block + "\r\n";
}
