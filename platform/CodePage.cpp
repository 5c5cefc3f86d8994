/*
 * Converts between a code page's bytes and UTF-8 shown text for the 14 pages of kSupportedPages,
 * and keeps a process-wide current page. ShownText turns bytes into UTF-8, and ProjectText turns
 * UTF-8 back into bytes. When a character has no byte form, ProjectText writes '?' and sets
 * CodePageBytes::lost. ASCII input passes through unchanged. The Western page is converted by a
 * table here; the other pages go through iconv, and where a converter cannot be opened only ASCII
 * survives. The current page comes from a setting or the locale variables and is stored atomically
 * so any thread can read it.
 */
#include "platform/CodePage.h"

#include <iconv.h>

#include <algorithm>
#include <array>
#include <atomic>
#include <cctype>
#include <cerrno>
#include <cstdint>
#include <cstdlib>
#include <optional>

namespace {

constexpr std::array<int, 14> kSupportedPages = {874,  932,  936,  949,  950,  1250, 1251,
                                                 1252, 1253, 1254, 1255, 1256, 1257, 1258};

// Holds the Western page until SetCurrentCodePage stores another supported page; it is atomic so
// readers on other threads see a whole value.
std::atomic<int> g_currentPage{kWesternCodePage};

// ---- UTF-8 ----

constexpr char32_t kReplacement = 0xFFFD;

// Encodes ch in 1 to 4 UTF-8 bytes according to its range; e.g. 0xE9 is below 0x800, so it becomes
// the two bytes 0xC3 0xA9.
void AppendUtf8(std::string& out, char32_t ch) {
    if (ch < 0x80) {
        out += static_cast<char>(ch);
    } else if (ch < 0x800) {
        out += static_cast<char>(0xC0 | (ch >> 6));
        out += static_cast<char>(0x80 | (ch & 0x3F));
    } else if (ch < 0x10000) {
        out += static_cast<char>(0xE0 | (ch >> 12));
        out += static_cast<char>(0x80 | ((ch >> 6) & 0x3F));
        out += static_cast<char>(0x80 | (ch & 0x3F));
    } else {
        out += static_cast<char>(0xF0 | (ch >> 18));
        out += static_cast<char>(0x80 | ((ch >> 12) & 0x3F));
        out += static_cast<char>(0x80 | ((ch >> 6) & 0x3F));
        out += static_cast<char>(0x80 | (ch & 0x3F));
    }
}

struct Decoded {
    std::optional<char32_t> ch;  // none: the bytes are no UTF-8 character
    std::size_t length = 1;      // bytes taken
};

// The UTF-8 character at the start of `text` (not empty). A byte that starts no
// well-formed character is taken alone.
Decoded DecodeUtf8(std::string_view text) {
    const auto byte = [&text](std::size_t i) { return static_cast<unsigned char>(text[i]); };
    const unsigned char lead = byte(0);
    if (lead < 0x80) return {lead, 1};
    std::size_t length = 0;
    char32_t ch = 0;
    char32_t least = 0;
    // The lead byte's payload bits start ch, and least is the smallest value a sequence of this
    // length may encode; 0xC0, 0xC1 and leads above 0xF4 are refused.
    if (lead >= 0xC2 && lead <= 0xDF) {
        length = 2, ch = lead & 0x1F, least = 0x80;
    } else if (lead >= 0xE0 && lead <= 0xEF) {
        length = 3, ch = lead & 0x0F, least = 0x800;
    } else if (lead >= 0xF0 && lead <= 0xF4) {
        length = 4, ch = lead & 0x07, least = 0x10000;
    } else {
        // Stray continuation bytes and invalid leads decode to nothing, with the default length of
        // one byte.
        return {};
    }
    // A sequence cut off by the end of the text fails, so the caller takes just the lead byte.
    if (text.size() < length) return {};
    for (std::size_t i = 1; i < length; ++i) {
        // Each continuation byte must have the form 10xxxxxx and adds six bits; e.g. E2 82 AC
        // builds 0x2, then 0x82, then 0x20AC.
        if ((byte(i) & 0xC0) != 0x80) return {};
        ch = (ch << 6) | (byte(i) & 0x3F);
    }
    // Refuses overlong forms (E0 80 80 gives 0, which is below 0x800), values past U+10FFFF, and
    // UTF-16 surrogates.
    if (ch < least || ch > 0x10FFFF || (ch >= 0xD800 && ch <= 0xDFFF)) return {};
    return {ch, length};
}

// Callers pass text that passes this test through without converting it.
bool IsAscii(std::string_view text) {
    return std::all_of(text.begin(), text.end(), [](char c) { return static_cast<unsigned char>(c) < 0x80; });
}

// ---- Windows-1252, by table: every byte is a character ----

// Characters of bytes 0x80..0x9F. The five bytes Windows-1252 leaves undefined
// map to the C1 control of the same value, as Windows converts them.
constexpr std::array<char16_t, 32> kHighControls = {
    0x20AC, 0x0081, 0x201A, 0x0192, 0x201E, 0x2026, 0x2020, 0x2021, 0x02C6, 0x2030, 0x0160,
    0x2039, 0x0152, 0x008D, 0x017D, 0x008F, 0x0090, 0x2018, 0x2019, 0x201C, 0x201D, 0x2022,
    0x2013, 0x2014, 0x02DC, 0x2122, 0x0161, 0x203A, 0x0153, 0x009D, 0x017E, 0x0178,
};

// Gives the byte for ch: 0x00-0x7F and 0xA0-0xFF are their own byte, and 0x80-0x9F are found by
// searching kHighControls; anything else has no byte.
std::optional<char> Western(char32_t ch) {
    if (ch < 0x80 || (ch >= 0xA0 && ch <= 0xFF)) return static_cast<char>(ch);
    for (std::size_t i = 0; i < kHighControls.size(); ++i) {
        if (kHighControls[i] == ch) return static_cast<char>(0x80 + i);
    }
    return std::nullopt;
}

std::string ShownWestern(std::string_view bytes) {
    std::string out;
    out.reserve(bytes.size());
    for (const char byte : bytes) {
        const auto b = static_cast<unsigned char>(byte);
        // Bytes 0x80 to 0x9F take their character from the table, and every other byte is its own
        // code point; e.g. 0xE9 becomes U+00E9.
        AppendUtf8(out, b >= 0x80 && b < 0xA0 ? kHighControls[b - 0x80] : b);
    }
    return out;
}

CodePageBytes WesternText(std::string_view shown) {
    CodePageBytes out;
    out.bytes.reserve(shown.size());
    while (!shown.empty()) {
        const Decoded d = DecodeUtf8(shown);
        // Malformed UTF-8 and characters without a byte both become '?' and set lost; d.length is
        // always at least 1, so the loop advances.
        const std::optional<char> byte = d.ch ? Western(*d.ch) : std::nullopt;
        out.bytes += byte.value_or('?');
        out.lost |= !byte;
        shown.remove_prefix(d.length);
    }
    return out;
}

// ---- the other pages, through the C library's converters ----

// The C library's converter of a page that has no table here.
std::string ConverterName(int page) {
    // e.g. page 1251 gives "CP1251".
    return "CP" + std::to_string(page);
}

class Converter {
public:
    // iconv_open returns (iconv_t)-1 on failure; ok() reports this, and both users fall back to
    // their ASCII-only path when it is false.
    Converter(const std::string& to, const std::string& from)
        : m_cd(::iconv_open(to.c_str(), from.c_str())) {}
    ~Converter() {
        if (m_cd != Invalid()) ::iconv_close(m_cd);
    }
    Converter(const Converter&) = delete;
    Converter& operator=(const Converter&) = delete;

