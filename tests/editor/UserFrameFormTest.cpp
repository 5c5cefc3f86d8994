/*
 * Tests for the user frame editor's text rules and its mapping to a fixed byte record: hex-pair
 * text parsing and formatting, per-field validation, range checks that keep a side's data block
 * inside a mapped area, and packing a form into a record and reading it back. Validation tests
 * follow one order. They build a form, call Remember for the field under edit, change its text,
 * then call ValidateField, so a refused edit falls back to the text held when the edit started.
 * Packing tests compare whole records byte by byte, including the sum byte at index 62.
 */
#include <gtest/gtest.h>

#include "editor/HexPairText.h"
#include "editor/UserFrameForm.h"
#include "editor/UserFrameValidation.h"
#include "model/UserFrameRecord.h"

namespace {

// A form whose data field is on, as a user leaves it before the edit under test.
UserFrameForm DataForm(const char* address, bool unitBytes = true) {
    // Both sides get the same address and unit, so a test can edit either side of the same form.
    UserFrameForm form;
    for (FrameSide side : {FrameSide::Request, FrameSide::Response}) {
        form.Side(side).dataOn = true;
        form.Side(side).address = address;
        form.Side(side).unitBytes = unitBytes;
    }
    return form;
}

// Any field other than Address, Bytes or Bits falls to offset, so callers pass only those four. A
// reference comes back so the test can write into the very member that ValidateField reads.
std::string& TextOf(UserFrameSideForm& side, FrameField field) {
    switch (field) {
        case FrameField::Address:
            return side.address;
        case FrameField::Bytes:
            return side.bytes;
        case FrameField::Bits:
            return side.bits;
        default:
            return side.offset;
    }
}

}  // namespace

// Passing texts are pairs of hex digits, each followed by exactly one blank, with the blank after
// the last pair optional and either letter case accepted.
TEST(HexPairText, RuleForHeaderAndConstant) {
    struct Case {
        const char* text;
        bool passes;
        int bytes;
    } cases[] = {
        {"01 03", true, 2},
        {"01 03 ", true, 2},
        {"0A 1b ", true, 2},
        {"ff", true, 1},
        {"0103", false, 0},                       // no blank
        {"01  03", false, 0},                     // two blanks
        {"1 03", false, 0},                       // one digit in the first pair
        {"01 3 ", false, 0},                      // half pair at the end
        {"a ", false, 0},                         // half pair alone
        {"01 0", false, 0},                       // stops inside a pair
        {"0g", false, 0},                         // not a hex digit
        {"", false, 0},                           // too short
        {"1", false, 0},                          // too short
        {"01 02 03 04 05 06 07 08 ", true, 8},    // 24 characters
        {"01 02 03 04 05 06 07 08 0", false, 0},  // 25 characters
    };
    for (const auto& c : cases) {
        // The limits are 2 and 24 characters: eight pairs with their blanks come to exactly 24,
        // and the 25-character case fails.
        EXPECT_EQ(PassesHexPairRule(c.text, 2, 24), c.passes) << '"' << c.text << '"';
        if (c.passes) {
            // The byte count is checked only for passing texts, with parsing capped at 8 bytes.
            EXPECT_EQ(static_cast<int>(ParseHexPairs(c.text, 8).size()), c.bytes) << c.text;
        }
    }
}

TEST(HexPairText, FormatsAndParsesPairs) {
    const std::uint8_t bytes[] = {0x01, 0x03, 0xAB};
    // Formatting writes lower case with a blank after every pair, and zero bytes give the empty
    // text.
    EXPECT_EQ(FormatHexPairs(bytes, 3), "01 03 ab ");
    EXPECT_EQ(FormatHexPairs(bytes, 0), "");
    EXPECT_EQ(ParseHexPairs("01 03 AB ", 8), (std::vector<std::uint8_t>{0x01, 0x03, 0xAB}));
    // The limit of 3 stops parsing after three bytes even though four pairs are present.
    EXPECT_EQ(ParseHexPairs("01 02 03 04", 3), (std::vector<std::uint8_t>{1, 2, 3}));
    // Per this case, 'z' as the low digit counts as 0, so 'f' and 'z' give 0xF0.
    EXPECT_EQ(HexPairToByte('f', 'z'), 0xF0);
}

