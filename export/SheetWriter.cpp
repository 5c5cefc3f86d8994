/*
 * Writes texts into one sheet of a SheetGrid, with every value passing through Put and ShownText
 * before it reaches the grid.
 */
#include "export/SheetWriter.h"

#include "export/CellForms.h"
#include "model/NumberText.h"
#include "platform/CodePage.h"

void SheetWriter::Put(int row, int column, std::string_view projectText) {
    m_book.Set(m_sheet, row, column, ShownText(projectText));
}

void SheetWriter::PutDecimal(int row, int column, std::int64_t value) {
    Put(row, column, FormatDecimal(value));
}

// Each form hands the stored text to its CellForms.h helper before Put, so PutFields needs no
// per-form code.
void SheetWriter::PutStored(int row, int column, const std::string& stored, CellForm form) {
    switch (form) {
        case CellForm::Stored:
            Put(row, column, stored);
            break;
        case CellForm::OrEmpty:
            Put(row, column, OrEmpty(stored));
            break;
        case CellForm::MappingWithH:
            Put(row, column, MappingWithH(stored));
            break;
    }
}
