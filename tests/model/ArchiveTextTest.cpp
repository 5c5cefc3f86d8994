/*
 * Round-trips texts, numbers and class tags through ArchiveWriter and ArchiveReader. A text
 * carries a length prefix whose form grows with the length, and a 16-bit text is marked by FF FE
 * FF and converted to the current code page on reading. The reader keeps a position and a first
 * error: once a read fails, every later read returns zero or empty without moving, and ok() and
 * error() report that first failure. Class tags share one counter with objects, so a later object
 * of an already written class is written as a short back-reference.
 */
#include <gtest/gtest.h>

#include <string>

#include "model/ArchiveReader.h"
#include "model/ArchiveWriter.h"
#include "support/ByteBuilder.h"
#include "support/ScopedCodePage.h"

namespace {

// Reads a single text from the bytes and, when asked, reports whether the read succeeded and how
// many bytes were left after it.
std::string ReadOneText(const std::vector<std::uint8_t>& bytes, bool* ok = nullptr,
                        std::size_t* left = nullptr) {
    ArchiveReader ar(bytes);
    std::string text = ar.Text();
    if (ok) *ok = ar.ok();
    if (left) *left = ar.Remaining();
    return text;
}

}  // namespace

// Lengths up to 254 fit in one byte. FF followed by a 16-bit length covers 255..65533, because the
// words FFFE and FFFF serve as markers. From 65534 on, FF FFFF comes before a 32-bit length, so
// 70000 = 0x00011170 is written 70 11 01 00.
TEST(ArchiveText, PrefixFormsByLength) {
    struct Case {
        std::size_t length;
        const char* prefix;
    } cases[] = {
        {0, "00"},
        {1, "01"},
        {254, "FE"},
        {255, "FF FF 00"},
        {256, "FF 00 01"},
        {65533, "FF FD FF"},
        {65534, "FF FF FF FE FF 00 00"},
        {65535, "FF FF FF FF FF 00 00"},
        {70000, "FF FF FF 70 11 01 00"},
    };
    for (const Case& c : cases) {
        const std::string text(c.length, 'x');
        ArchiveWriter w;
        w.Text(text);
        const auto expected = ByteBuilder().Hex(c.prefix).Ascii(text).bytes();
        EXPECT_EQ(w.bytes(), expected) << c.length << ": " << FirstDifference(w.bytes(), expected);

        bool ok = false;
        std::size_t left = 1;
        EXPECT_EQ(ReadOneText(expected, &ok, &left), text) << c.length;
        EXPECT_TRUE(ok);
        EXPECT_EQ(left, 0u);
    }
}

// The writer always picks the shortest form, but the reader takes any form whose value fits,
// including an empty text behind a word prefix.
TEST(ArchiveText, ReaderAcceptsLongerPrefixesThanNeeded) {
    EXPECT_EQ(ReadOneText(ByteBuilder().Hex("FF 03 00").Ascii("abc")), "abc");
    EXPECT_EQ(ReadOneText(ByteBuilder().Hex("FF FF FF 03 00 00 00").Ascii("abc")), "abc");
    EXPECT_EQ(ReadOneText(ByteBuilder().Hex("FF 00 00")), "");
}

// Bytes are copied as they are, with no code-page or line-end change.
TEST(ArchiveText, KeepsRawBytes) {
    const std::string raw("\x00\xFF\x80\r\n", 5);
    ArchiveWriter w;
    w.Text(raw);
    EXPECT_EQ(w.bytes(), ByteBuilder().Hex("05 00 FF 80 0D 0A").bytes());
    EXPECT_EQ(ReadOneText(w.bytes()), raw);
}

// After the marker, the character count takes the same forms as an 8-bit length. Each 16-bit
// character becomes one byte, and a character with no byte in the code page, or a surrogate,
// becomes '?'.
TEST(ArchiveText, ReadsUtf16AsWindows1252ByDefault) {
    struct Case {
        const char* bytes;
        std::string text;
    } cases[] = {
        {"FF FE FF 00", ""},
        // 'A', e-acute, euro sign
        {"FF FE FF 03 41 00 E9 00 AC 20", "A\xE9\x80"},
        // CJK character, a surrogate pair and a lone surrogate: one '?' each
        {"FF FE FF 05 2D 4E 3D D8 00 DE 00 DC 42 00", "???B"},
        // U+0081 is kept as byte 0x81; U+0080 has no byte; U+0178 is 0x9F; U+00FF is 0xFF
        {"FF FE FF 04 81 00 80 00 78 01 FF 00", "\x81?\x9F\xFF"},
        // a word length and a 32-bit length after the marker
        {"FF FE FF FF 02 00 41 00 42 00", "AB"},
        {"FF FE FF FF FF FF 02 00 00 00 41 00 42 00", "AB"},
    };
    for (const Case& c : cases) {
        bool ok = false;
        std::size_t left = 1;
        EXPECT_EQ(ReadOneText(ByteBuilder().Hex(c.bytes), &ok, &left), c.text) << c.bytes;
        EXPECT_TRUE(ok) << c.bytes;
        EXPECT_EQ(left, 0u) << c.bytes;
    }

    // 256 characters need the word form after the marker: FF, then the word 0100.
    ByteBuilder longText;
    longText.Hex("FF FE FF FF 00 01");
    for (int i = 0; i < 256; ++i) longText.Hex("61 00");
    EXPECT_EQ(ReadOneText(longText), std::string(256, 'a'));
}

