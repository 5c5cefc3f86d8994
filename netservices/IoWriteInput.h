#pragma once

#include <string>
#include <string_view>
#include <variant>

#include "netservices/IoBufferRequest.h"

// What Write sends: the bytes and where they go.
struct IoWrite {
    IoLocation at;
    ByteVector data;

    bool operator==(const IoWrite&) const = default;
};

// The address field (hexadecimal) and the data field (pairs of hex digits, blanks
// anywhere) of Write. Either the write, or the string id of the first broken rule: an
// address outside both areas, data that is not pairs of hex digits, more than 240 bytes,
// bytes past the area's end. An id of 0 means there is nothing to write (no data).
std::variant<IoWrite, int> CheckWriteInput(std::string_view address, std::string_view data);

// The field of Write whose value a rule refused.
enum class IoWriteField { None, Address, Data };

// The field at fault for a string id of CheckWriteInput; bytes past the area's end are the
// data's (the address alone is in the area). None for 0 and for any other id.
IoWriteField WriteFaultField(int fault);

// The address rule's message with the last address of each area filled in.
std::string WriteAddressMessage();
