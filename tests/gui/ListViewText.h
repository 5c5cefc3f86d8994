/*
 * Reads a report list back as text for tests: each column's title, whether every column is
 * centred, and the cells of one row, all in column order and as UTF-8.
 */
#pragma once

#include <wx/listctrl.h>

#include <string>
#include <vector>

// What a report list shows: its column titles and the texts of one row.
inline std::vector<std::string> ColumnTitles(wxListView* list) {
    std::vector<std::string> titles;
    for (int c = 0; c < list->GetColumnCount(); ++c) {
        wxListItem column;
        // The mask tells GetColumn which of the item's fields to fill; only the text is wanted
        // here.
        column.SetMask(wxLIST_MASK_TEXT);
        list->GetColumn(c, column);
        titles.push_back(std::string(column.GetText().utf8_str()));
    }
    return titles;
}

// True also for a list with no columns, since the loop then finds none off centre.
inline bool AllColumnsCentred(wxListView* list) {
    for (int c = 0; c < list->GetColumnCount(); ++c) {
        wxListItem column;
        column.SetMask(wxLIST_MASK_FORMAT);
        list->GetColumn(c, column);
        if (column.GetAlign() != wxLIST_FORMAT_CENTRE) return false;
    }
    return true;
}

inline std::vector<std::string> RowTexts(wxListView* list, long row) {
    std::vector<std::string> cells;
    for (int column = 0; column < list->GetColumnCount(); ++column)
        cells.push_back(std::string(list->GetItemText(row, column).utf8_str()));
    return cells;
}