// A refused header or constant is cleared. A refused tail becomes "0d 0a" for the short inputs
// here (zero, one or four characters), but becomes empty at ten characters.
TEST(UserFrameValidation, ByteFieldEditsCorrectThemselves) {
    struct Case {
        FrameField field;
        const char* typed;
        const char* shown;
    } cases[] = {
        {FrameField::Constant, "01 03", "01 03"},
        {FrameField::Constant, "0103", ""},
        {FrameField::Constant, "01  03", ""},
        {FrameField::Constant, "1 03", ""},
        {FrameField::Constant, "01 02 03 04 05 06 07 08 0", ""},
        {FrameField::Header, "AA BB ", "AA BB "},  // kept as typed
        {FrameField::Header, "01 3 ", ""},
        {FrameField::Tail, "0d 0a 0b ", "0d 0a 0b "},
        {FrameField::Tail, "0d 0a 0b 0", ""},  // ten characters
        {FrameField::Tail, "0", "0d 0a"},      // one character
        {FrameField::Tail, "", "0d 0a"},
        {FrameField::Tail, "0d 0", "0d 0a"},
    };
    for (const auto& c : cases) {
        UserFrameForm form;
        // All three byte fields get the same typed text so one loop serves each field, and
        // validation runs with nothing remembered.
        form.request.header = form.request.constant = form.request.tail = c.typed;
        ValidateField(form, FrameSide::Request, c.field, RememberedTexts{});
        // This picks the member of the field under test.
        const std::string& shown = c.field == FrameField::Header     ? form.request.header
                                   : c.field == FrameField::Constant ? form.request.constant
                                                                     : form.request.tail;
        EXPECT_EQ(shown, c.shown) << '"' << c.typed << '"';
    }
}

// A refused value mostly shows the remembered "0123". Malformed text gives a fixed default
// instead: "0000" for an address that is too long or holds a bad character, "0010" for bytes "x",
// "0016" for bits that fit but are too long, and "0" for an offset outside 0..7. Accepted
// addresses are rewritten as four lower-case digits, so "3ff" becomes "03ff". Counts are hex:
// address 0x3f0 plus 0x11 bytes ends at 0x401, past the area. The response side refuses 0x4000,
// which the request side accepts.
TEST(UserFrameValidation, RangeChecksPutTheRememberedTextBack) {
    struct Case {
        FrameSide side;
        FrameField field;
        const char* address;
        const char* typed;
        const char* shown;
    } cases[] = {
        {FrameSide::Request, FrameField::Address, "0400", "0400", "0123"},  // between the areas
        {FrameSide::Request, FrameField::Address, "43FF", "43FF", "43ff"},
        {FrameSide::Request, FrameField::Address, "4000", "4000", "4000"},
        {FrameSide::Request, FrameField::Address, "3ff", "3ff", "03ff"},
        {FrameSide::Request, FrameField::Address, "4400", "4400", "0123"},
        {FrameSide::Request, FrameField::Address, "-1", "-1", "0123"},
        {FrameSide::Request, FrameField::Address, "00012", "00012", "0000"},  // too long
        {FrameSide::Request, FrameField::Address, "1 ", "1 ", "0000"},        // bad character
        {FrameSide::Response, FrameField::Address, "4000", "4000", "0123"},
        {FrameSide::Response, FrameField::Address, "03ff", "03ff", "03ff"},
        {FrameSide::Request, FrameField::Bytes, "03f0", "0011", "0123"},  // ends at 0x400
        {FrameSide::Request, FrameField::Bytes, "03f0", "0010", "0010"},
        {FrameSide::Request, FrameField::Bytes, "43f0", "10", "0010"},
        {FrameSide::Request, FrameField::Bytes, "43f0", "11", "0123"},
        {FrameSide::Request, FrameField::Bytes, "0000", "x", "0010"},
        {FrameSide::Request, FrameField::Bytes, "0000", "ffffffffffffffffffffff", "0123"},
        {FrameSide::Request, FrameField::Bits, "03ff", "0008", "0008"},   // one byte
        {FrameSide::Request, FrameField::Bits, "03ff", "0009", "0123"},   // two bytes
        {FrameSide::Request, FrameField::Bits, "0000", "01234", "0016"},  // fits, too long
        {FrameSide::Request, FrameField::Bits, "0000", "12345", "0123"},
        {FrameSide::Request, FrameField::Offset, "0000", "8", "0"},
        {FrameSide::Request, FrameField::Offset, "0000", "-1", "0"},
        {FrameSide::Request, FrameField::Offset, "0000", "7", "7"},
    };
    for (const auto& c : cases) {
        // The edit showed "0123" when it got the focus; bits and offset are 1 and 0 on the side.
        UserFrameForm form = DataForm(c.address, c.field == FrameField::Bytes);
        UserFrameSideForm& side = form.Side(c.side);
        side.bits = "0001";
        side.offset = "0";
        std::string& text = TextOf(side, c.field);
        // This is written before Remember, so every case remembers "0123".
        text = "0123";
        RememberedTexts remembered;
        remembered.Remember(form, c.side, c.field);
        // For count and offset cases this keeps the block at its address; for the Address case the
        // next line overwrites it with the typed text.
        side.address = c.address;
        text = c.typed;
        ValidateField(form, c.side, c.field, remembered);
        EXPECT_EQ(text, c.shown) << c.address << " / " << c.typed;
    }
}

