/*
 * Reads a workbook template, a UTF-8 text of lines, into a SheetGrid. Parse first checks that the
 * whole text is valid UTF-8 and then skips blank and '#' lines. It requires kFirstLine as the
 * first remaining line and hands every later line to a Parser that adds sheets, heading rows,
 * widths and cells. The first bad line stops parsing with its line number and reason id.
 */
#include "export/WorkbookTemplate.h"

#include <sys/stat.h>

#include <cerrno>
#include <charconv>
#include <vector>

#include "platform/FileBytes.h"
#include "res/ExportText.h"

namespace {

// Decodes each multi-byte sequence from its lead byte. "é" as C3 A9 gives 0x03, then
// (0x03<<6)|0x29 = 0xE9, which is accepted. C0 80 decodes to 0, below the 0x80 least for two
// bytes, and is refused as overlong.
bool IsUtf8(std::string_view text) {
    std::size_t i = 0;
    while (i < text.size()) {
        const auto b = static_cast<unsigned char>(text[i]);
        int more = 0;
        char32_t ch = 0;
        if (b < 0x80) {
            ++i;
            continue;
        } else if ((b & 0xE0) == 0xC0) {
            more = 1, ch = b & 0x1F;
        } else if ((b & 0xF0) == 0xE0) {
            more = 2, ch = b & 0x0F;
        } else if ((b & 0xF8) == 0xF0) {
            more = 3, ch = b & 0x07;
        } else {
            return false;
        }
        if (i + static_cast<std::size_t>(more) >= text.size()) return false;
        for (int k = 1; k <= more; ++k) {
            const auto c = static_cast<unsigned char>(text[i + k]);
            if ((c & 0xC0) != 0x80) return false;
            ch = (ch << 6) | (c & 0x3F);
        }
        // Overlong forms, surrogates and values past Unicode.
        const char32_t least[] = {0, 0x80, 0x800, 0x10000};
        if (ch < least[more] || (ch >= 0xD800 && ch <= 0xDFFF) || ch > 0x10FFFF) return false;
        i += static_cast<std::size_t>(more) + 1;
    }
    return true;
}

std::size_t CharacterCount(std::string_view utf8) {
    // Counts bytes that are not continuation bytes, which in valid UTF-8 is the number of code
    // points.
    std::size_t n = 0;
    for (char c : utf8)
        if ((static_cast<unsigned char>(c) & 0xC0) != 0x80) ++n;
    return n;
}

// Names a sheet can carry in a workbook.
bool IsSheetName(std::string_view name) {
    // The limit counts characters, not bytes, so it relies on the text having passed IsUtf8.
    if (name.empty() || CharacterCount(name) > WorkbookTemplate::kMaxSheetName) return false;
    if (name.front() == '\'' || name.back() == '\'') return false;
    return name.find_first_of("[]:*?/\\") == std::string_view::npos;
}

bool SameSheetName(std::string_view a, std::string_view b) {
    if (a.size() != b.size()) return false;
    for (std::size_t i = 0; i < a.size(); ++i) {
        // Only ASCII letters fold, so names differing in the case of other letters count as
        // different.
        auto lower = [](char c) { return c >= 'A' && c <= 'Z' ? static_cast<char>(c - 'A' + 'a') : c; };
        if (lower(a[i]) != lower(b[i])) return false;
    }
    return true;
}

// Splits off the first blank-separated word of `rest`.
std::string_view Word(std::string_view& rest) {
    // With no blank left, the whole rest is the word and `rest` becomes empty. "cell 3 4 two
    // words" gives "cell" and leaves "3 4 two words".
    const auto end = rest.find(' ');
    const std::string_view word = rest.substr(0, end);
    rest = end == std::string_view::npos ? std::string_view() : rest.substr(end + 1);
    return word;
}

std::optional<int> Integer(std::string_view word, int least, int most) {
    int value = 0;
    const auto [end, ec] = std::from_chars(word.data(), word.data() + word.size(), value);
    // The whole word must be the number, so "12x" and "" are refused, as is any value outside
    // least to most.
    if (word.empty() || ec != std::errc() || end != word.data() + word.size()) return std::nullopt;
    if (value < least || value > most) return std::nullopt;
    return value;
}

std::optional<double> Width(std::string_view word) {
    double value = 0;
    const auto [end, ec] = std::from_chars(word.data(), word.data() + word.size(), value);
    // A leading '-' is refused outright. The negated range test below also refuses NaN, which
    // compares false both ways.
    if (word.empty() || word.front() == '-' || ec != std::errc() || end != word.data() + word.size())
        return std::nullopt;
    if (!(value >= 0 && value <= WorkbookTemplate::kMaxWidth)) return std::nullopt;
    return value;
}

class Parser {
public:
    explicit Parser(SheetGrid& book) : m_book(book) {}

