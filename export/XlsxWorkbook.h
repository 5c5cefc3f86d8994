#pragma once

#include <string>

#include "export/SheetGrid.h"

// Writes the workbook as an .xlsx file: the sheets in their order, every value a
// string cell, the column widths given, heading rows in bold and kept in view.
// The file is written under a temporary name in the target's folder and renamed
// over the target, so a failure leaves an earlier file as it was; `error` then says why.
bool WriteXlsxWorkbook(const SheetGrid& book, const std::string& path, std::string& error);
