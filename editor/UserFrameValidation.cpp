/*
 * Checks and corrects the texts of the Command Parameters form the way the dialog's edits do when
 * they lose the focus. RememberedTexts keeps each side's address, bytes, bits and offset texts in
 * eight slots chosen by Slot. ValidateField puts a remembered text back when a range check fails,
 * so Remember or RememberAll must run before any validation. Range checks go through
 * IsBlockInMappedRange against the input and output areas, and SideOutsideArea applies the same
 * test to a finished form.
 */
#include "editor/UserFrameValidation.h"

#include <algorithm>

#include "editor/HexPairText.h"
#include "model/CommandSpan.h"
#include "model/MappingLimits.h"
#include "model/NumberText.h"
#include "res/ViewText.h"

namespace {

constexpr std::int64_t kInputFirst = kInputAreaStart;
constexpr std::int64_t kInputLast = kLastInputAddress;
constexpr std::int64_t kOutputFirst = kOutputAreaStart;
constexpr std::int64_t kOutputLast = kLastOutputAddress;

// Byte-field limits in characters: 8 pairs for header and constant, 3 for the tail.
constexpr int kMinPairText = 2;
constexpr int kMaxLongPairText = 24;
constexpr int kMaxTailText = 9;
// Put back when a tail of at most 9 characters fails the pair rule.
const char* const kDefaultTail = "0d 0a";

// Request fields use slots 0..3 and response fields 4..7, in the order address, bytes, bits,
// offset; e.g. response bits is 4 + 2 = 6. Any other field gets -1.
int Slot(FrameSide side, FrameField field) {
    int column = 0;
    switch (field) {
        case FrameField::Address:
            column = 0;
            break;
        case FrameField::Bytes:
            column = 1;
            break;
        case FrameField::Bits:
            column = 2;
            break;
        case FrameField::Offset:
            column = 3;
            break;
        default:
            return -1;
    }
    return (side == FrameSide::Request ? 0 : 4) + column;
}

// Returns a pointer to the side's text for the field, const or not as Side is. The check list has
// no text and gives null, which Remember never reaches because its slot is -1.
template <class Side>
auto TextOf(Side& s, FrameField field) -> decltype(&s.header) {
    switch (field) {
        case FrameField::Header:
            return &s.header;
        case FrameField::Address:
            return &s.address;
        case FrameField::Bytes:
            return &s.bytes;
        case FrameField::Bits:
            return &s.bits;
        case FrameField::Offset:
            return &s.offset;
        case FrameField::Constant:
            return &s.constant;
        case FrameField::Tail:
            return &s.tail;
        case FrameField::CheckList:
            return nullptr;
    }
    return nullptr;
}

// An empty text passes, since all_of over no characters is true.
bool IsPlainHex(const std::string& text) {
    return std::all_of(text.begin(), text.end(), [](char c) {
        return (c >= '0' && c <= '9') || (c >= 'a' && c <= 'f') || (c >= 'A' && c <= 'F');
    });
}

// After the range check: a well-formed text shows its value in four digits, any other the default.
void NormaliseCount(std::string& text, const char* fallback) {
    // More than four characters, or any character that is not hex, gives the fallback; otherwise
    // the value is printed again in four hex digits with leading zeros.
    if (text.size() > 4 || !IsPlainHex(text))
        text = fallback;
    else
        text = FourHexDigits(ParseHex(text));
}

// Bytes that the side's data field occupies from its address, by the checked unit.
std::int64_t BlockBytes(const UserFrameSideForm& s) {
    // The byte count is the block length in bytes mode; in bits mode it is the span of the bits
    // from the offset.
    return s.unitBytes ? ParseHex(s.bytes) : BitRunBytes(ParseHex(s.bits), ParseDecimal(s.offset));
}

void ValidateAddress(UserFrameSideForm& s, FrameSide side, const std::string& remembered) {
    const std::int64_t value = ParseHex(s.address);
    const bool inInput = value >= kInputFirst && value <= kInputLast;
    const bool inOutput = value >= kOutputFirst && value <= kOutputLast;
    // Responses fill the input area only; a moved start must still hold the side's block.
    if ((!inInput && (side == FrameSide::Response || !inOutput)) ||
        (s.dataOn && !IsBlockInMappedRange(value, BlockBytes(s))))
        s.address = remembered;
    // The text that was kept is normalised too, so a remembered text that is not plain hex becomes
    // "0000".
    NormaliseCount(s.address, "0000");
}

void ValidateByteField(std::string& text, int maxLength) {
    // A text that fails the pair rule for 2..maxLength characters is cleared, which leaves the
    // field empty.
    if (!PassesHexPairRule(text, kMinPairText, maxLength)) text.clear();
}

void ValidateTail(std::string& text) {
    // More than 9 characters clears the tail, while a shorter text that fails the rule gets the
    // default.
    if (static_cast<int>(text.size()) > kMaxTailText)
        text.clear();
    else if (!PassesHexPairRule(text, kMinPairText, kMaxTailText))
        text = kDefaultTail;
}

}  // namespace

