/*
 * Writes a SheetGrid to an .xlsx file through libxlsxwriter. The workbook goes to the temporary
 * path of a ReplacementFile and is committed only after the library has closed it without error.
 * WriteXlsxWorkbook makes one workbook with two shared text formats, the heading one bold, and
 * hands each sheet in order to WriteSheet. WriteSheet sets each column's width and format, freezes
 * the heading rows and writes every cell as a string. The first error stops the run; `where` names
 * the sheet, or the sheet and cell, and becomes the start of `error`.
 */
#include "export/XlsxWorkbook.h"

#include <xlsxwriter.h>

#include <algorithm>
#include <memory>

#include "platform/ReplacementFile.h"

namespace {

constexpr const char* kTextFormat = "@";  // cells keep what is typed into them as text

// Frees a workbook that is dropped before workbook_close. The pointer is released at the close
// because the library frees the workbook there.
struct WorkbookFree {
    void operator()(lxw_workbook* workbook) const { lxw_workbook_free(workbook); }
};
using WorkbookPtr = std::unique_ptr<lxw_workbook, WorkbookFree>;

struct Formats {
    lxw_format* text;
    lxw_format* heading;
};

lxw_error WriteSheet(lxw_workbook* workbook, const SheetGrid::Sheet& sheet, const Formats& formats,
                     std::string& where) {
    where = sheet.name;
    lxw_worksheet* out = workbook_add_worksheet(workbook, sheet.name.c_str());
    if (!out) return LXW_ERROR_PARAMETER_VALIDATION;

    int lastColumn = 0;
    for (const auto& [key, text] : sheet.cells) lastColumn = std::max(lastColumn, key.second);
    if (!sheet.columnWidths.empty()) lastColumn = std::max(lastColumn, sheet.columnWidths.rbegin()->first);
    // Every column up to the last one holding a cell or a width gets the text format, with the
    // library's default width where none is given. A cell in column 3 and a width for column 5 set
    // columns 1 to 5.
    for (int column = 1; column <= lastColumn; ++column) {
        const auto width = sheet.columnWidths.find(column);
        const double w = width == sheet.columnWidths.end() ? LXW_DEF_COL_WIDTH : width->second;
        // SheetGrid rows and columns are 1-based, and the library's are 0-based.
        const auto c = static_cast<lxw_col_t>(column - 1);
        if (const lxw_error e = worksheet_set_column(out, c, c, w, formats.text)) return e;
    }
    if (sheet.headingRows > 0) worksheet_freeze_panes(out, static_cast<lxw_row_t>(sheet.headingRows), 0);

    for (const auto& [key, text] : sheet.cells) {
        const auto [row, column] = key;
        lxw_format* format = row <= sheet.headingRows ? formats.heading : formats.text;
        const lxw_error e = worksheet_write_string(out, static_cast<lxw_row_t>(row - 1),
                                                   static_cast<lxw_col_t>(column - 1), text.c_str(), format);
        if (e) {
            where = sheet.name + ", row " + std::to_string(row) + ", column " + std::to_string(column);
            return e;
        }
    }
    return LXW_NO_ERROR;
}

}  // namespace

bool WriteXlsxWorkbook(const SheetGrid& book, const std::string& path, std::string& error) {
    ReplacementFile file;
    if (!file.Create(path, error)) return false;

    WorkbookPtr workbook(workbook_new(file.TemporaryPath().c_str()));
    if (!workbook) {
        error = lxw_strerror(LXW_ERROR_MEMORY_MALLOC_FAILED);
        return false;
    }
    Formats formats{workbook_add_format(workbook.get()), workbook_add_format(workbook.get())};
    format_set_num_format(formats.text, kTextFormat);
    format_set_num_format(formats.heading, kTextFormat);
    format_set_bold(formats.heading);

    std::string where;
    for (const SheetGrid::Sheet& sheet : book.Sheets()) {
        if (const lxw_error e = WriteSheet(workbook.get(), sheet, formats, where)) {
            error = where + ": " + lxw_strerror(e);
            return false;
        }
    }
    // Closing writes the file and frees the workbook, whatever the outcome.
    if (const lxw_error e = workbook_close(workbook.release())) {
        error = lxw_strerror(e);
        return false;
    }
    return file.Commit(error);
}
