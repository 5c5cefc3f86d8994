#pragma once

#include <span>
#include <string>
#include <string_view>

// Project texts (node names, commands, every text a "*.chg" file carries) are bytes in a
// Windows code page: the one Windows takes as the system code page for the user's locale.
// The windows, the workbook and the messages show them as UTF-8 ("shown text"); file names
// are no project texts and never pass through here.

inline constexpr int kWesternCodePage = 1252;

// The pages project texts may be held in: 874, 932, 936, 949, 950 and 1250 to 1258.
std::span<const int> SupportedCodePages();
bool IsSupportedCodePage(int page);

// The system code page Windows gives the locale that the values of LC_ALL, LC_CTYPE and LANG
// name (in that order; the first that is set and not empty decides, null is unset). Language
// and territory decide, the character set does not: "zh_CN.UTF-8" is 936, "el_GR" 1253, "C"
// and every language without a page of its own 1252.
int CodePageOfLocale(const char* lcAll, const char* lcCtype, const char* lang);
// The same from this process's environment. The program's own C locale is never switched.
int CodePageOfEnvironment();
// The profile's setting ("CodePage=" under "[Project]") when it names a supported page,
// else `localePage`.
int ChosenCodePage(std::string_view setting, int localePage);

// The code page of the program's project texts: set once at start-up (the program and the
// test tools), and by tests, which restore it.
int CurrentCodePage();
void SetCurrentCodePage(int page);  // a page that is not supported is ignored

// Project bytes as UTF-8. Bytes that are no character of the page never vanish: each shows
// as U+FFFD (in Windows-1252 every byte is a character; the five it leaves undefined read as
// the C1 control of the same value, as Windows reads them).
std::string ShownText(std::string_view bytes, int page);
std::string ShownText(std::string_view bytes);  // in the current code page

// A shown text that must be UTF-8 but may not be (a file name in another encoding): every byte
// that starts no UTF-8 character is written as its octal escape ("\377"), the rest stays.
std::string ValidShownText(std::string_view text);

// Text turned into project bytes; a character the page cannot hold becomes '?' and sets `lost`.
struct CodePageBytes {
    std::string bytes;
    bool lost = false;
};
// From UTF-8 (a byte that is not UTF-8 counts as a character the page cannot hold).
CodePageBytes ProjectText(std::string_view shown, int page);
CodePageBytes ProjectText(std::string_view shown);  // in the current code page
// From UTF-16, as the project file's 16-bit texts hold it.
CodePageBytes ProjectTextFromUtf16(std::u16string_view text, int page);
