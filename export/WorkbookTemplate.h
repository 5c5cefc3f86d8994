#pragma once

#include <optional>
#include <string>
#include <string_view>

#include "export/SheetGrid.h"

// Why a template could not be used.
struct TemplateProblem {
    enum Kind { None, Missing, Unreadable, Malformed };
    Kind kind = None;
    std::string detail;  // Unreadable: the system's reason
    int line = 0;        // Malformed: 1-based line number
    int reasonId = 0;    // Malformed: string id of the reason
};

// A workbook template: a UTF-8 text file beside the program that gives the
// sheets of an exported workbook with their names and order, the heading rows,
// the column widths and the fixed cells (headings) that an export starts from.
//
//   brackwell workbook template 1
//   # a comment
//   sheet Master Command
//   heading-rows 1
//   width 2-14 16
//   cell 1 2 Slave Address
//
// The text of a cell line runs to the end of the line, blanks included.
class WorkbookTemplate {
public:
    static constexpr std::string_view kFirstLine = "brackwell workbook template 1";
    static constexpr int kMaxRow = 1048576;
    static constexpr int kMaxColumn = 16384;
    static constexpr double kMaxWidth = 255;
    static constexpr int kMaxSheetName = 31;  // characters

    static std::optional<WorkbookTemplate> Parse(std::string_view text, TemplateProblem& problem);
    static std::optional<WorkbookTemplate> Load(const std::string& path, TemplateProblem& problem);

    // The workbook an export fills: the template's sheets, widths and cells.
    const SheetGrid& Seed() const { return m_book; }

private:
    SheetGrid m_book;
};
