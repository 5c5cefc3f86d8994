#pragma once

#include <map>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

// An in-memory workbook: named sheets in workbook order, each a set of cells
// addressed by 1-based row and column whose values are all UTF-8 texts. A cell
// that holds the empty text is blank, so writing "" erases what was there.
class SheetGrid {
public:
    using CellKey = std::pair<int, int>;  // row, column

    struct Sheet {
        std::string name;
        std::map<CellKey, std::string> cells;  // row by row, left to right
        std::map<int, double> columnWidths;    // column -> width in characters
        int headingRows = 0;                   // rows at the top that hold headings
    };

    // Appends an empty sheet and returns its index.
    int AddSheet(std::string name);
    // Index of the sheet with exactly this name, or -1.
    int FindSheet(std::string_view name) const;
    const std::vector<Sheet>& Sheets() const { return m_sheets; }
    Sheet& At(int sheet) { return m_sheets.at(static_cast<std::size_t>(sheet)); }
    const Sheet& At(int sheet) const { return m_sheets.at(static_cast<std::size_t>(sheet)); }

    void Set(int sheet, int row, int column, std::string text);
    // The cell's text; "" for a blank cell.
    const std::string& Text(int sheet, int row, int column) const;
    bool IsBlank(int sheet, int row, int column) const;

private:
    std::vector<Sheet> m_sheets;
};