    bool ok() const { return m_cd != Invalid(); }

    // Runs `input` through. Where it cannot be converted, what the converter holds back is
    // written first, then `bad` appends a replacement and says how many bytes it takes.
    template <class Bad>
    std::string Run(std::string_view input, Bad bad) {
        std::string out;
        out.reserve(input.size() * 2);
        // iconv takes its input pointer as a non-const char pointer but only reads through it.
        char* in = const_cast<char*>(input.data());
        std::size_t left = input.size();
        while (left > 0) {
            char* at = m_chunk.data();
            std::size_t room = m_chunk.size();
            // Converts into the 256-byte m_chunk, so long input takes several rounds; E2BIG only
            // means the chunk filled.
            const std::size_t result = ::iconv(m_cd, &in, &left, &at, &room);
            // errno is saved at once, before the append can change it.
            const int error = errno;
            out.append(m_chunk.data(), static_cast<std::size_t>(at - m_chunk.data()));
            // Only a real failure (an invalid or incomplete sequence) with input left goes on to
            // the replacement; success, a full chunk or used-up input loops again.
            if (result != static_cast<std::size_t>(-1) || error == E2BIG || left == 0) continue;
            Flush(out);  // also starts the converter afresh
            // taken is capped at left, so a replacement that claims more bytes than remain cannot
            // step past the input.
            const std::size_t taken = std::min(left, bad(std::string_view(in, left), out));
            in += taken;
            left -= taken;
        }
        // Writes any bytes that return the output to its initial shift state.
        Flush(out);
        return out;
    }

private:
    static iconv_t Invalid() { return reinterpret_cast<iconv_t>(-1); }

