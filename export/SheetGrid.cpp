/*
 * Stores and looks up the sheets and cells of the in-memory workbook. An empty text is never
 * stored, so a missing map entry and a blank cell are the same thing.
 */
#include "export/SheetGrid.h"

int SheetGrid::AddSheet(std::string name) {
    m_sheets.push_back(Sheet{std::move(name), {}, {}, 0});
    return static_cast<int>(m_sheets.size()) - 1;
}

int SheetGrid::FindSheet(std::string_view name) const {
    for (std::size_t i = 0; i < m_sheets.size(); ++i)
        if (m_sheets[i].name == name) return static_cast<int>(i);
    return -1;
}

void SheetGrid::Set(int sheet, int row, int column, std::string text) {
    auto& cells = At(sheet).cells;
    if (text.empty())
        cells.erase({row, column});
    else
        cells[{row, column}] = std::move(text);
}

const std::string& SheetGrid::Text(int sheet, int row, int column) const {
    // A static empty string lets a blank cell return a reference that outlives the call.
    static const std::string blank;
    const auto& cells = At(sheet).cells;
    const auto it = cells.find({row, column});
    return it == cells.end() ? blank : it->second;
}

bool SheetGrid::IsBlank(int sheet, int row, int column) const {
    return Text(sheet, row, column).empty();
}
