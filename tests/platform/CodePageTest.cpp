/*
 * Tests how the code page for project texts is chosen and used. It comes from the locale
 * variables, as Windows takes it from its system locale, unless a setting or profile entry
 * overrides it, and the current page is the default for conversions. Conversions between page
 * bytes and UTF-8 or UTF-16 are checked byte for byte. This covers the question mark for a
 * character a page cannot hold, U+FFFD for a byte that is no character, and octal escapes when
 * showing text that is not valid UTF-8.
 */
#include <gtest/gtest.h>

#include <cstdlib>
#include <optional>
#include <string>

#include "platform/CodePage.h"
#include "platform/ProfileFile.h"
#include "support/ScopedCodePage.h"
#include "support/ScopedEnvironment.h"
#include "support/TempDir.h"

namespace {

TEST(CodePage, FollowsTheLocaleAsWindowsFollowsTheSystemLocale) {
    struct Case {
        const char* lcAll;
        const char* lcCtype;
        const char* lang;
        int page;
    } cases[] = {
        {nullptr, nullptr, "zh_CN.UTF-8", 936},
        {nullptr, nullptr, "zh_SG.GB18030", 936},
        {nullptr, nullptr, "zh_TW.UTF-8", 950},
        {nullptr, nullptr, "zh_HK.Big5-HKSCS", 950},
        {nullptr, nullptr, "zh_MO", 950},
        {nullptr, nullptr, "ja_JP.eucJP", 932},
        {nullptr, nullptr, "ko_KR.UTF-8", 949},
        {nullptr, nullptr, "el_GR.UTF-8", 1253},
        {nullptr, nullptr, "el_CY", 1253},
        {nullptr, nullptr, "ru_RU.KOI8-R", 1251},
        {nullptr, nullptr, "uk_UA.UTF-8", 1251},
        {nullptr, nullptr, "bg_BG", 1251},
        {nullptr, nullptr, "kk_KZ", 1251},
        {nullptr, nullptr, "sr_RS.UTF-8", 1251},
        {nullptr, nullptr, "sr_RS.UTF-8@latin", 1250},
        {nullptr, nullptr, "sr_RS@latin", 1250},
        {nullptr, nullptr, "cs_CZ.UTF-8", 1250},
        {nullptr, nullptr, "pl_PL", 1250},
        {nullptr, nullptr, "hu_HU.ISO-8859-2", 1250},
        {nullptr, nullptr, "tr_TR.UTF-8", 1254},
        {nullptr, nullptr, "az_AZ", 1254},
        {nullptr, nullptr, "he_IL.UTF-8", 1255},
        {nullptr, nullptr, "ar_EG.UTF-8", 1256},
        {nullptr, nullptr, "fa_IR", 1256},
        {nullptr, nullptr, "lt_LT.UTF-8", 1257},
        {nullptr, nullptr, "et_EE", 1257},
        {nullptr, nullptr, "vi_VN", 1258},
        {nullptr, nullptr, "th_TH.UTF-8", 874},
        {nullptr, nullptr, "de_DE.UTF-8", 1252},
        {nullptr, nullptr, "en_US", 1252},
        {nullptr, nullptr, "C.UTF-8", 1252},
        {nullptr, nullptr, "C", 1252},
        {nullptr, nullptr, "POSIX", 1252},
        {nullptr, nullptr, nullptr, 1252},
        // The first variable that is set and not empty decides.
        {"el_GR.UTF-8", "zh_CN.UTF-8", "ja_JP.UTF-8", 1253},
        {"", "zh_CN.UTF-8", "ja_JP.UTF-8", 936},
        {nullptr, "", "ja_JP.UTF-8", 932},
        {"C", nullptr, "zh_CN.UTF-8", 1252},
    };
    // The language and territory pick the page. The @latin modifier moves Serbian from 1251 to
    // 1250. C, POSIX, other languages and no variable at all give 1252. In these cases the
    // encoding after the dot never changes the page, so ru_RU.KOI8-R still gives 1251.
    for (const Case& c : cases) {
        // An unset variable shows as -, so that an unset variable and an empty one can be told
        // apart in a failure.
        const std::string name = std::string(c.lcAll ? c.lcAll : "-") + " " + (c.lcCtype ? c.lcCtype : "-") +
                                 " " + (c.lang ? c.lang : "-");
        EXPECT_EQ(CodePageOfLocale(c.lcAll, c.lcCtype, c.lang), c.page) << name;
    }
}

TEST(CodePage, ReadsTheLocaleFromTheEnvironment) {
    // With LC_ALL unset, LC_CTYPE is chosen ahead of LANG, giving Korean, 949.
    ScopedEnvironment all("LC_ALL", std::nullopt);
    ScopedEnvironment ctype("LC_CTYPE", "ko_KR.UTF-8");
    ScopedEnvironment lang("LANG", "zh_CN.UTF-8");
    EXPECT_EQ(CodePageOfEnvironment(), 949);
}

TEST(CodePage, TheSettingOverTheLocale) {
    struct Case {
        const char* setting;
        int page;
    } cases[] = {
        {"936", 936},   {" 1253 ", 1253}, {"1252", 1252},           {"874", 874},
        {"", 1251},     {"65001", 1251},  {"1249", 1251},           {"0936x", 1251},
        {"-936", 1251}, {"utf-8", 1251},  {"99999999999999", 1251},
    };
    // A setting is used when, after trimming blanks, it is a supported page number. Anything else
    // gives the fallback passed in, here 1251: 65001, 1249, a sign, trailing letters, or a number
    // far past any page.
    for (const Case& c : cases) EXPECT_EQ(ChosenCodePage(c.setting, 1251), c.page) << '"' << c.setting << '"';
}

TEST(CodePage, TheProfileSettingOverTheLocale) {
    TempDir dir;
    // The profile file lives in the temporary folder as CodePageTest.conf, and LANG provides the
    // locale fallback 1251.
    ScopedEnvironment home("XDG_CONFIG_HOME", dir.path());
    ScopedEnvironment all("LC_ALL", std::nullopt);
    ScopedEnvironment ctype("LC_CTYPE", std::nullopt);
    ScopedEnvironment lang("LANG", "ru_RU.UTF-8");
    struct Case {
        const char* name;
        const char* file;  // nullptr: no file
        int page;
    } cases[] = {
        {"no file", nullptr, 1251},
        {"set", "[Web]\nSiteAddress=x\n[Project]\nCodePage=936\n", 936},
        {"blanks and quotes", "[Project]\n  CodePage = \"950\"\r\n", 950},
        {"another group", "[Web]\nCodePage=936\n", 1251},
        {"not a page", "[Project]\nCodePage=65001\n", 1251},
        {"commented out", "[Project]\n;CodePage=936\n", 1251},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Each case starts with no profile file, so a file written by an earlier case cannot carry
        // over.
        std::remove(ProfilePath("CodePageTest").c_str());
        if (c.file) TempDir::Write(dir.File("CodePageTest.conf"), c.file);
        // Only CodePage in the [Project] group counts. Blanks around = and quotes around the value
        // are stripped, a line starting with ; is ignored, and an unsupported value falls back to
        // the locale.
        EXPECT_EQ(ProfileCodePage("CodePageTest"), c.page);
    }
}

TEST(CodePage, CurrentPageTakesSupportedPagesOnly) {
    ScopedCodePage restore(936);
    EXPECT_EQ(CurrentCodePage(), 936);
    // 65001 is ignored, so 936 stays current, while 1253, one of the 14 supported pages, is taken.
    SetCurrentCodePage(65001);
    EXPECT_EQ(CurrentCodePage(), 936);
    SetCurrentCodePage(1253);
    EXPECT_EQ(CurrentCodePage(), 1253);
    EXPECT_EQ(SupportedCodePages().size(), 14u);
}

// Vectors worked out from the code page tables, one word a page.
TEST(CodePage, ConvertsEachPageByteExact) {
    struct Case {
        int page;
        std::string bytes;
        std::string utf8;
    } cases[] = {
        {936, "\xBD\xDA\xB5\xE3-1", "\xE8\x8A\x82\xE7\x82\xB9-1"},                               // 节点-1
        {936, "\x80", "\xE2\x82\xAC"},                                                           // euro sign
        {950, "\xB8\x60\xC2\x49", "\xE7\xAF\x80\xE9\xBB\x9E"},                                   // 節點
        {932, "\x83\x6D\x81\x5B\x83\x68", "\xE3\x83\x8E\xE3\x83\xBC\xE3\x83\x89"},               // ノード
        {949, "\xB3\xEB\xB5\xE5", "\xEB\x85\xB8\xEB\x93\x9C"},                                   // 노드
        {1253, "\xCA\xFC\xEC\xE2\xEF\xF2", "\xCE\x9A\xCF\x8C\xCE\xBC\xCE\xB2\xCE\xBF\xCF\x82"},  // Κόμβος
        {1251, "\xD3\xE7\xE5\xEB", "\xD0\xA3\xD0\xB7\xD0\xB5\xD0\xBB"},                          // Узел
        {1250, "W\xEAze\xB3", "W\xC4\x99ze\xC5\x82"},                                            // Węzeł
        {1254, "D\xFC\xF0\xFCm", "D\xC3\xBC\xC4\x9F\xC3\xBCm"},                                  // Düğüm
        {1255, "\xF6\xE5\xEE\xFA", "\xD7\xA6\xD7\x95\xD7\x9E\xD7\xAA"},                          // צומת
        {1256, "\xDA\xDE\xCF\xC9", "\xD8\xB9\xD9\x82\xD8\xAF\xD8\xA9"},                          // عقدة
        {1257, "S\xF5lm", "S\xC3\xB5lm"},                                                        // Sõlm
        {1258, "N\xFAt", "N\xC3\xBAt"},                                                          // Nút
        {874, "\xE2\xCB\xB9\xB4", "\xE0\xB9\x82\xE0\xB8\xAB\xE0\xB8\x99\xE0\xB8\x94"},  // โหนด
        {1252, "Nod\xE9\x80", "Nod\xC3\xA9\xE2\x82\xAC"},                               // Nodé€
        {1252, "\x81\x9F", "\xC2\x81\xC5\xB8"},  // an undefined byte reads as its C1 control
    };
    // Each vector is checked both ways: the bytes give the UTF-8 text, and the text gives the same
    // bytes back with nothing lost.
    for (const Case& c : cases) {
        SCOPED_TRACE(c.page);
        EXPECT_EQ(ShownText(c.bytes, c.page), c.utf8);
        const CodePageBytes back = ProjectText(c.utf8, c.page);
        EXPECT_EQ(back.bytes, c.bytes);
        EXPECT_FALSE(back.lost);
    }
}

// Bytes 0 to 0x7F read and write the same in every supported page.
TEST(CodePage, AsciiReadsAlikeInEveryPage) {
    std::string ascii;
    for (int c = 0; c < 0x80; ++c) ascii += static_cast<char>(c);
    for (const int page : SupportedCodePages()) {
        EXPECT_EQ(ShownText(ascii, page), ascii) << page;
        EXPECT_EQ(ProjectText(ascii, page).bytes, ascii) << page;
    }
}

TEST(CodePage, ACharacterThePageCannotHoldBecomesAQuestionMark) {
    struct Case {
        int page;
        std::string utf8;
        std::string bytes;
    } cases[] = {
        {1252, "\xE6\xBC\xA2-1", "?-1"},                                       // 漢
        {1252, "\xCE\x9A\xCF\x8C\xCE\xBC\xCE\xB2\xCE\xBF\xCF\x82", "??????"},  // Κόμβος
        {936, "\xF0\x9F\x98\x80!", "?!"},                                      // an emoji
        {1253, "\xE8\x8A\x82", "?"},                                           // 节
        {949, "A\xEF\xBF\xBD", "A?"},                                          // U+FFFD itself
        {1251, "\xFF", "?"},                                                   // not UTF-8 at all
    };
    // Each character the page cannot hold becomes one ?, whatever its UTF-8 length, and lost is
    // set. U+FFFD gets no byte of its own, and a byte that is not UTF-8 at all also becomes ?.
    for (const Case& c : cases) {
        SCOPED_TRACE(c.page);
        const CodePageBytes out = ProjectText(c.utf8, c.page);
        EXPECT_EQ(out.bytes, c.bytes);
        EXPECT_TRUE(out.lost);
    }
}

// Bytes that are no character of the page show as U+FFFD, one each, and take nothing with them.
TEST(CodePage, BytesThatAreNoCharacterStayVisible) {
    const std::string mark = "\xEF\xBF\xBD";
    struct Case {
        int page;
        std::string bytes;
        std::string utf8;
    } cases[] = {
        {936,
         "A\xFF"
         "B",
         "A" + mark + "B"},
        {936, "\xBD\xDA\xBD", "\xE8\x8A\x82" + mark},  // a lead byte at the end
        {932,
         "\x80"
         "1",
         mark + "1"},
        {950, "x\xFF\xFFy", "x" + mark + mark + "y"},
        {1253,
         "a\xAA"
         "b",
         "a" + mark + "b"},
        {1258,
         "a\x81"
         "b",
         "a" + mark + "b"},  // the letter before is not held back and lost
    };
    // A lead byte at the end, or a lead byte followed by a byte that cannot trail it, becomes one
    // U+FFFD. The byte after it is read afresh, so the B in the first case survives.
    for (const Case& c : cases) {
        SCOPED_TRACE(c.page);
        EXPECT_EQ(ShownText(c.bytes, c.page), c.utf8);
    }
}

TEST(CodePage, SixteenBitTextsBecomeProjectBytes) {
    struct Case {
        int page;
        std::u16string text;
        std::string bytes;
        bool lost;
    } cases[] = {
        {936, kWideNodeName, kGbkNodeName, false},
        {1252, kWideNodeName, "?\?-1", true},
        {1253, u"\u039A\u03CC\u03BC\u03B2\u03BF\u03C2", "\xCA\xFC\xEC\xE2\xEF\xF2", false},
        {1252, u"A\u00E9\u20AC", "A\xE9\x80", false},
        {1252, u"\u0081", "\x81", false},
        // a surrogate pair is one character, a lone surrogate none: one '?' each
        {936,
         u"\xD83D\xDE00"
         u"B",
         "?B", true},
        {936, std::u16string(1, u'\xDC00') + u"B", "?B", true},
    };
    // A UTF-16 surrogate pair is decoded into one character before conversion, so the emoji gives
    // a single ?. The ?\? in the 1252 case keeps the two question marks from forming a trigraph.
    for (const Case& c : cases) {
        SCOPED_TRACE(c.page);
        const CodePageBytes out = ProjectTextFromUtf16(c.text, c.page);
        EXPECT_EQ(out.bytes, c.bytes);
        EXPECT_EQ(out.lost, c.lost);
    }
}

// With 936 current, the forms without a page argument convert with it.
TEST(CodePage, TheCurrentPageIsTheDefault) {
    ScopedCodePage chinese(936);
    EXPECT_EQ(ShownText(kGbkNodeName), kChineseNodeName);
    EXPECT_EQ(ProjectText(kChineseNodeName).bytes, kGbkNodeName);
}

TEST(CodePage, ValidShownTextEscapesBytesThatAreNotUtf8) {
    struct Case {
        std::string text;
        std::string shown;
    } cases[] = {
        {"Pr\xC3\xBC"
         "fstand \xE6\xBC\xA2\xE5\xAD\x97.chg",
         "Pr\xC3\xBC"
         "fstand \xE6\xBC\xA2\xE5\xAD\x97.chg"},
        {"a\xFF"
         "b",
         "a\\377b"},
        {"\xC0\xAF", "\\300\\257"},           // an overlong slash
        {"\xED\xA0\x80", "\\355\\240\\200"},  // a surrogate
        {"\xF0\x9F\x98\x80", "\xF0\x9F\x98\x80"},
        {"\xE6\xBC", "\\346\\274"},  // cut short
        {"C:\\dir", "C:\\dir"},      // a backslash stays one
    };
    // Valid UTF-8, four-byte sequences included, passes unchanged, and a backslash stays a single
    // backslash. Each byte of an invalid sequence becomes a backslash and three octal digits, so
    // 0xFF shows as \377.
    for (const Case& c : cases) EXPECT_EQ(ValidShownText(c.text), c.shown);
}

}  // namespace