    // iconv with null input emits the reset sequence and returns the converter to its initial
    // state; the call repeats while the chunk is too small.
    void Flush(std::string& out) {
        for (;;) {
            char* at = m_chunk.data();
            std::size_t room = m_chunk.size();
            const std::size_t result = ::iconv(m_cd, nullptr, nullptr, &at, &room);
            const int error = errno;
            out.append(m_chunk.data(), static_cast<std::size_t>(at - m_chunk.data()));
            if (result != static_cast<std::size_t>(-1) || error != E2BIG) return;
        }
    }

    iconv_t m_cd;
    std::array<char, 256> m_chunk{};
};

std::string ShownByConverter(std::string_view bytes, int page) {
    // Each unconvertible position becomes one U+FFFD and skips a single byte, after which
    // conversion resumes.
    const auto replace = [](std::string_view, std::string& out) {
        AppendUtf8(out, kReplacement);
        return std::size_t{1};
    };
    Converter converter("UTF-8", ConverterName(page));
    if (converter.ok()) return converter.Run(bytes, replace);
    // Without the converter only ASCII reads as itself.
    std::string out;
    // Fallback: ASCII bytes are kept and every other byte becomes one U+FFFD.
    for (std::size_t i = 0; i < bytes.size(); ++i) {
        if (static_cast<unsigned char>(bytes[i]) < 0x80)
            out += bytes[i];
        else
            replace(bytes.substr(i), out);
    }
    return out;
}

CodePageBytes ProjectTextByConverter(std::string_view shown, int page) {
    CodePageBytes out;
    // Replaces a whole unconvertible UTF-8 character (or one byte, if it is malformed) with a
    // single '?' and marks the result lost.
    const auto question = [&out](std::string_view rest, std::string& bytes) {
        bytes += '?';
        out.lost = true;
        return DecodeUtf8(rest).length;
    };
    Converter converter(ConverterName(page), "UTF-8");
    if (converter.ok()) {
        out.bytes = converter.Run(shown, question);
        return out;
    }
    // Without a converter only ASCII characters survive; every other character or malformed byte
    // gives one '?'.
    while (!shown.empty()) {
        const Decoded d = DecodeUtf8(shown);
        if (d.ch && *d.ch < 0x80)
            out.bytes += static_cast<char>(*d.ch);
        else
            question(shown, out.bytes);
        shown.remove_prefix(d.length);
    }
    return out;
}

// ---- locales ----

struct LocaleName {
    std::string language;   // lower case
    std::string territory;  // upper case
    std::string modifier;   // lower case
};

// "language[_territory][.charset][@modifier]"
LocaleName ParseLocale(std::string_view name) {
    // e.g. "sr_RS.UTF-8@Latin" gives language "sr", territory "RS" and modifier "latin".
    LocaleName parts;
    const std::size_t at = name.find('@');
    if (at != std::string_view::npos) {
        for (char c : name.substr(at + 1))
            parts.modifier += static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
        name = name.substr(0, at);
    }
    // Drops the charset; when there is no '.', npos keeps the whole name.
    name = name.substr(0, name.find('.'));
    const std::size_t underscore = name.find('_');
    for (char c : name.substr(0, underscore))
        parts.language += static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    if (underscore != std::string_view::npos)
        for (char c : name.substr(underscore + 1))
            parts.territory += static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
    return parts;
}

struct LanguagePage {
    std::string_view language;
    int page;
};

// Languages whose Windows locales all share one system code page.
constexpr LanguagePage kLanguagePages[] = {
    {"ja", 932},  {"ko", 949},  {"el", 1253}, {"ru", 1251}, {"uk", 1251}, {"be", 1251}, {"bg", 1251},
    {"mk", 1251}, {"kk", 1251}, {"ky", 1251}, {"tt", 1251}, {"mn", 1251}, {"cs", 1250}, {"sk", 1250},
    {"pl", 1250}, {"hu", 1250}, {"sl", 1250}, {"hr", 1250}, {"ro", 1250}, {"sq", 1250}, {"bs", 1250},
    {"tr", 1254}, {"az", 1254}, {"he", 1255}, {"ar", 1256}, {"fa", 1256}, {"ur", 1256}, {"lt", 1257},
    {"lv", 1257}, {"et", 1257}, {"vi", 1258}, {"th", 874},
};

// For Chinese the territory decides: TW, HK and MO give 950, and any other gives 936. Languages
// not in the table give the Western page.
int PageOfLocaleName(std::string_view name) {
    const LocaleName locale = ParseLocale(name);
    if (locale.language == "zh") {
        const bool traditional =
            locale.territory == "TW" || locale.territory == "HK" || locale.territory == "MO";
        return traditional ? 950 : 936;
    }
    // Serbian in Latin letters is Central European; in Cyrillic, Cyrillic.
    if (locale.language == "sr") return locale.modifier == "latin" ? 1250 : 1251;
    for (const LanguagePage& entry : kLanguagePages)
        if (entry.language == locale.language) return entry.page;
    return kWesternCodePage;
}

}  // namespace