// An address that pushes the block past its area's end is refused and the remembered "03f0"
// returns. For example, 0x10 bytes at 0x3ff would end at 0x40e. Bits count in hex: 0x16 is 22
// bits, which is three bytes, and at 0x43fe the third byte lands at 0x4400.
TEST(UserFrameValidation, AddressKeepsTheSideBlockInsideItsArea) {
    struct Case {
        bool unitBytes;
        const char* count;  // bytes or bits, by the unit
        const char* offset;
        const char* typed;
        const char* shown;
    } cases[] = {
        {true, "0010", "0", "03ff", "03f0"},  // 0x3ff..0x40e
        {true, "0010", "0", "03f0", "03f0"},  // ends at 0x3ff
        {true, "0010", "0", "43f1", "03f0"},  {true, "0010", "0", "43f0", "43f0"},
        {true, "0000", "0", "03ff", "03ff"},  {false, "0008", "0", "03ff", "03ff"},  // one byte
        {false, "0008", "1", "03ff", "03f0"},  // the offset takes a second byte
        {false, "0016", "0", "43fe", "03f0"},
    };
    for (const auto& c : cases) {
        UserFrameForm form = DataForm("03f0", c.unitBytes);
        UserFrameSideForm& side = form.request;
        (c.unitBytes ? side.bytes : side.bits) = c.count;
        side.offset = c.offset;
        RememberedTexts remembered;
        remembered.Remember(form, FrameSide::Request, FrameField::Address);
        side.address = c.typed;
        ValidateField(form, FrameSide::Request, FrameField::Address, remembered);
        EXPECT_EQ(side.address, c.shown) << c.count << " / " << c.offset << " / " << c.typed;
    }
    // The check follows the checked unit only, and a side without data has no block.
    UserFrameForm form = DataForm("03f0", true);
    form.request.bytes = "0008";
    // Bits of "ffff" fit nowhere, so accepting "03f8" (0x3f8 + 8 = 0x400) shows that only the
    // bytes count is measured.
    form.request.bits = "ffff";
    RememberedTexts remembered;
    remembered.Remember(form, FrameSide::Request, FrameField::Address);
    form.request.address = "03f8";
    ValidateField(form, FrameSide::Request, FrameField::Address, remembered);
    EXPECT_EQ(form.request.address, "03f8");
    // With data off, even 0x400 bytes leaves the address alone.
    form.request.dataOn = false;
    form.request.bytes = "0400";
    ValidateField(form, FrameSide::Request, FrameField::Address, remembered);
    EXPECT_EQ(form.request.address, "03f8");
}

// 0x3f0 + 0x11 bytes ends at 0x401. Bits "0081" are 129 bits, or 17 bytes, past the end as well.
// With both sides out, the request side is reported.
TEST(UserFrameValidation, SideOutsideAreaNamesTheFirstBadSide) {
    UserFrameForm form = DataForm("03f0", true);
    EXPECT_EQ(SideOutsideArea(form), std::nullopt);
    form.response.bytes = "0011";
    EXPECT_EQ(SideOutsideArea(form), FrameSide::Response);
    form.request.unitBytes = false;
    form.request.bits = "0081";  // 17 bytes
    EXPECT_EQ(SideOutsideArea(form), FrameSide::Request);
    form.request.dataOn = false;
    form.response.dataOn = false;
    EXPECT_EQ(SideOutsideArea(form), std::nullopt);
}

