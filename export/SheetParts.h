#pragma once

#include <array>
#include <span>

#include "export/SheetWriter.h"
#include "model/Project.h"

// Pieces that the sheets of several gateway families share.

// The sheet whose name is string `nameId` (the workbook holds names as UTF-8), or -1.
int FindSheetNamed(const SheetGrid& book, int nameId);
// The writer of the sheet whose name is string `nameId`; the sheet must be in the book.
SheetWriter SheetNamed(SheetGrid& book, int nameId);

// A Modbus command's columns 2 to 14: slave address to index value.
extern const std::array<FieldCell<INSTRUCTION>, 13> kModbusCommandCells;

// Subnet rows: the serial settings and the protocol's own settings in columns 3 to 13.
extern const std::array<FieldCell<MASTERPARAM>, 10> kMasterSubnetCells;
extern const std::array<FieldCell<SLAVEPARAM>, 6> kSlaveSubnetCells;
extern const std::array<FieldCell<CUSTOMPARAM>, 4> kCustomSubnetCells;

// The "PROFINET Module" sheet: one row per module grid row, when the project has
// input or output bytes and a module table.
void FillModuleSheet(const Project& project, SheetWriter sheet);
