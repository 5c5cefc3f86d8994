#pragma once

#include <array>
#include <cstdint>
#include <optional>
#include <string>

#include "editor/UserFrameForm.h"

// The edits of one side of the Command Parameters dialog.
enum class FrameField { Header, Address, Bytes, Bits, Offset, Constant, Tail, CheckList };

// Texts of the address, bytes, bits and offset edits as they were when the edit got the
// focus; a failed range check puts the remembered text back.
class RememberedTexts {
public:
    // Remembers every edit's current text, so that a range check on an edit that never had
    // the focus restores what the dialog showed rather than an empty text.
    void RememberAll(const UserFrameForm& form);
    // Called when an edit gets the focus; fields without a range check are ignored.
    void Remember(const UserFrameForm& form, FrameSide side, FrameField field);
    const std::string& Text(FrameSide side, FrameField field) const;

private:
    std::array<std::string, 8> m_texts;
};

// String id of the tip shown while the field has the focus.
int TipIdOf(FrameField field);

// A block of n bytes from start lies inside the input area 0..0x3FF or the output area
// 0x4000..0x43FF.
bool IsBlockInMappedRange(std::int64_t start, std::int64_t n);

// Corrects the text of one edit the way its focus loss does; never shows a message.
void ValidateField(UserFrameForm& form, FrameSide side, FrameField field, const RememberedTexts& remembered);

// All fourteen edits in the order of the Enter key: bits, bytes, constant, tail, header,
// address, offset, each request first.
void ValidateAll(UserFrameForm& form, const RememberedTexts& remembered);

// The first side whose data field, by its checked unit, does not lie in one data area; such a
// form is not stored.
std::optional<FrameSide> SideOutsideArea(const UserFrameForm& form);