TEST(UserFrameValidation, OffsetCountsTowardsTheBitBlock) {
    // 9 bits at offset 0 need two bytes; at 0x3FF only one fits, so offset 7 is refused too.
    UserFrameForm form = DataForm("03ff", false);
    form.request.bits = "0008";
    form.request.offset = "0";
    RememberedTexts remembered;
    remembered.Remember(form, FrameSide::Request, FrameField::Offset);
    // Eight bits at offset 1 span two bytes, but only 0x3ff is left, so the offset returns to the
    // remembered "0".
    form.request.offset = "1";
    ValidateField(form, FrameSide::Request, FrameField::Offset, remembered);
    EXPECT_EQ(form.request.offset, "0");
    form.request.bits = "0001";
    // One bit at offset 7 stays within the single byte at 0x3ff.
    form.request.offset = "7";
    ValidateField(form, FrameSide::Request, FrameField::Offset, remembered);
    EXPECT_EQ(form.request.offset, "7");
}

// Start and length are 64-bit. A block must lie in 0..0x3ff or 0x4000..0x43ff, ending at 0x400 or
// 0x4400 at most. The case with both values at INT64_MAX is refused.
TEST(UserFrameValidation, BlocksInMappedRange) {
    EXPECT_TRUE(IsBlockInMappedRange(0, 0x400));
    EXPECT_FALSE(IsBlockInMappedRange(0, 0x401));
    EXPECT_TRUE(IsBlockInMappedRange(0x4000, 0x400));
    EXPECT_FALSE(IsBlockInMappedRange(0x4000, 0x401));
    EXPECT_FALSE(IsBlockInMappedRange(0x400, 1));
    EXPECT_FALSE(IsBlockInMappedRange(-1, 1));
    EXPECT_FALSE(IsBlockInMappedRange(INT64_MAX, INT64_MAX));
    EXPECT_TRUE(IsBlockInMappedRange(0x3FF, INT64_MIN));
}

// With every part off, the texts fall to defaults, and bytes and bits defaults differ ("0010"
// against "0016").
TEST(UserFrameForm, AllZeroRecordGivesTheDefaultForm) {
    const UserFrameForm form = FormFromRecord(FrameBytes{});
    for (const UserFrameSideForm* side : {&form.request, &form.response}) {
        EXPECT_FALSE(side->headerOn || side->dataOn || side->constantOn || side->checkOn || side->tailOn);
        EXPECT_EQ(side->header, "");
        EXPECT_EQ(side->address, "0000");
        EXPECT_TRUE(side->unitBytes);
        EXPECT_EQ(side->bytes, "0010");
        EXPECT_EQ(side->bits, "0016");
        EXPECT_EQ(side->offset, "0");
        EXPECT_EQ(side->constant, "");
        EXPECT_EQ(side->checkChoice, 0);  // "CRC Check"
        EXPECT_EQ(side->tail, "0d 0a");
        // With data off, nothing is enabled, which equals a default-constructed enabling.
        EXPECT_EQ(EnablingOf(*side), UserFrameSideEnabling{});
    }
}

// The layout as checked here puts 0x17 and 0x3C at indices 0 and 1, and PackForm's number at 2.
// The request header length is at 4 with its bytes from 5. The address is big-endian at 13 and 14,
// the unit at 15 (1 for bytes, 2 for bits), the count at 16 and 17, and the offset at 18.
TEST(UserFrameForm, PacksTheNewCommandVector) {
    UserFrameForm form;
    form.request.headerOn = true;
    form.request.header = "01 03 ";
    form.request.dataOn = true;
    form.request.address = "4000";
    form.request.bytes = "0010";
    form.request.tailOn = true;
    form.request.tail = "0d 0a";
    FrameBytes record{};
    PackForm(form, 1, record);
    FrameBytes expected{};
    const std::uint8_t head[] = {0x17, 0x3C, 0x01, 0x00, 2,    0x01, 0x03, 0,    0, 0,
                                 0,    0,    0,    0x40, 0x00, 1,    0x00, 0x10, 0};
    std::copy(std::begin(head), std::end(head), expected.begin());
    // The request tail length is at 29 and its bytes start at 30. "0d 0a" packs as two bytes
    // without a trailing blank.
    expected[29] = 2;
    expected[30] = 0x0d;
    expected[31] = 0x0a;
    expected[62] = 0xC4;  // 0x17+0x3C+1+2+1+3+0x40+1+0x10+2+0x0d+0x0a = 196
    EXPECT_EQ(record, expected);
}