// Every length that runs past the data is refused with an empty result and an error text. A UTF-16
// count of n needs 2n bytes, so 2 characters behind 2 bytes fail.
TEST(ArchiveText, RefusesLengthsPastTheEnd) {
    const char* cases[] = {
        "",                         // no prefix
        "03 61 62",                 // one byte short
        "FF",                       // prefix cut inside
        "FF 05",                    //
        "FF FF FF 05 00",           //
        "FF 00 01 61",              // 256 announced
        "FF FF FF FF FF FF 7F 61",  // two gigabytes announced: refused before allocating
        "FF FF FF FF FF FF FF",     // the largest length has no meaning here
        "FF FE FF 02 41 00",        // UTF-16 counts 16-bit characters
        "FF FE FF 01 41",           //
        "FF FE FF FF FF FF FF FF FF 7F",
    };
    for (const char* c : cases) {
        const auto bytes = ByteBuilder().Hex(c).bytes();
        ArchiveReader ar(bytes);
        EXPECT_EQ(ar.Text(), "") << c;
        EXPECT_FALSE(ar.ok()) << c;
        EXPECT_FALSE(ar.error().empty()) << c;
    }
}

// 3 bytes cannot hold a 4-byte Int, so the read fails and the position stays at the start; a later
// Fail does not replace the first message.
TEST(ArchiveReader, FailureSticks) {
    const auto bytes = ByteBuilder().Hex("01 02 03").bytes();
    ArchiveReader ar(bytes);
    EXPECT_EQ(ar.Int(), 0);
    EXPECT_FALSE(ar.ok());
    EXPECT_EQ(ar.error(), "file ends early");
    // Later reads neither succeed nor move on.
    EXPECT_EQ(ar.Byte(), 0);
    EXPECT_EQ(ar.Remaining(), 3u);
    ar.Fail("other reason");
    EXPECT_EQ(ar.error(), "file ends early");
}

// Numbers are little-endian, so 34 12 is 0x1234 and 2C 01 00 00 is 300. Int is signed, so four FF
// bytes give -1.
TEST(ArchiveReader, LittleEndianPrimitives) {
    const auto bytes = ByteBuilder().Hex("7F 34 12 FF FF FF FF 2C 01 00 00").bytes();
    ArchiveReader ar(bytes);
    EXPECT_EQ(ar.Byte(), 0x7F);
    EXPECT_EQ(ar.Word(), 0x1234);
    EXPECT_EQ(ar.Int(), -1);
    EXPECT_EQ(ar.Int(), 300);
    EXPECT_TRUE(ar.ok());
    EXPECT_EQ(ar.Remaining(), 0u);
}

// A new class is written as FF FF, a 16-bit schema, a 16-bit name length and the name; it takes
// one number and its object the next. A repeated class is written as its number with the top bit
// set, 03 80 for class 3, and each object still uses up a number, so class a keeps number 1.
TEST(ArchiveWriter, NumbersClassesAndObjectsWithOneCounter) {
    constexpr ArchiveClass a{"FIELDBUS", 1};
    constexpr ArchiveClass b{"CONFIG", 1};
    ArchiveWriter w;
    w.ObjectTag(a);  // class 1, object 2
    w.ObjectTag(b);  // class 3, object 4
    w.ObjectTag(b);  // object 5
    w.ObjectTag(a);  // object 6
    EXPECT_EQ(w.bytes(), ByteBuilder()
                             .Hex("FF FF 01 00 08 00")
                             .Ascii("FIELDBUS")
                             .Hex("FF FF 01 00 06 00")
                             .Ascii("CONFIG")
                             .Hex("03 80 01 80")
                             .bytes());

    // The reader matches each new class name against the known list and resolves back-references
    // by the same numbering.
    const ArchiveClass known[] = {a, b};
    ArchiveReader r(w.bytes());
    for (const char* name : {"FIELDBUS", "CONFIG", "CONFIG", "FIELDBUS"}) {
        const ArchiveClass* cls = r.ObjectTag(known);
        ASSERT_NE(cls, nullptr) << r.error();
        EXPECT_EQ(cls->name, name);
    }
    EXPECT_EQ(r.Remaining(), 0u);
}

// A 16-bit text becomes bytes of the current code page; the reader notes characters it lost.
TEST(ArchiveText, ReadsUtf16InTheCurrentCodePage) {
    const char* const wideNode = "FF FE FF 04 82 82 B9 70 2D 00 31 00";  // 节点-1
    struct Case {
        int page;
        const char* bytes;
        std::string text;
        bool lost;
    } cases[] = {
        {936, wideNode, "\xBD\xDA\xB5\xE3-1", false},
        {950, wideNode, "?\?-1", true},  // simplified letters, which Big5 has not
        {1252, wideNode, "?\?-1", true},
        {1253, "FF FE FF 06 9A 03 CC 03 BC 03 B2 03 BF 03 C2 03", "\xCA\xFC\xEC\xE2\xEF\xF2",
         false},  // Κόμβος
        {1252, "FF FE FF 06 9A 03 CC 03 BC 03 B2 03 BF 03 C2 03", "??????", true},
        {936, "03 41 42 43", "ABC", false},  // 8-bit texts are taken as they are
    };
    // Each case selects its code page for its own scope, so the conversion depends on it while
    // 8-bit texts are left alone. LostCharacters tells whether a '?' came from a character the
    // page lacks.
    for (const Case& c : cases) {
        SCOPED_TRACE(std::to_string(c.page) + " " + c.bytes);
        ScopedCodePage page(c.page);
        const std::vector<std::uint8_t> bytes = ByteBuilder().Hex(c.bytes).bytes();
        ArchiveReader ar(bytes);
        EXPECT_EQ(ar.Text(), c.text);
        EXPECT_TRUE(ar.ok());
        EXPECT_EQ(ar.LostCharacters(), c.lost);
    }
}
