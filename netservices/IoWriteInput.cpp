/*
 * Builds one IoWrite from the Write fields. The address is parsed and mapped to a monitor
 * location. The data loses its blanks and is read as two hex digits per byte. The rules are tested
 * in a fixed order, so the first broken one gives the string id.
 */
#include "netservices/IoWriteInput.h"

#include <cstdio>

#include "model/NumberText.h"
#include "res/NetText.h"
#include "res/StringTable.h"

namespace {

int HexDigit(char c) {
    if (c >= '0' && c <= '9') return c - '0';
    if (c >= 'a' && c <= 'f') return c - 'a' + 10;
    if (c >= 'A' && c <= 'F') return c - 'A' + 10;
    return -1;
}

}  // namespace

std::variant<IoWrite, int> CheckWriteInput(std::string_view addressText, std::string_view dataText) {
    const auto at = MapMonitorAddress(ParseHex(addressText));
    if (!at) return NetText::WriteAddressWrong;

    std::string digits;
    for (const char c : dataText)
        if (c != ' ' && c != '\t') digits += c;
    // Anything but hex digits would become bytes nobody typed.
    ByteVector data;
    // Reads whole pairs only: "0A 1b" becomes the digits "0A1b", which give the bytes 0x0A and
    // 0x1B. A lone last digit is left for the parity test below.
    for (std::size_t i = 0; i + 1 < digits.size(); i += 2) {
        const int high = HexDigit(digits[i]);
        const int low = HexDigit(digits[i + 1]);
        if (high < 0 || low < 0) return NetText::WriteDataWrong;
        data.push_back(static_cast<std::uint8_t>(high << 4 | low));
    }
    if (digits.size() % 2 != 0) return NetText::WriteDataWrong;
    // Empty or all-blank data reaches this point, and yields 0, only after it passed the parity
    // test.
    if (data.empty()) return 0;
    if (data.size() > static_cast<std::size_t>(kIoMaxTransfer)) return NetText::WriteDataTooLong;
    // Compares the offset of the last byte against the limit: four bytes at offset 0x10 end at
    // 0x13.
    if (at->offset + static_cast<int>(data.size()) - 1 > IoAreaLimit) return NetText::WritePastArea;
    return IoWrite{*at, std::move(data)};
}

IoWriteField WriteFaultField(int fault) {
    switch (fault) {
        case NetText::WriteAddressWrong:
            return IoWriteField::Address;
        case NetText::WriteDataWrong:
        case NetText::WriteDataTooLong:
        case NetText::WritePastArea:
            return IoWriteField::Data;
        default:
            return IoWriteField::None;
    }
}

std::string WriteAddressMessage() {
    // snprintf cuts a longer message down to 255 characters plus the terminator.
    char text[256];
    // The pattern is our own string-table text with two "%.4X" places.
    std::snprintf(text, sizeof text, LoadString(NetText::WriteAddressWrong).c_str(),
                  static_cast<unsigned>(kLastInputAddress), static_cast<unsigned>(kLastOutputAddress));
    return text;
}