// Bytes past a new length stay as they were, while a part switched off is zeroed along with its
// length byte. The check byte stores the choice plus one, so choice 2 is written as 3 at index 57.
TEST(UserFrameForm, PacksOverAnExistingRecord) {
    FrameBytes record{};
    record[3] = 7;         // running number: left as it is
    record[4] = 3;         // old request header of three bytes
    record[5 + 2] = 0x55;  // its third byte stays behind the new length
    record[58] = 3;        // old response tail, switched off below
    record[59] = 0xEE;
    UserFrameForm form;
    form.request.headerOn = true;
    form.request.header = "01 02";
    form.response.dataOn = true;
    form.response.address = "0100";
    form.response.unitBytes = false;
    form.response.bits = "000a";
    form.response.offset = "3";
    form.response.constantOn = true;
    form.response.constant = "aa BB ";
    form.response.checkOn = true;
    form.response.checkChoice = 2;  // "Sum Check"
    PackForm(form, 3, record);

    FrameBytes expected{};
    expected[0] = 0x17;
    expected[1] = 0x3C;
    expected[2] = 3;
    expected[3] = 7;
    expected[4] = 2;
    expected[5] = 0x01;
    expected[6] = 0x02;
    expected[7] = 0x55;
    expected[42] = 0x01;
    expected[43] = 0x00;
    expected[44] = 2;
    expected[45] = 0x00;
    expected[46] = 0x0a;
    expected[47] = 3;
    expected[48] = 2;
    expected[49] = 0xaa;
    expected[50] = 0xbb;
    expected[57] = 3;
    // The total is 561, and subtracting 0x200 keeps the low byte 0x31. The stale 0x55 counts
    // toward it.
    expected[62] = 0x17 + 0x3C + 3 + 7 + 2 + 1 + 2 + 0x55 + 1 + 2 + 0x0a + 3 + 2 + 0xaa + 0xbb + 3 - 0x200;
    EXPECT_EQ(record, expected);

    // Shown again, the record gives the form back (the header in canonical pairs).
    UserFrameForm again = FormFromRecord(record);
    form.request.header = "01 02 ";
    form.response.constant = "aa bb ";
    EXPECT_EQ(again, form);
}

// Eighteen bytes of 0xFF plus 70 make 0x1234, whose low byte is 0x34. The byte at 62 itself is
// left out.
TEST(UserFrameForm, SumIsTheLowByteOfBytesZeroToSixtyOne) {
    FrameBytes record{};
    for (int i = 0; i < 18; ++i) record[i] = 0xFF;  // 4590
    record[20] = 70;                                // 4660 = 0x1234
    record[62] = 0x99;
    EXPECT_EQ(UserFrameRecord::ComputeSum(record), 0x34);
}

// The header is capped at 8 bytes (indices 5..12), the constant at 8 pairs or 24 characters, and
// the tail at 3 bytes. A check byte of 7 shows as on with choice -1.
TEST(UserFrameForm, OversizedLengthsAreClampedToTheField) {
    FrameBytes record{};
    record[4] = 200;  // request header
    for (int i = 5; i < 13; ++i) record[i] = static_cast<std::uint8_t>(i);
    record[48] = 9;  // response constant
    record[58] = 4;  // response tail
    record[59] = 0x0d;
    record[28] = 7;  // request check beyond the list
    const UserFrameForm form = FormFromRecord(record);
    EXPECT_EQ(form.request.header, "05 06 07 08 09 0a 0b 0c ");
    EXPECT_EQ(form.response.constant.size(), 24u);
    EXPECT_EQ(form.response.tail, "0d 00 00 ");
    EXPECT_TRUE(form.request.checkOn);
    EXPECT_EQ(form.request.checkChoice, -1);
    FrameBytes packed = record;
    PackForm(form, 1, packed);
    // Packing writes the clamped lengths back, and choice -1 packs as 0.
    EXPECT_EQ(packed[4], 8);
    EXPECT_EQ(packed[28], 0);
    EXPECT_EQ(packed[58], 3);
}

