/*
 * Converts between the byte record of a User Config frame and the dialog form that shows it.
 * FormFromRecord reads the request and response halves of the record into two side forms. PackForm
 * writes the fixed leading bytes, packs both sides at the offsets SideBase gives, and updates the
 * sum last so that it covers the new bytes.
 */
#include "editor/UserFrameForm.h"

#include <algorithm>

#include "editor/HexPairText.h"
#include "model/NumberText.h"
#include "model/UserFrameRecord.h"

namespace {

// Each field of a side sits at this base plus a UserFrame field offset, so both halves share one
// layout.
int SideBase(FrameSide side) {
    return side == FrameSide::Request ? UserFrame::Request : UserFrame::Response;
}

// A header, constant or tail: on with its bytes when the length byte is above 0.
void ShowByteField(const FrameBytes& record, int lengthAt, int capacity, bool& on, std::string& text) {
    // The stored length is clamped to the capacity; e.g. a stored length of 10 with capacity 8
    // shows 8 pairs.
    const int length = std::min<int>(record[lengthAt], capacity);
    on = length > 0;
    if (on) text = FormatHexPairs(&record[lengthAt + 1], length);
}

// Off zeroes the length byte and all capacity bytes after it. On stores the count of parsed pairs
// and the pairs themselves, so bytes past the new length keep their old values.
void PackByteField(bool on, const std::string& text, int lengthAt, int capacity, FrameBytes& record) {
    if (!on) {
        std::fill_n(record.begin() + lengthAt, capacity + 1, 0);
        return;
    }
    const auto bytes = ParseHexPairs(text, capacity);
    record[lengthAt] = static_cast<std::uint8_t>(bytes.size());
    std::copy(bytes.begin(), bytes.end(), record.begin() + lengthAt + 1);
}

UserFrameSideForm SideFromRecord(const FrameBytes& record, FrameSide which) {
    const int base = SideBase(which);
    FrameBytes copy = record;
    const UserFrameRecord view(copy);
    UserFrameSideForm side;
    ShowByteField(record, base + UserFrame::HeaderLength, UserFrame::kMaxHeader, side.headerOn, side.header);

    const std::uint8_t unit = view.DataUnit(base);
    // A data unit of 0 means there is no data field; the address and count texts then keep their
    // defaults.
    if (unit > 0) {
        side.dataOn = true;
        side.address = FourHexDigits(view.MapAddress(base));
        // Any nonzero unit other than UserFrame::Bytes is shown as bits, with its count and bit
        // offset.
        side.unitBytes = unit == UserFrame::Bytes;
        if (side.unitBytes)
            side.bytes = FourHexDigits(view.DataCount(base));
        else {
            side.bits = FourHexDigits(view.DataCount(base));
            side.offset = FormatDecimal(view.BitOffset(base));
        }
    }

    ShowByteField(record, base + UserFrame::ConstantLength, UserFrame::kMaxConstant, side.constantOn,
                  side.constant);

    const int check = record[base + UserFrame::Check];
    side.checkOn = check > 0;
    // Check byte 1..3 selects list row 0..2 and byte 0 turns the box off at row 0; a larger byte
    // turns the box on with no row (-1).
    side.checkChoice = check == 0 ? 0 : (check <= kCheckChoiceCount ? check - 1 : -1);

    ShowByteField(record, base + UserFrame::TailLength, UserFrame::kMaxTail, side.tailOn, side.tail);
    return side;
}

void PackSide(const UserFrameSideForm& side, FrameSide which, FrameBytes& record) {
    const int base = SideBase(which);
    PackByteField(side.headerOn, side.header, base + UserFrame::HeaderLength, UserFrame::kMaxHeader, record);

    UserFrameRecord fields(record);
    if (side.dataOn) {
        fields.SetMapAddress(base, static_cast<std::uint16_t>(ParseHex(side.address)));
        if (side.unitBytes) {
            record[base + UserFrame::DataUnit] = UserFrame::Bytes;
            fields.SetWord(base + UserFrame::DataCount, static_cast<std::uint16_t>(ParseHex(side.bytes)));
            record[base + UserFrame::BitOffset] = 0;
        } else {
            record[base + UserFrame::DataUnit] = UserFrame::Bits;
            fields.SetWord(base + UserFrame::DataCount, static_cast<std::uint16_t>(ParseHex(side.bits)));
            record[base + UserFrame::BitOffset] = static_cast<std::uint8_t>(ParseDecimal(side.offset));
        }
    } else {
        // With no data field, the 6 bytes starting at the side's map address offset are zeroed.
        std::fill_n(record.begin() + base + UserFrame::MapAddress, 6, 0);
    }

    PackByteField(side.constantOn, side.constant, base + UserFrame::ConstantLength, UserFrame::kMaxConstant,
                  record);
    // The reverse of the mapping in SideFromRecord: a box that is off or has no row selected
    // stores 0, otherwise the row plus 1.
    record[base + UserFrame::Check] =
        side.checkOn && side.checkChoice >= 0 ? static_cast<std::uint8_t>(side.checkChoice + 1) : 0;
    PackByteField(side.tailOn, side.tail, base + UserFrame::TailLength, UserFrame::kMaxTail, record);
}

}  // namespace

UserFrameSideEnabling EnablingOf(const UserFrameSideForm& side) {
    UserFrameSideEnabling e;
    e.header = side.headerOn;
    e.address = side.dataOn;
    e.unitRadios = side.dataOn;
    e.bytes = side.dataOn && side.unitBytes;
    e.bits = side.dataOn && !side.unitBytes;
    // The offset edit follows the bits edit; each other control follows its own box, or the data
    // box.
    e.offset = e.bits;
    e.constant = side.constantOn;
    e.check = side.checkOn;
    e.tail = side.tailOn;
    return e;
}

UserFrameForm FormFromRecord(const FrameBytes& record) {
    return {SideFromRecord(record, FrameSide::Request), SideFromRecord(record, FrameSide::Response)};
}

void PackForm(const UserFrameForm& form, int subnetSlot, FrameBytes& record) {
    record[UserFrame::Function] = UserFrame::kDialogFunction;
    record[UserFrame::Length] = UserFrame::kLengthValue;
    record[UserFrame::Slot] = static_cast<std::uint8_t>(subnetSlot);
    PackSide(form.request, FrameSide::Request, record);
    PackSide(form.response, FrameSide::Response, record);
    // The sum is updated after both sides are packed, so it covers their new bytes.
    UserFrameRecord(record).UpdateSum();
}