void RememberedTexts::RememberAll(const UserFrameForm& form) {
    for (FrameSide side : {FrameSide::Request, FrameSide::Response})
        for (FrameField field :
             {FrameField::Address, FrameField::Bytes, FrameField::Bits, FrameField::Offset})
            Remember(form, side, field);
}

void RememberedTexts::Remember(const UserFrameForm& form, FrameSide side, FrameField field) {
    const int slot = Slot(side, field);
    if (slot < 0) return;
    m_texts[slot] = *TextOf(form.Side(side), field);
}

const std::string& RememberedTexts::Text(FrameSide side, FrameField field) const {
    static const std::string empty;
    const int slot = Slot(side, field);
    // A field without a slot reads a static empty string, so the returned reference stays valid
    // after the call.
    return slot < 0 ? empty : m_texts[slot];
}

int TipIdOf(FrameField field) {
    switch (field) {
        case FrameField::Header:
            return ViewText::TipHeader;
        case FrameField::Address:
            return ViewText::TipAddress;
        case FrameField::Bytes:
        case FrameField::Bits:
            return ViewText::TipLength;
        case FrameField::Offset:
            return ViewText::TipBitOffset;
        case FrameField::Constant:
            return ViewText::TipConstant;
        case FrameField::CheckList:
            return ViewText::TipCheck;
        case FrameField::Tail:
            return ViewText::TipTail;
    }
    return 0;
}

bool IsBlockInMappedRange(std::int64_t start, std::int64_t n) {
    // start + n - 1 <= last, written so that no sum can overflow.
    const std::int64_t count = ClampSpanValue(n);
    // E.g. start 0x3F0 with 16 bytes: 16 <= 0x3FF - 0x3F0 + 1 = 16, inside; 17 bytes fail. The
    // count used is n as ClampSpanValue gives it.
    const bool inInput = start >= kInputFirst && count <= kInputLast - start + 1;
    const bool inOutput = start >= kOutputFirst && count <= kOutputLast - start + 1;
    return inInput || inOutput;
}

void ValidateField(UserFrameForm& form, FrameSide side, FrameField field, const RememberedTexts& remembered) {
    UserFrameSideForm& s = form.Side(side);
    // The start is read before the switch, so the count checks use the address as it stands at
    // this point.
    const std::int64_t start = ParseHex(s.address);
    switch (field) {
        case FrameField::Address:
            ValidateAddress(s, side, remembered.Text(side, field));
            break;
        case FrameField::Bytes:
            // The byte block is checked from the current address; on failure the remembered text
            // comes back, and then either text is normalised with "0010" as the fallback.
            if (!IsBlockInMappedRange(start, ParseHex(s.bytes))) s.bytes = remembered.Text(side, field);
            NormaliseCount(s.bytes, "0010");
            break;
        case FrameField::Bits:
            if (!IsBlockInMappedRange(start, BitRunBytes(ParseHex(s.bits), ParseDecimal(s.offset))))
                s.bits = remembered.Text(side, field);
            NormaliseCount(s.bits, "0016");
            break;
        case FrameField::Offset: {
            std::int64_t offset = ParseDecimal(s.offset);
            // An offset outside 0..7 is taken as 0 before the block check; e.g. "9" becomes "0" if
            // the bits still fit from the address, otherwise the remembered offset returns.
            if (offset < 0 || offset > 7) offset = 0;
            if (IsBlockInMappedRange(start, BitRunBytes(ParseHex(s.bits), offset)))
                s.offset = FormatDecimal(offset);
            else
                s.offset = remembered.Text(side, field);
            break;
        }
        case FrameField::Header:
            ValidateByteField(s.header, kMaxLongPairText);
            break;
        case FrameField::Constant:
            ValidateByteField(s.constant, kMaxLongPairText);
            break;
        case FrameField::Tail:
            ValidateTail(s.tail);
            break;
        case FrameField::CheckList:
            break;
    }
}

void ValidateAll(UserFrameForm& form, const RememberedTexts& remembered) {
    static const FrameField kOrder[] = {FrameField::Bits,  FrameField::Bytes,  FrameField::Constant,
                                        FrameField::Tail,  FrameField::Header, FrameField::Address,
                                        FrameField::Offset};
    // Each field is validated for the request and then the response before the next field, so bits
    // and bytes are checked against the address before the address itself is checked.
    for (FrameField field : kOrder) {
        ValidateField(form, FrameSide::Request, field, remembered);
        ValidateField(form, FrameSide::Response, field, remembered);
    }
}

std::optional<FrameSide> SideOutsideArea(const UserFrameForm& form) {
    for (FrameSide side : {FrameSide::Request, FrameSide::Response}) {
        const UserFrameSideForm& s = form.Side(side);
        // The request is tested first, and a side with its data box off never fails.
        if (s.dataOn && !IsBlockInMappedRange(ParseHex(s.address), BlockBytes(s))) return side;
    }
    return std::nullopt;
}