TEST(UserFrameForm, ShowsEachDataUnit) {
    FrameBytes record{};
    record[13] = 0x40;  // request: bytes at 0x4002, count 0x20
    record[14] = 0x02;
    record[15] = 1;
    record[17] = 0x20;
    record[42] = 0x01;  // response: bits at 0x0100, count 10, offset 3
    record[44] = 2;
    record[46] = 10;
    record[47] = 3;
    const UserFrameForm form = FormFromRecord(record);
    EXPECT_TRUE(form.request.dataOn);
    // Addresses and counts show as four lower-case hex digits, and the unused unit keeps its
    // default text.
    EXPECT_EQ(form.request.address, "4002");
    EXPECT_TRUE(form.request.unitBytes);
    EXPECT_EQ(form.request.bytes, "0020");
    EXPECT_EQ(form.request.bits, "0016");
    EXPECT_EQ(form.request.offset, "0");
    EXPECT_EQ(form.response.address, "0100");
    EXPECT_FALSE(form.response.unitBytes);
    EXPECT_EQ(form.response.bytes, "0010");
    EXPECT_EQ(form.response.bits, "000a");
    EXPECT_EQ(form.response.offset, "3");

    // With data on, the address and unit radios are enabled, plus only the chosen unit's count,
    // and the offset only for bits.
    UserFrameSideEnabling bytesSide{.address = true, .unitRadios = true, .bytes = true};
    UserFrameSideEnabling bitsSide{.address = true, .unitRadios = true, .bits = true, .offset = true};
    EXPECT_EQ(EnablingOf(form.request), bytesSide);
    EXPECT_EQ(EnablingOf(form.response), bitsSide);
}

TEST(UserFrameValidation, EnterKeepsValuesOfAnUploadedRecord) {
    // Remembered texts start as shown, so a block that does not fit keeps its shown count
    // instead of becoming "0000".
    FrameBytes record{};
    record[13] = 0x03;  // request bytes at 0x3f0, count 0x20: past the input area
    record[14] = 0xF0;
    record[15] = 1;
    record[17] = 0x20;
    UserFrameForm form = FormFromRecord(record);
    RememberedTexts remembered;
    // RememberAll runs before ValidateAll so that a refused field falls back to its shown text.
    // Here 0x3f0 + 0x20 ends at 0x410.
    remembered.RememberAll(form);
    ValidateAll(form, remembered);
    EXPECT_EQ(form.request.bytes, "0020");
    EXPECT_EQ(form.request.address, "03f0");
}

TEST(UserFrameValidation, TipsByField) {
    // Bytes and Bits share one tip id.
    EXPECT_EQ(TipIdOf(FrameField::Header), 293);
    EXPECT_EQ(TipIdOf(FrameField::Address), 294);
    EXPECT_EQ(TipIdOf(FrameField::Bytes), 295);
    EXPECT_EQ(TipIdOf(FrameField::Bits), 295);
    EXPECT_EQ(TipIdOf(FrameField::Constant), 296);
    EXPECT_EQ(TipIdOf(FrameField::CheckList), 297);
    EXPECT_EQ(TipIdOf(FrameField::Tail), 298);
    EXPECT_EQ(TipIdOf(FrameField::Offset), 292);
}

TEST(UserFrameValidation, EnterCorrectsEveryEditOfBothSides) {
    UserFrameForm form;
    RememberedTexts remembered;
    remembered.RememberAll(form);
    for (FrameSide side : {FrameSide::Request, FrameSide::Response}) {
        UserFrameSideForm& s = form.Side(side);
        s.header = "0103";
        s.address = "4400";
        s.bytes = "12345";
        s.bits = "zz";
        s.offset = "9";
        s.constant = "1 2 ";
        s.tail = "0";
    }
    // Every typed text is refused, so each field falls back to what was remembered from a default
    // form. For example, 0x4400 is outside both areas and offset 9 is above 7.
    ValidateAll(form, remembered);
    for (FrameSide side : {FrameSide::Request, FrameSide::Response}) {
        const UserFrameSideForm& s = form.Side(side);
        EXPECT_EQ(s.header, "");
        EXPECT_EQ(s.address, "0000");
        EXPECT_EQ(s.bytes, "0010");
        EXPECT_EQ(s.bits, "0016");
        EXPECT_EQ(s.offset, "0");
        EXPECT_EQ(s.constant, "");
        EXPECT_EQ(s.tail, "0d 0a");
    }
}
