#pragma once

#include <cstdint>
#include <span>
#include <string>
#include <string_view>

#include "export/SheetGrid.h"

// How a stored text goes into its cell.
enum class CellForm {
    Stored,       // exactly as stored
    OrEmpty,      // empty when NotFilled
    MappingWithH  // followed by "H"; empty, without it, when NotFilled
};

// One cell of a record's row: the column, the member that fills it and its form.
template <class Record>
struct FieldCell {
    int column;
    std::string Record::*member;
    CellForm form = CellForm::Stored;
};

// Writes project texts (bytes in the current code page, CodePage.h) into one sheet of a
// workbook as UTF-8. The program's own texts it writes are ASCII, which reads the same.
class SheetWriter {
public:
    SheetWriter(SheetGrid& book, int sheet) : m_book(book), m_sheet(sheet) {}

    void Put(int row, int column, std::string_view projectText);
    void PutDecimal(int row, int column, std::int64_t value);
    void PutStored(int row, int column, const std::string& stored, CellForm form);

    template <class Record>
    void PutFields(int row, const Record& record, std::span<const FieldCell<Record>> cells) {
        for (const FieldCell<Record>& cell : cells)
            PutStored(row, cell.column, record.*cell.member, cell.form);
    }

private:
    SheetGrid& m_book;
    int m_sheet;
};
