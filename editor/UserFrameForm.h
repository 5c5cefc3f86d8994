#pragma once

#include <cstdint>
#include <string>

#include "model/Config.h"
#include "res/ViewText.h"

// What the Command Parameters dialog shows for one side of a User Config frame:
// the check boxes, the edit texts as the user sees them, the unit radio and the check list.
struct UserFrameSideForm {
    bool headerOn = false;
    std::string header;
    bool dataOn = false;
    std::string address = "0000";
    bool unitBytes = true;  // "Number of Bytes" checked, else "Number of Bits"
    std::string bytes = "0010";
    std::string bits = "0016";
    std::string offset = "0";
    bool constantOn = false;
    std::string constant;
    bool checkOn = false;
    int checkChoice = 0;  // row of the check list, -1 = none selected
    bool tailOn = false;
    std::string tail = "0d 0a";

    bool operator==(const UserFrameSideForm&) const = default;
};

enum class FrameSide { Request, Response };

struct UserFrameForm {
    UserFrameSideForm request;
    UserFrameSideForm response;

    UserFrameSideForm& Side(FrameSide side) { return side == FrameSide::Request ? request : response; }
    const UserFrameSideForm& Side(FrameSide side) const {
        return side == FrameSide::Request ? request : response;
    }
    bool operator==(const UserFrameForm&) const = default;
};

// The texts of the check list, in list order (check byte 1, 2, 3).
inline constexpr int kCheckChoiceIds[] = {ViewText::CrcCheck, ViewText::LrcCheck, ViewText::SumCheck};
inline constexpr int kCheckChoiceCount = 3;

// Which controls of a side accept input.
struct UserFrameSideEnabling {
    bool header = false;
    bool address = false;
    bool unitRadios = false;
    bool bytes = false;
    bool bits = false;
    bool offset = false;
    bool constant = false;
    bool check = false;
    bool tail = false;

    bool operator==(const UserFrameSideEnabling&) const = default;
};

UserFrameSideEnabling EnablingOf(const UserFrameSideForm& side);

// The form that shows a record. Lengths above a field's capacity (possible in an uploaded
// record) are read as the capacity, and a check byte outside 1..3 shows the box on with
// nothing selected.
UserFrameForm FormFromRecord(const FrameBytes& record);

// Writes the form into the record: bytes 0..2 (function 0x17, length 0x3C, subnet slot),
// both sides and the sum in byte 62. Byte 3 and content bytes beyond a field's new length
// keep what they held. The form's texts should have passed the validators.
void PackForm(const UserFrameForm& form, int subnetSlot, FrameBytes& record);