    // The reason id of a line that is wrong, or 0.
    int Line(std::string_view line) {
        std::string_view rest = line;
        const std::string_view keyword = Word(rest);
        // "sheet" is the only keyword allowed before a sheet exists; every other line applies to
        // the most recently declared sheet.
        if (keyword == "sheet") return Sheet(rest);
        if (keyword != "heading-rows" && keyword != "width" && keyword != "cell")
            return ExportText::TemplateUnknownLine;
        if (m_sheet < 0) return ExportText::TemplateLineBeforeSheet;
        if (keyword == "heading-rows") return HeadingRows(rest);
        if (keyword == "width") return Widths(rest);
        return Cell(rest);
    }

private:
    // The name is the whole rest of the line, blanks included, and must differ from every earlier
    // name even in ASCII case.
    int Sheet(std::string_view name) {
        if (!IsSheetName(name)) return ExportText::TemplateBadSheetName;
        for (const auto& sheet : m_book.Sheets())
            if (SameSheetName(sheet.name, name)) return ExportText::TemplateSheetTwice;
        m_sheet = m_book.AddSheet(std::string(name));
        return 0;
    }

    int HeadingRows(std::string_view rest) {
        const auto rows = Integer(rest, 0, WorkbookTemplate::kMaxRow);
        if (!rows) return ExportText::TemplateNumberOutOfRange;
        m_book.At(m_sheet).headingRows = *rows;
        return 0;
    }

    // "width 2-5 12.5" sets columns 2 to 5 to 12.5, and "width 3 10" sets column 3 only. A
    // reversed range such as 5-2 is refused.
    int Widths(std::string_view rest) {
        std::string_view columns = Word(rest);
        const auto dash = columns.find('-');
        const auto first = Integer(columns.substr(0, dash), 1, WorkbookTemplate::kMaxColumn);
        const auto last = dash == std::string_view::npos
                              ? first
                              : Integer(columns.substr(dash + 1), 1, WorkbookTemplate::kMaxColumn);
        const auto width = Width(rest);
        if (!first || !last || *last < *first || !width) return ExportText::TemplateNumberOutOfRange;
        for (int c = *first; c <= *last; ++c) m_book.At(m_sheet).columnWidths[c] = *width;
        return 0;
    }

    int Cell(std::string_view rest) {
        const auto row = Integer(Word(rest), 1, WorkbookTemplate::kMaxRow);
        const auto column = Integer(Word(rest), 1, WorkbookTemplate::kMaxColumn);
        if (!row || !column) return ExportText::TemplateNumberOutOfRange;
        if (rest.empty()) return ExportText::TemplateCellWithoutText;
        // A second cell line for the same position is refused rather than overwriting the first.
        if (!m_book.IsBlank(m_sheet, *row, *column)) return ExportText::TemplateCellTwice;
        m_book.Set(m_sheet, *row, *column, std::string(rest));
        return 0;
    }

    SheetGrid& m_book;
    int m_sheet = -1;
};

}  // namespace

std::optional<WorkbookTemplate> WorkbookTemplate::Parse(std::string_view text, TemplateProblem& problem) {
    auto refuse = [&problem](int line, int reason) {
        problem = {TemplateProblem::Malformed, {}, line, reason};
        return std::nullopt;
    };
    if (!IsUtf8(text)) return refuse(1, ExportText::TemplateNotUtf8);

    WorkbookTemplate result;
    Parser parser(result.m_book);
    bool firstLineSeen = false;
    // `number` counts every line, blank and comment ones included, so a reported line matches the
    // file.
    int number = 0;
    while (!text.empty()) {
        const auto end = text.find('\n');
        std::string_view line = text.substr(0, end);
        text = end == std::string_view::npos ? std::string_view() : text.substr(end + 1);
        ++number;
        if (!line.empty() && line.back() == '\r') line.remove_suffix(1);
        if (line.empty() || line.front() == '#') continue;
        if (!firstLineSeen) {
            if (line != kFirstLine) return refuse(number, ExportText::TemplateNotATemplate);
            firstLineSeen = true;
            continue;
        }
        if (const int reason = parser.Line(line)) return refuse(number, reason);
    }
    if (!firstLineSeen) return refuse(number == 0 ? 1 : number, ExportText::TemplateNotATemplate);
    return result;
}

std::optional<WorkbookTemplate> WorkbookTemplate::Load(const std::string& path, TemplateProblem& problem) {
    struct stat st {};
    // Only ENOENT and ENOTDIR count as missing; any other stat failure falls through to the read.
    if (::stat(path.c_str(), &st) != 0 && (errno == ENOENT || errno == ENOTDIR)) {
        problem = {TemplateProblem::Missing, {}, 0, 0};
        return std::nullopt;
    }
    std::vector<std::uint8_t> bytes;
    std::string error;
    if (!ReadFileBytes(path, bytes, error)) {
        problem = {TemplateProblem::Unreadable, error, 0, 0};
        return std::nullopt;
    }
    return Parse(std::string_view(reinterpret_cast<const char*>(bytes.data()), bytes.size()), problem);
}