std::span<const int> SupportedCodePages() {
    return kSupportedPages;
}

bool IsSupportedCodePage(int page) {
    return std::find(kSupportedPages.begin(), kSupportedPages.end(), page) != kSupportedPages.end();
}

int CodePageOfLocale(const char* lcAll, const char* lcCtype, const char* lang) {
    // The first variable that is set and not empty wins, in POSIX order LC_ALL, LC_CTYPE, LANG;
    // e.g. with LC_ALL empty and LANG=ja_JP.UTF-8 the result is 932.
    for (const char* value : {lcAll, lcCtype, lang})
        if (value && *value) return PageOfLocaleName(value);
    return kWesternCodePage;
}

int CodePageOfEnvironment() {
    return CodePageOfLocale(std::getenv("LC_ALL"), std::getenv("LC_CTYPE"), std::getenv("LANG"));
}

int ChosenCodePage(std::string_view setting, int localePage) {
    const auto blank = [](char c) { return c == ' ' || c == '\t'; };
    while (!setting.empty() && blank(setting.front())) setting.remove_prefix(1);
    while (!setting.empty() && blank(setting.back())) setting.remove_suffix(1);
    // After blanks and tabs are trimmed, the setting is used only if it is 1 to 5 digits naming a
    // supported page. Five digits keep atoi from overflowing. e.g. " 1251 " gives 1251, while
    // "1251x" or "65001" gives the locale page.
    if (setting.empty() || setting.size() > 5 ||
        !std::all_of(setting.begin(), setting.end(), [](char c) { return c >= '0' && c <= '9'; }))
        return localePage;
    const int page = std::atoi(std::string(setting).c_str());
    return IsSupportedCodePage(page) ? page : localePage;
}

int CurrentCodePage() {
    return g_currentPage.load();
}

void SetCurrentCodePage(int page) {
    // An unsupported page is ignored, and the current page stays as it was.
    if (IsSupportedCodePage(page)) g_currentPage.store(page);
}

std::string ShownText(std::string_view bytes, int page) {
    if (IsAscii(bytes)) return std::string(bytes);
    // The Western page and any unsupported page decode through the table, where every byte yields
    // a character.
    return page == kWesternCodePage || !IsSupportedCodePage(page) ? ShownWestern(bytes)
                                                                  : ShownByConverter(bytes, page);
}

std::string ShownText(std::string_view bytes) {
    return ShownText(bytes, CurrentCodePage());
}

std::string ValidShownText(std::string_view text) {
    std::string out;
    out.reserve(text.size());
    while (!text.empty()) {
        const Decoded d = DecodeUtf8(text);
        if (d.ch) {
            out.append(text.substr(0, d.length));
        } else {
            // A byte that is no UTF-8 character is written as a backslash and three octal digits;
            // e.g. 0xFF becomes \377.
            const auto byte = static_cast<unsigned char>(text.front());
            out += '\\';
            for (int shift : {6, 3, 0}) out += static_cast<char>('0' + ((byte >> shift) & 7));
        }
        text.remove_prefix(d.length);
    }
    return out;
}

CodePageBytes ProjectText(std::string_view shown, int page) {
    if (IsAscii(shown)) return {std::string(shown), false};
    // An unsupported page is projected as Western, matching how ShownText reads it.
    return page == kWesternCodePage || !IsSupportedCodePage(page) ? WesternText(shown)
                                                                  : ProjectTextByConverter(shown, page);
}

CodePageBytes ProjectText(std::string_view shown) {
    return ProjectText(shown, CurrentCodePage());
}

CodePageBytes ProjectTextFromUtf16(std::u16string_view text, int page) {
    std::string utf8;
    utf8.reserve(text.size());
    bool lost = false;
    for (std::size_t i = 0; i < text.size(); ++i) {
        const char16_t u = text[i];
        const bool high = u >= 0xD800 && u <= 0xDBFF;
        const bool low = u >= 0xDC00 && u <= 0xDFFF;
        // A high surrogate followed by a low one combines; e.g. D83D DE00 gives 0x10000 + (0x3D <<
        // 10) + 0x200 = 0x1F600.
        if (high && i + 1 < text.size() && text[i + 1] >= 0xDC00 && text[i + 1] <= 0xDFFF) {
            AppendUtf8(utf8, 0x10000 + ((char32_t{u} - 0xD800) << 10) + (char32_t{text[i + 1]} - 0xDC00));
            ++i;
        } else if (high || low) {
            // Half a pair is no character at all: it cannot be held either.
            AppendUtf8(utf8, kReplacement);
            lost = true;
        } else {
            AppendUtf8(utf8, u);
        }
    }
    CodePageBytes out = ProjectText(utf8, page);
    // Loss from unpaired surrogates is added to whatever the page projection lost.
    out.lost |= lost;
    return out;
}
