#pragma once

#include <string>

class UserPrompt;

// Outcome of Automap or of a pre-download check. The core never shows a
// message: it hands back the message as a value and the caller shows it (for
// example with ShowMappingResult). A message id of 0 means there is nothing to show.
enum class MappingCode {
    Passed,
    // Automap's pre-check and the command-parameter check
    DataCountEmpty,
    StartAddressEmpty,
    DataCountInvalid,  // "-1", negative or without digits
    BitOffsetInvalid,
    MapLengthInvalid,  // a receive-only block whose length is "-1", negative or without digits
    MappingAddressEmpty,
    MappingAddressInvalid,
    // Automap and the range check
    OutOfRange,
    // conflict check
    Conflict,
    MarkOutsideMap,
    // serial check
    DeviceNetAddressNotFilled,  // silent, as the serial dialog expects
    SlaveAddressEmpty,          // silent, as the serial dialog expects
    InputOutputTooLarge,
    ConfigUnfinished,
};

struct MappingResult {
    MappingCode code = MappingCode::Passed;
    int messageId = 0;    // string id of the message (for joined texts: the last piece); 0 = none
    std::string message;  // the full text to show, values filled in
    int slot = -1;        // slot of the command concerned, -1 when none
    int command = -1;     // 0-based index in that slot's command table, -1 when none

    bool Passed() const { return code == MappingCode::Passed; }
};

// Shows the result's message, if any, with an OK button.
void ShowMappingResult(UserPrompt& prompt, const MappingResult& result);
